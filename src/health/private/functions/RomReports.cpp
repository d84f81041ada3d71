// The settings that the firmware keeps in its variables.
#include "health/RomVariables.h"

#include "base/ByteView.h"
#include "base/Bytes.h"
#include "core/Translation.h"
#include "health/HealthFunctions.h"
#include "health/private/HealthReport.h"

#include <optional>

using namespace vex;

namespace {

constexpr const char* kProcessorSettings = "VNSBKT";
constexpr int kProcessorSettingsLength = 10;
constexpr std::size_t kApicModeByte = 1;
constexpr std::size_t kHyperthreadingByte = 7;
constexpr std::uint8_t kHyperthreadingDisabled = 0x80;

constexpr const char* kApicModes[] = {"Undefined", "Mapped", "Full Table", "Disabled"};

constexpr int kAsrVariableLength = 1000;

struct AsrVariable {
    const char* name;
    const char* caption;
    bool isNumber = false;
};

constexpr AsrVariable AsrVariableTable[] = {
    {"VNHSTS", "Automatic Server Recovery Status"},
    {"VNHBSS", "Automatic Server Recovery Timeout", true},
    {"VNHDIS", "Dial In Status"},
    {"VNHDOS", "Dial Out Status"},
    {"VNHDON", "Dial Out Number"},
    {"VNHPGN", "Pager Status"},
    {"VNHPNM", "Pager Number"},
    {"VNHRST", "Last Reboot by ASR Event?"},
    {"VNHRCN", "Automatic Server Recovery Count"},
    {"VNHRLM", "Automatic Server Recovery Limit"},
};

struct Variable {
    /// As many as were asked for.
    std::string bytes;
    /// What the driver says, which may be anything.
    int length;

    ByteView view() const { return ByteView(bytes); }
    std::string text() const { return std::string(view().text(0, static_cast<std::size_t>(std::max(length, 0)))); }
};

std::optional<Variable> readVariable(std::string name, int length)
{
    Variable variable{std::string(static_cast<std::size_t>(length), '\0'), length};
    if (!getEv(name.data(), variable.bytes.data(), &variable.length))
        return std::nullopt;
    return variable;
}

} // namespace

bool hwxIsHyperthreadingEnabled()
{
    if (!hwxIsHealthAvailable())
        return false;
    const auto settings = readVariable(kProcessorSettings, kProcessorSettingsLength);
    return !settings || !(settings->view().byte(kHyperthreadingByte) & kHyperthreadingDisabled);
}

std::string hwxGetAPICInfo()
{
    if (!hwxIsHealthAvailable())
        return {};
    XmlObject report = makeHealthReport("APIC Info");
    if (const auto settings = readVariable(kProcessorSettings, kProcessorSettingsLength))
        addHealthProperty(report, "APIC Mode", Translate(kApicModes[bits(settings->view().byte(kApicModeByte), 3, 2)]));
    return report.GetXmlString();
}

std::string hwxGetASRInfo()
{
    if (!hwxIsHealthAvailable())
        return {};
    XmlObject report = makeHealthReport("ASR Info");
    for (const auto& [name, caption, isNumber] : AsrVariableTable) {
        if (const auto variable = readVariable(name, kAsrVariableLength))
            addHealthProperty(report, caption, isNumber ? std::to_string(variable->view().word(0)) : variable->text());
    }
    return report.GetXmlString();
}
