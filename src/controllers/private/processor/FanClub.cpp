// The fan service of the management processor: a small memory that is read and written with packets.
#include "controllers/FanClub.h"

#include "base/ByteView.h"
#include "controllers/private/processor/BriefInterface.h"
#include "core/DebugOutput.h"
#include "health/Sensors.h"
#include "health/internal/ScopedHealthDevice.h"
#include "platform/Clock.h"

#include <bit>
#include <cstring>
#include <stdexcept>

using namespace vex;

namespace {

// Addresses
constexpr std::uint32_t kCommandByte = 1;
constexpr std::uint32_t kStatusByte = 2;
constexpr std::uint32_t kOptionsByte = 12;
constexpr std::uint32_t kTemperatureTable = 32;
constexpr std::uint32_t kTachometerTable = 2080;
constexpr std::uint32_t kPwmTable = 7456;

constexpr unsigned char kStartCommand = 1;
constexpr unsigned char kStopCommand = 2;
constexpr unsigned char kStartedBit = 0x01;
constexpr unsigned char kStoppedBit = 0x02;
constexpr int kPolls = 8;

constexpr unsigned char kSpeedLocked = 0x20;
constexpr unsigned char kBlowOut = 255;

constexpr std::uint16_t kFanService = 0x10;
constexpr std::uint8_t kRead = 0x40;
constexpr std::uint8_t kWrite = 0x42;

struct [[gnu::packed]] Request {
    SMIFPREFIX header;
    std::uint8_t operation;
    std::uint8_t reserved[3];
    std::uint32_t address;
    std::uint32_t count;
    std::uint8_t data[4076];
};

struct [[gnu::packed]] Reply {
    SMIFHDR header;
    std::uint32_t count;
    std::uint8_t data[4080];
};

static_assert(offsetof(Request, data) == 20 && offsetof(Reply, data) == 16);

constexpr std::size_t kShortRequest = 24;
constexpr std::size_t kShortReply = 22;

constexpr std::size_t replySizeFor(std::size_t tableSize)
{
    return offsetof(Reply, data) + tableSize;
}

struct Answer {
    bool delivered;
    Reply reply;

    /// A reply that was never filled has no service.
    bool isValid() const { return reply.header.length != 0 && reply.header.reserved == kFanService; }
};

Request makeRequest(std::uint8_t operation, std::uint32_t address, std::size_t count)
{
    Request request{};
    request.header = {kShortRequest, 0, operation, kFanService};
    request.operation = operation;
    request.address = address;
    request.count = static_cast<std::uint32_t>(count);
    return request;
}

Request makeWrite(std::uint32_t address, ByteView bytes)
{
    Request request = makeRequest(kWrite, address, bytes.size());
    request.header.length = static_cast<std::uint16_t>(std::max(kShortRequest, offsetof(Request, data) + bytes.size()));
    std::ranges::copy(bytes, request.data);
    return request;
}

// `presetCount` is what the count reads when the reply ends before it.
Answer transact(const Request& request, std::size_t capacity, std::uint32_t presetCount = 1)
{
    Reply preset{};
    preset.header.length = static_cast<std::uint16_t>(capacity);
    preset.count = presetCount;

    auto requestPacket = std::bit_cast<SMIFPACKET>(request);
    auto replyPacket = std::bit_cast<SMIFPACKET>(preset);
    const _VNTCISTATUS status = BriefInterface().FanClubCiTransaction(&requestPacket, &replyPacket);
    if (status != VNTCI_SUCCESS)
        dbgprintf("FanClubCiTransaction failed with status %u\n", status);
    return {status == VNTCI_SUCCESS, std::bit_cast<Reply>(replyPacket)};
}

bool writeByte(std::uint32_t address, unsigned char value)
{
    const Answer answer = transact(makeWrite(address, {&value, 1}), kShortReply);
    return answer.isValid() && answer.reply.count == 0;
}

bool readByte(std::uint32_t address, unsigned char& value)
{
    const Answer answer = transact(makeRequest(kRead, address, 1), kShortReply);
    if (!answer.isValid() || answer.reply.count != 1)
        return false;
    value = answer.reply.data[0];
    return true;
}

template <typename Entry, std::size_t Count>
void storeEntries(const Reply& reply, std::size_t count, std::array<Entry, Count>& table, Entry* copy)
{
    std::memcpy(table.data(), reply.data, count * sizeof(Entry));
    if (copy)
        std::copy_n(table.begin(), count, copy);
}

template <typename Entry, std::size_t Count>
bool readWholeTable(std::uint32_t address, std::array<Entry, Count>& table, Entry* copy)
{
    constexpr std::size_t kSize = sizeof table;
    const Answer answer = transact(makeRequest(kRead, address, kSize), replySizeFor(kSize));
    if (!answer.isValid() || answer.reply.header.length < replySizeFor(kSize) || answer.reply.count < kSize)
        return false;
    storeEntries(answer.reply, Count, table, copy);
    return true;
}

int countOf(const char* what, int (HealthDriverFacade::*query)())
{
    HealthDriverFacade* facade = deviceFacade();
    const int count = facade ? (facade->*query)() : 0;
    dbgprintf("Number of %s: %d\n", what, count);
    return count;
}

} // namespace

FanClub::FanClub()
{
    dbgprintf("Hello from FanClub::FanClub()\n");
}

FanClub::FanClub(const FanClub&) {}

FanClub::~FanClub() = default;

bool FanClub::SetCommandByte(unsigned char value)
{
    return writeByte(kCommandByte, value);
}

