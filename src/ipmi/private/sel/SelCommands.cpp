#include "ipmi/private/sel/SelCommands.h"

#include "base/Bytes.h"
#include "core/DebugOutput.h"
#include "ipmi/private/Commands.h"
#include "ipmi/private/RecordChain.h"
#include "machine/Machine.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace vex::ipmi {
namespace {

static_assert(sizeof(IPMI_SEL_EVENT_RECORD) == 16);
static_assert(offsetof(IPMI_SEL_EVENT_RECORD, timeStamp) == 3);
static_assert(offsetof(IPMI_SEL_EVENT_RECORD, sensorType) == 10);

constexpr std::uint8_t kWholeEntry = 0xFF;

constexpr std::uint8_t kBeginErasure = 0xAA;
constexpr std::uint8_t kQueryProgress = 0x00;
constexpr std::uint8_t kProgressMask = 0x0F;
constexpr int kMaxProgressQueries = 120;
constexpr std::chrono::milliseconds kErasurePause{500};

bool send(IPMISelLog& log, Command command, std::span<std::uint8_t> data, IPMI_CMD_RESPONSE& response)
{
    IPMI_CMD_REQUEST request = makeRequest(command, data);
    const bool answered = log.SendRequestIpmi(&request, &response);
    if (!answered)
        dbgprintf("IPMI Firmware - driver not installed\n");
    return answered;
}

std::optional<std::uint16_t> reserve(IPMISelLog& log)
{
    IPMI_CMD_RESPONSE response{};
    if (!send(log, kReserveSel, {}, response))
        return std::nullopt;
    if (response.completionCode == kCompleted)
        return replyData(response).word(0);

    if (response.completionCode == kEraseInProgress)
        dbgprintf("IPMI ReserveSEL - Clear SEL in progress\n");
    else
        dbgprintf("IPMI ReserveSEL - SEL Reserve failed\n");
    return std::nullopt;
}

} // namespace

bool forEachSelEntry(IPMISelLog& log, const std::function<void(IPMI_SEL_EVENT_RECORD&)>& visit)
{
    VisitedIds visited;
    for (std::uint16_t id = kFirstRecordId; !endsChain(visited, id);) {
        // A whole entry can be read without a reservation.
        std::uint8_t data[] = {0, 0, lowByte(id), highByte(id), 0, kWholeEntry};
        IPMI_CMD_RESPONSE response{};
        if (!send(log, kGetSelEntry, data, response))
            return false;

        const ByteView reply = replyData(response);
        IPMI_SEL_EVENT_RECORD entry;
        if (!reply.covers(kNextIdSize, sizeof entry)) {
            dbgprintf("IPMI Get SEL entry failed\n");
            return false;
        }
        std::memcpy(&entry, reply.data() + kNextIdSize, sizeof entry);

        noteVisit(visited, id, entry.recordId);
        id = reply.word(0);
        visit(entry);
    }
    return true;
}

bool eraseSel(IPMISelLog& log)
{
    const std::optional<std::uint16_t> reservation = reserve(log);
    if (!reservation)
        return false;

    for (int queries = 0; queries <= kMaxProgressQueries; ++queries) {
        const std::uint8_t action = queries == 0 ? kBeginErasure : kQueryProgress;
        std::uint8_t data[] = {lowByte(*reservation), highByte(*reservation), 'C', 'L', 'R', action};
        IPMI_CMD_RESPONSE response{};
        if (!send(log, kClearSel, data, response))
            return false;
        if (response.completionCode != kCompleted) {
            dbgprintf("IPMI ClearSEL - Clear SEL failed - %X \n ", response.completionCode);
            return false;
        }

        machine::sleepFor(kErasurePause);
        if (replyData(response).byte(0) & kProgressMask)
            return true;
    }
    dbgprintf("IPMI ClearSEL - Clear SEL did not complete\n");
    return false;
}

} // namespace vex::ipmi
