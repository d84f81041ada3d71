// The library keeps the IPMI device open, so every test that sends a request begins with RUN_IN_OWN_PROCESS.
#pragma once

#include "core/Translation.h"
#include "core/XmlObject.h"
#include "tests/machine/ScriptedBmc.h"
#include "tests/machine/TestBed.h"

namespace vex::test {

using Request = ScriptedBmc::Request;
using Reply = ScriptedBmc::Reply;
using Texts = std::vector<std::string>;

inline ScriptedBmc& addBmc()
{
    return theMachine().addDevice<ScriptedBmc>("/dev/ipmi0");
}

/// A controller with an analog sensor, a record that is no sensor's, and a discrete sensor.
inline ScriptedBmc& addBmcWithSensors()
{
    ScriptedBmc& bmc = addBmc();
    bmc.records = {{0x0003, 1, fullSensor({.number = 0x10, .name = "CPU 1"})},
                   {0x00FF, 0x12, "locator"},
                   {0x0100, 2, compactSensor({.number = 0x11, .name = "PS 1", .type = 8, .entity = 10})}};
    bmc.readings = {{0x10, bytesOf("00 2d c0 00")}, {0x11, bytesOf("00 07 c0 81 80")}};
    bmc.thresholds = {{0x10, bytesOf("00 3f 0a 05 00 50 5a 64")}};
    return bmc;
}

/// A script that answers each request for a command with these bytes, or with silence.
inline auto answering(unsigned command, std::optional<std::string> hexDigits)
{
    return [=](const Request& request, Reply& reply) {
        if (request.command == command)
            reply.bytes = hexDigits ? std::optional(bytesOf(*hexDigits)) : std::nullopt;
    };
}

inline void translateToGerman(std::initializer_list<std::pair<std::string, std::string>> words)
{
    std::string entries;
    for (const auto& [english, german] : words)
        entries += "<entry><key>" + english + "</key><value>" + german + "</value></entry>";
    theMachine().writeFile("words.de.xml", "<catalog>" + entries + "</catalog>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("words");
}

/// One attribute of each child.
inline Texts attributesOf(const XmlObject& parent, const std::string& name)
{
    Texts values;
    for (const XmlObject& child : parent.GetObjects())
        values.push_back(child.GetAttributeValue(name));
    return values;
}

/// One property of each record of a table.
inline Texts columnOf(const std::string& table, const std::string& name)
{
    const XmlObject root(table);
    Texts values;
    for (const XmlObject& record : root.GetObjects())
        values.push_back(record.GetProperty(name));
    return values;
}

inline std::chrono::microseconds timeOf(const std::function<void()>& action)
{
    const std::chrono::microseconds start = theMachine().now();
    action();
    return theMachine().now() - start;
}

} // namespace vex::test