bool FanClub::GetStatusByte(unsigned char& value)
{
    return readByte(kStatusByte, value);
}

bool FanClub::SetOptionsByte(unsigned char value)
{
    return writeByte(kOptionsByte, value);
}

bool FanClub::GetOptionsByte(unsigned char& value)
{
    return readByte(kOptionsByte, value);
}

bool FanClub::StartRmxMonitoring()
{
    return SwitchMonitoring(kStartCommand, kStartedBit);
}

bool FanClub::StopRmxMonitoring()
{
    return SwitchMonitoring(kStopCommand, kStoppedBit);
}

bool FanClub::SwitchMonitoring(unsigned char command, unsigned char statusBit)
{
    unsigned char status = 0;
    if (!GetStatusByte(status))
        return false;
    bool found = false;
    return (status & statusBit) || (SetCommandByte(command) && PollForStatus(statusBit, found) && found);
}

bool FanClub::PollForStatus(unsigned char mask, bool& found)
{
    found = false;
    bool read = false;
    for (int poll = 0; poll < kPolls && !found; ++poll) {
        SleepMS(500);
        unsigned char status = 0;
        read = GetStatusByte(status);
        found = read && (status & mask);
    }
    return read;
}

bool FanClub::ReadFanPWMData(FAN_PWM* entries)
{
    if (!StartRmxMonitoring() || !readWholeTable(kPwmTable, m_pwms, entries))
        return false;
    m_pwmsRead = true;
    return true;
}

bool FanClub::ReadFanTachsData(FAN_TACHOMETER* entries)
{
    return StartRmxMonitoring() && readWholeTable(kTachometerTable, m_tachometers, entries);
}

bool FanClub::ReadTempSensorData(FAN_TEMPERATURE* entries, int count)
{
    if (count < 1 || count > std::ssize(m_temperatures) || !StartRmxMonitoring())
        return false;
    const std::size_t size = count * sizeof(FAN_TEMPERATURE);
    const Answer answer = transact(makeRequest(kRead, kTemperatureTable, size), replySizeFor(sizeof m_temperatures));
    if (!answer.delivered || !answer.isValid() || answer.reply.count < size)
        return false;
    storeEntries(answer.reply, count, m_temperatures, entries);
    m_temperaturesRead = std::max(m_temperaturesRead, count);
    return true;
}

// An entry is written whole. One that was never read would wipe the processor's limits.
bool FanClub::KnowsTemperature(unsigned char index)
{
    return index < m_temperaturesRead || ReadTempSensorData(nullptr, index + 1);
}

template <typename Entry>
bool FanClub::WriteEntry(std::uint32_t tableAddress, unsigned char index, const Entry& entry)
{
    if (!StopRmxMonitoring())
        return false;
    const Answer answer =
        transact(makeWrite(tableAddress + index * sizeof entry, {&entry, sizeof entry}), kShortReply, 0);
    if (answer.delivered && answer.isValid() && answer.reply.count == 0)
        return true;
    if (!StartRmxMonitoring())
        dbgprintf("The monitoring could not be restarted after a failed write\n");
    return false;
}

bool FanClub::SetFanPWMSpeed(unsigned char index, unsigned char speed)
{
    if (index >= m_pwms.size() || (!m_pwmsRead && !ReadFanPWMData(nullptr)))
        return false;
    FAN_PWM entry = m_pwms[index];
    entry.cfg.lock_speed = speed == kBlowOut ? entry.cfg.pwm_blowout_speed : speed;
    if (speed != 0)
        entry.cfg.pwm_status |= kSpeedLocked;
    else
        entry.cfg.pwm_status ^= kSpeedLocked;
    return WriteEntry(kPwmTable, index, entry);
}

bool FanClub::SetTemperatureOffset(unsigned char index, char offset)
{
    if (!KnowsTemperature(index))
        return false;
    FAN_TEMPERATURE entry = m_temperatures[index];
    entry.temp_offset = static_cast<std::int8_t>(offset);
    return WriteEntry(kTemperatureTable, index, entry);
}

bool FanClub::SetTemperature(unsigned char index, char temperature)
{
    if (!KnowsTemperature(index))
        return false;
    const FAN_TEMPERATURE& entry = m_temperatures[index];
    return SetTemperatureOffset(index, static_cast<char>(entry.temp_offset + temperature - entry.temp_adjusted));
}

int FanClub::GetNumberOfFanPWMs()
{
    return countOf("fan PWMs", &HealthDriverFacade::fanSlotCount);
}

int FanClub::GetNumberOfTempSensors()
{
    return countOf("temperature sensors", &HealthDriverFacade::tempCount);
}

int FanClub::GetNumberOfFanTachs()
{
    return 0;
}

bool FanClub::IsFanPWMValid(unsigned char index)
{
    bool valid = false;
    try {
        HealthDriverFacade* facade = deviceFacade();
        valid = facade && facade->updateFanSlot(index)->isPresent();
    } catch (...) {
        dbgprintf("The health driver has no fan %d\n", index);
    }
    dbgprintf("Fan PWM %d is %s\n", index, valid ? "valid" : "not valid");
    return valid;
}

bool FanClub::IsTempSensorValid(unsigned char index)
{
    HealthDriverFacade* facade = deviceFacade();
    if (!facade)
        throw std::out_of_range("There are no temperature sensors");
    Temp* sensor = facade->updateTemp(index);
    return sensor->isDataAvailable() && sensor->isTemperatureValid();
}
