#pragma once

#include "tests/machine/health/InterfaceLibrary.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vex::test {

/// A model of the health driver. While one lives, the library finds the interface library through its own dlopen, and
/// this behind it; without one the driver is absent. Link with vex_health_driver.
///
///     HealthDriver driver;
///     driver.setFans({{.present = true}, {.present = false}});
///     driver.onI2c = [](const HealthDriver::I2cTransfer&) { return 0x5A; };
///
/// It refuses what it does not hold, and a request on the wrong node. It takes no lock, so that ThreadSanitizer sees
/// whether the library sends one request at a time. Mind that hwxIsHealthAvailable decides once for each process.
class HealthDriver final : private HealthBackEnd {
public:
    enum class Library { Current, Incomplete, Outdated };

    explicit HealthDriver(Library library = Library::Current);
    HealthDriver(const HealthDriver&) = delete;
    HealthDriver& operator=(const HealthDriver&) = delete;
    ~HealthDriver();

    /// Whether anybody holds one of the interface libraries.
    static bool isLibraryLoaded();

    // Nodes and requests

    bool nodesOpen = true;
    int timesOpened() const { return m_timesOpened; }
    int nodesLeftOpen() const { return m_timesOpened - m_timesClosed; }

    struct Call {
        unsigned long code;
        /// As it arrived, without a pointer at its end.
        std::string block;
    };
    std::vector<Call> calls;
    bool recordsCalls = true;

    /// Sees each request first. When it answers a status, the model does not see it.
    std::function<std::optional<int>(unsigned long code, std::uint8_t* block)> intercept;
    void refuseEverything();

    // The event log. The read of a number that it does not hold answers the next record.

    struct Record {
        std::uint32_t number = 0;
        std::uint16_t eventClass = 0;
        std::uint16_t code = 0;
        std::string payload = {};
        std::uint8_t severity = 9;
        std::uint32_t count = 1;
    };
    /// It happened on 7 March 2009 at 14:05, and last on 31 December 2010 at 9:00.
    void addRecord(const Record& record);
    /// The bytes of each record, by its number.
    std::map<std::uint32_t, std::string> log;
    /// In place of the true size.
    std::optional<std::uint32_t> claimedLogSize;

    // Data tables. An entry is cut to the room that its reader offers.

    void setEntry(std::uint16_t command, std::uint8_t index, std::string bytes, std::uint8_t subIndex = 0);
    void removeEntry(std::uint16_t command, std::uint8_t index, std::uint8_t subIndex = 0);

    struct Fan {
        bool present = true;
    };
    struct Temperature {
        bool available = true;
        bool valid = true;
        std::uint8_t reading = 30;
        std::uint8_t threshold = 80;
    };
    /// These set the count and all entries of their tables.
    void setFans(const std::vector<Fan>& fans);
    void setTemperatures(const std::vector<Temperature>& sensors);

    // I2C

    /// A selector that the request marks as absent is -1.
    struct I2cTransfer {
        bool isRead = false;
        int engine = 0;
        int bus = 0;
        int address = 0;
        int deviceRegister = -1;
        int byteToWrite = 0;
        int extra1 = -1;
        int extra2 = -1;
        int extra3 = -1;

        bool operator==(const I2cTransfer&) const = default;
    };
    std::vector<I2cTransfer> i2cTransfers;
    /// Answers the byte read (any for a write), or nothing to refuse. Without it every transfer is refused.
    std::function<std::optional<std::uint8_t>(const I2cTransfer&)> onI2c;

    // The firmware

    std::map<std::string, std::string> variables;
    std::uint32_t eccThreshold = 0;

    /// The answer to every byte access.
    struct {
        std::uint8_t status = 0;
        std::uint8_t value = 0;
        bool carry = false;
    } byteAccess;

private:
    int open(const char* path, unsigned long flags) override;
    int ioctl(unsigned long handle, unsigned long code, std::uint8_t* block) override;
    int close(unsigned long handle) override;

    bool serveLog(std::uint8_t* block);
    bool serveTable(std::uint8_t* block);
    bool serveByteAccess(std::uint8_t* block);
    bool serveI2c(std::uint8_t* block);
    bool getVariable(std::uint8_t* block);
    bool setVariable(std::uint8_t* block);
    bool getEccThreshold(std::uint8_t* block);
    bool setEccThreshold(std::uint8_t* block);

    void* m_library;
    std::atomic<int> m_timesOpened = 0;
    std::atomic<int> m_timesClosed = 0;
    std::map<std::tuple<std::uint16_t, std::uint8_t, std::uint8_t>, std::string> m_entries;
};

} // namespace vex::test
