#include "tests/machine/health/HealthDriver.h"

#include "tests/machine/RawFields.h"

#include <algorithm>
#include <dlfcn.h>
#include <stdexcept>
#include <string_view>

namespace vex::test {
namespace {

constexpr const char* kLibraryFiles[] = {VEX_CURRENT_INTERFACE, VEX_INCOMPLETE_INTERFACE, VEX_OUTDATED_INTERFACE};

// A node's handle is its place here, so the event log has the handle 0.
enum Node : unsigned long { EventLog, DataTables, Rom, ServerManagement };
constexpr std::string_view kNodes[] = {"/dev/vnthealth/cevt", "/dev/vnthealth/cdt", "/dev/vnthealth/crom",
                                       "/dev/vnthealth/ckzt"};

constexpr int kRefused = 0x16;

std::string bytesAt(const std::uint8_t* block, std::size_t offset, std::size_t count)
{
    return {reinterpret_cast<const char*>(block) + offset, count};
}

void copyOut(const std::string& bytes, std::uint8_t* destination, std::size_t room)
{
    std::copy_n(bytes.begin(), std::min(bytes.size(), room), destination);
}

std::string entryOf(std::initializer_list<int> bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace

HealthDriver::HealthDriver(Library library) : m_library(dlopen(kLibraryFiles[static_cast<int>(library)], RTLD_NOW))
{
    if (!m_library)
        throw std::runtime_error(dlerror());
    *static_cast<HealthBackEnd**>(dlsym(m_library, "healthBackEnd")) = this;
}

HealthDriver::~HealthDriver()
{
    dlclose(m_library);
}

bool HealthDriver::isLibraryLoaded()
{
    return std::ranges::any_of(kLibraryFiles, [](const char* file) {
        void* library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
        return library && dlclose(library) == 0;
    });
}

// Nodes and requests

int HealthDriver::open(const char* path, unsigned long flags)
{
    const auto node = std::ranges::find_if(kNodes, [&](auto name) { return std::string_view(path).ends_with(name); });
    if (!nodesOpen || flags != 0 || node == std::end(kNodes))
        return -1;
    m_timesOpened.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(node - kNodes);
}

int HealthDriver::close(unsigned long)
{
    m_timesClosed.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

int HealthDriver::ioctl(unsigned long handle, unsigned long code, std::uint8_t* block)
{
    const struct {
        unsigned long code;
        Node node;
        std::size_t blockSize;
        bool (HealthDriver::*serve)(std::uint8_t*);
    } services[] = {
        {0x51, EventLog, load<std::uint32_t>(block, 0) + 38u, &HealthDriver::serveLog},
        {0x45, DataTables, 10, &HealthDriver::serveTable},
        {0x4A, DataTables, 16, &HealthDriver::serveByteAccess},
        {0x46, DataTables, 1024, &HealthDriver::serveI2c},
        {1, Rom, 520, &HealthDriver::getVariable},
        {2, Rom, 520, &HealthDriver::setVariable},
        {0x564E5409, ServerManagement, 4, &HealthDriver::getEccThreshold},
        {0x564E540A, ServerManagement, 4, &HealthDriver::setEccThreshold},
    };

    for (const auto& service : services) {
        if (service.code != code || service.node != handle)
            continue;
        if (recordsCalls)
            calls.push_back({code, bytesAt(block, 0, service.blockSize)});
        if (const std::optional<int> status = intercept ? intercept(code, block) : std::nullopt)
            return *status;
        return (this->*service.serve)(block) ? 0 : kRefused;
    }
    return kRefused;
}

void HealthDriver::refuseEverything()
{
    intercept = [](unsigned long, std::uint8_t*) { return kRefused; };
}

// The event log

void HealthDriver::addRecord(const Record& record)
{
    std::string bytes = std::string(28, '\0') + record.payload;
    store(bytes.data(), 0, static_cast<std::uint16_t>(bytes.size()));
    store(bytes.data(), 2, record.number);
    store(bytes.data(), 7, record.severity);
    store(bytes.data(), 8, record.eventClass);
    store(bytes.data(), 10, record.code);
    bytes.replace(12, 12, entryOf({20, 9, 3, 7, 14, 5, 20, 10, 12, 31, 9, 0}));
    store(bytes.data(), 24, record.count);
    log[record.number] = bytes;
}

bool HealthDriver::serveLog(std::uint8_t* block)
{
    const std::size_t length = load<std::uint32_t>(block, 0) - 18;
    const auto number = load<std::uint32_t>(block, 12);

    switch (load<std::uint32_t>(block, 4)) {
    case 1: {
        const std::uint32_t next = log.empty() ? 1 : log.rbegin()->first + 1;
        store(block, 18, next);
        log[next] = bytesAt(block, 16, length);
        return true;
    }
    case 2: {
        const auto record = log.lower_bound(number);
        if (record != log.end())
            copyOut(record->second, block + 16, length);
        return record != log.end();
    }
    case 3:
        log[number] = bytesAt(block, 16, length);
        return true;
    case 5:
        log.clear();
        return true;
    case 7: {
        std::uint32_t size = 0;
        for (const auto& record : log)
            size += static_cast<std::uint32_t>(record.second.size());
        store(block, 12, claimedLogSize.value_or(size));
        return true;
    }
    default:
        return false;
    }
}

// Data tables

void HealthDriver::setEntry(std::uint16_t command, std::uint8_t index, std::string bytes, std::uint8_t subIndex)
{
    m_entries[{command, index, subIndex}] = std::move(bytes);
}

void HealthDriver::removeEntry(std::uint16_t command, std::uint8_t index, std::uint8_t subIndex)
{
    m_entries.erase({command, index, subIndex});
}

void HealthDriver::setFans(const std::vector<Fan>& fans)
{
    setEntry(351, 0, entryOf({static_cast<int>(fans.size())}));
    for (std::uint8_t index = 0; const Fan& fan : fans) {
        setEntry(353, index, entryOf({0, 0, 0, 0, 0, 0, fan.present ? 1 : 0}));
        setEntry(356, index, entryOf({0, fan.present ? 3 : 0, 0, 0, 0, index}));
        ++index;
    }
}

void HealthDriver::setTemperatures(const std::vector<Temperature>& sensors)
{
    setEntry(251, 0, entryOf({static_cast<int>(sensors.size())}));
    for (std::uint8_t index = 0; const Temperature& sensor : sensors) {
        setEntry(254, index, entryOf({sensor.available, sensor.valid, sensor.reading, 1, sensor.threshold}));
        setEntry(256, index, entryOf({0, sensor.available, 0, 0, 0, index}));
        ++index;
    }
}

bool HealthDriver::serveTable(std::uint8_t* block)
{
    const auto entry = m_entries.find({load<std::uint16_t>(block, 4), block[6], block[7]});
    if (entry == m_entries.end())
        return false;

    // All of the room is written, so that a buffer smaller than it was said to be is found out.
    auto* reply = load<std::uint8_t*>(block, 10);
    const auto room = load<std::uint32_t>(block, 0);
    std::fill_n(reply, room, 0);
    copyOut(entry->second, reply, room);
    return true;
}

bool HealthDriver::serveI2c(std::uint8_t* block)
{
    const auto selector = [block](int bit, std::size_t offset) { return block[8] >> bit & 1 ? block[offset] : -1; };
    const I2cTransfer transfer{
        load<std::uint16_t>(block, 2) == 1,
        block[9] & 0x0F,
        block[9] >> 4,
        block[10],
        selector(0, 11),
        block[12],
        selector(1, 13),
        selector(2, 14),
        selector(3, 15),
    };
    i2cTransfers.push_back(transfer);

    const auto answer = load<std::uint16_t>(block, 0) == 3001 && onI2c ? onI2c(transfer) : std::nullopt;
    if (answer && transfer.isRead)
        block[18] = *answer;
    return answer.has_value();
}

// The firmware

bool HealthDriver::serveByteAccess(std::uint8_t* block)
{
    auto* reply = load<std::uint8_t*>(block, 16);
    reply[0] = byteAccess.status;
    reply[4] = byteAccess.value;
    store<std::uint32_t>(reply, 28, byteAccess.carry ? 0x203 : 0x202);
    return true;
}

bool HealthDriver::getVariable(std::uint8_t* block)
{
    const auto variable = variables.find(reinterpret_cast<const char*>(block));
    if (variable == variables.end())
        return false;
    copyOut(variable->second, block + 264, load<std::uint32_t>(block, 260));
    store(block, 260, static_cast<std::uint32_t>(variable->second.size()));
    return true;
}

bool HealthDriver::setVariable(std::uint8_t* block)
{
    variables[reinterpret_cast<const char*>(block)] = bytesAt(block, 264, load<std::uint32_t>(block, 260));
    return true;
}

bool HealthDriver::getEccThreshold(std::uint8_t* block)
{
    store(block, 0, eccThreshold);
    return true;
}

bool HealthDriver::setEccThreshold(std::uint8_t* block)
{
    eccThreshold = load<std::uint32_t>(block, 0);
    return true;
}

} // namespace vex::test
