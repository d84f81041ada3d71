// The input plays a broken management controller: it says how to spoil one sound reply after another. It starts over
// when it is used up, so it is never the controller that brings a call to its end.
#include "ipmi/IPMISelLog.h"
#include "ipmi/VmIpmiSensorInfo.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/machine/ScriptedBmc.h"

#include <set>

using namespace vex::test;

namespace {

// Spoils replies as the script of a ScriptedBmc. Each reply takes one byte whose low four bits
// choose the fault and whose high bits set its extent; 0 and 8 to 15 leave the reply sound. The
// position is part of the object, so every copy starts at the first byte of the input.
class Saboteur {
public:
    explicit Saboteur(std::span<const std::uint8_t> input) : m_input(input) {}

    void operator()(const ScriptedBmc::Request&, ScriptedBmc::Reply& reply)
    {
        const std::uint8_t choice = next();
        std::string& bytes = *reply.bytes;
        switch (choice % 16) {
        case 1:
            bytes[0] = static_cast<char>(next());
            break;
        case 2:
            // A choice of 0x32 has 3 in its high bits and makes four patches. The offset needs a
            // reply that is not empty.
            for (int patches = choice / 16; patches >= 0; --patches) {
                const std::size_t offset = next() % bytes.size();
                bytes[offset] = static_cast<char>(next());
            }
            break;
        case 3:
            // The length reaches 255 << 3, or 2040 bytes, and may also cut the reply short. Added
            // bytes repeat the choice.
            bytes.resize(next() << (choice / 64), static_cast<char>(choice));
            break;
        case 4:
            bytes.resize(next());
            for (char& byte : bytes)
                byte = static_cast<char>(next());
            break;
        case 5:
            reply.delay = std::chrono::milliseconds(10 * next());
            break;
        case 6:
            reply.receiveType = choice / 16;
            break;
        case 7:
            // Leaves no reply at all, which differs from an empty one.
            reply.bytes.reset();
            break;
        }
    }

private:
    // An empty input yields only zeros, so the controller stays sound.
    std::uint8_t next() { return m_input.empty() ? 0 : m_input[m_position++ % m_input.size()]; }

    // Refers to the fuzzer's data without owning it, so no copy may be used after the input is
    // done.
    std::span<const std::uint8_t> m_input;
    std::size_t m_position = 0;
};

ScriptedBmc& addSoundController()
{
    auto& bmc = fuzzMachine().addDevice<ScriptedBmc>("/dev/ipmi0");
    bmc.records = {{1, 1, fullSensor({.number = 1, .name = "Fan", .type = 4, .unit = 18})},
                   {2, 0x12, "locator"},
                   {3, 2, compactSensor({.number = 2, .name = "Supply", .type = 8})}};
    bmc.readings = {{1, {0, 45, 0, 0}}, {2, {0, 0, 0, 1}}};
    bmc.thresholds = {{1, {0, 0x3F, 3, 2, 1, 4, 5, 6}}};
    bmc.events = {{1, 1000, 4, 1, 0x01, 2}, {2, 2000, 8, 2, 0x6F, 1}, {3, 3000, 4, 1, 0x81, 2}};
    return bmc;
}

void readSensors(ScriptedBmc& bmc, const Saboteur& saboteur)
{
    bmc.script = saboteur;
    VmIpmiSensorInfo().GetSensorInfo();
    try {
        // Assigned anew, so that the second reading meets the same faults from the start of the
        // input.
        bmc.script = saboteur;
        const XmlObject summary = IpmiSensorInfo().GetSensorInfo();
        require(XmlObject(summary.GetXmlString()).GetObjects().size() == summary.GetObjects().size(),
                "the summary can be read back");
    } catch (const std::runtime_error& error) {
        require(std::string_view(error.what()).starts_with("Possible ROM problem"), "only no records throw");
    }
}

void readLog(ScriptedBmc& bmc, const Saboteur& saboteur)
{
    // The sensor summary is cached by the first input, from the sound controller.
    IPMISelLog log;
    bmc.script = nullptr;
    require(log.GetSensorInfo(), "a sound controller has a summary");

    // Drops the earlier requests, so that the list below holds only those of ReadSelLog.
    bmc.takeRequests();
    bmc.script = saboteur;
    log.ReadSelLog();
    const std::vector<std::string> requests = bmc.takeRequests();
    require(std::set(requests.begin(), requests.end()).size() == requests.size(), "no entry is asked for twice");

    std::size_t entries = 0;
    // One record can stand for several entries, so the counts are added up, not the records.
    for (unsigned index = 0; index < log.GetRecordCount(); ++index)
        entries += std::stoul(log.GetRecord(index)->count);
    bmc.script = saboteur;
    const XmlObject dump(log.GetSelLogDump());
    // A dump with content has one child for each entry. With an empty dump the requests serve as
    // the measure: all but one of them must have brought an entry.
    require(dump.IsEmpty() ? entries + 1 == requests.size() : entries == dump.GetObjects().size(),
            "each entry that was read counts once");

    bmc.script = saboteur;
    // Nothing is checked afterwards; the call only has to come to an end.
    log.ClearSelLog();
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedBmc& bmc = addSoundController();
    const Saboteur saboteur({data, size});
    readSensors(bmc, saboteur);
    readLog(bmc, saboteur);
    return 0;
}
