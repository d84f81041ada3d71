// The input is what a driver gone mad answers. Each reply is a length byte and that many bytes, with 255 for a refusal.
// They fill a record, an entry of a data table, or a variable's length and value.
#include "base/ByteView.h"
#include "core/XmlObject.h"
#include "health/HealthDriverFacade.h"
#include "health/ResilientMemory.h"
#include "health/RomVariables.h"
#include "health/StructureNames.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/machine/health/HealthDriver.h"

#include <filesystem>

using namespace vex;
using namespace vex::test;

namespace {

constexpr std::uint8_t kRefusal = 255;

/// The part of a request's block, or of what it points to, that the driver may write.
std::span<std::uint8_t> roomIn(unsigned long code, std::uint8_t* block)
{
    const ByteView header(block, 18);
    switch (code) {
    case 0x51:
        return header.dword(4) == 7 ? std::span(block + 12, 4) : std::span(block + 16, header.dword(0) - 18 + 40);
    case 0x45:
        return {reinterpret_cast<std::uint8_t*>(header.qword(10)), header.dword(0)};
    default:
        return {block + 260, 260};
    }
}

int answer(ByteView& replies, std::span<std::uint8_t> room)
{
    if (replies.empty())
        return 1;
    const std::uint8_t length = replies.byte(0);
    const ByteView reply = replies.slice(1, length == kRefusal ? 0 : length);
    replies = replies.slice(1 + reply.size());

    // The last byte goes on to the end of the room, so that a short input makes an unterminated text.
    std::ranges::fill(room, reply.byte(reply.size() - 1));
    std::ranges::copy(reply.slice(0, room.size()), room.begin());
    return length == kRefusal ? 1 : 0;
}

void readLog()
{
    const XmlObject table(hwxKelGetLog(false));
    require(table.GetObjects().size() == getFacade()->recordCount(), "every record is rendered");
}

void changeRecords()
{
    hwxKelIncrementCount(1);
    hwxKelChangeSeverity(1, KEL::SeverityRepaired);
    _CORRECTED_MEMORY_INFO info{};
    hwxWasMemoryCorrected(&info);
}

void readSensors()
{
    TempImpl sensor;
    FanSlotImpl fan;
    PowerSlotImpl supply;
    XmlObject values;
    for (Updatable* updatable : std::initializer_list<Updatable*>{&sensor, &fan, &supply}) {
        updatable->update(0);
        fillXml(dynamic_cast<StructData*>(updatable), values);
    }
    require(XmlObject(hwxGetResilientMemoryInfo()).GetObjects().size() == 25, "the memory report is complete");
}

void readVariables()
{
    for (const std::string& report : {hwxGetASRInfo(), hwxGetAPICInfo()})
        require(XmlObject(report).GetTag() == "structure", "a report is well-formed");
    std::filesystem::remove("EVactualsize.txt");
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzMachine();
    static HealthDriver driver;
    driver.recordsCalls = false;

    for (const auto use : {readLog, changeRecords, readSensors, readVariables}) {
        ByteView replies(data, size);
        driver.intercept = [&](unsigned long code, std::uint8_t* block) {
            return answer(replies, roomIn(code, block));
        };
        use();
        require(driver.nodesLeftOpen() == 0, "every node is closed again");
    }
    return 0;
}
