#pragma once

#include "tests/machine/processor/ChannelBackEnd.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vex::test {

/// A model of the management processor behind the channel-interface library. It behaves until a script makes it
/// misbehave, and aborts when it is handed a channel that is not open. Link with vex_management_processor.
///
/// The library keeps what it has loaded, so a test that makes one, or needs none, begins with RUN_IN_OWN_PROCESS().
class ManagementProcessor final : private ChannelBackEnd {
public:
    ManagementProcessor();
    ManagementProcessor(const ManagementProcessor&) = delete;
    ManagementProcessor& operator=(const ManagementProcessor&) = delete;

    // The channels

    /// The statuses of the next calls. 0, like the end of a script, lets the call through.
    using Script = std::deque<unsigned>;
    Script initializes, creates, sends, receives, closes;

    /// The calls since the last time, with the milliseconds between them and up to now. Channels count from 1:
    /// "init 5 create(5) 4 send#1 1 recv#1(5000) 1 close#1 1". A wait time is in brackets; "!" marks a failure.
    std::string takeCalls();
    std::size_t openChannels() const { return m_queues.size(); }

    /// Every packet that was sent.
    std::vector<std::string> requests;
    /// Sees each reply as it is received, and may change it.
    std::function<void(std::string& reply)> tamper;
    /// In place of the true number of bytes received.
    std::optional<std::size_t> claimedLength;

    // The services

    std::uint16_t firmware = 0x0228;
    std::uint32_t hardware = 3;

    /// The statuses of the next requests that have one. After that they succeed, if they can.
    Script outcomes;

    /// I2C devices by engine and address, each 256 registers. Any other target answers status 3.
    std::map<std::pair<int, int>, std::string> devices;
    /// An I2C or EEPROM request with any other answers status 6.
    std::string signature = std::string(8, '\0');

    std::array<std::uint8_t, 16> memoryIds{}, inputs{}, outputs{};
    /// What follows the header of a loopback reply.
    std::string loopbackCounts = std::string(20, '\0');
    /// The texts with which an XML text is answered, before the end marker.
    std::map<std::string, std::vector<std::string>> xmlAnswers;

    /// The memory of the fan service. The monitoring runs at first.
    std::string fanMemory = std::string(7968, '\0');
    bool obeysFanCommands = true;

private:
    unsigned initialize() override;
    unsigned create(void*& channel, const unsigned long* wait) override;
    unsigned send(void* channel, std::string_view packet) override;
    unsigned receive(void* channel, char* buffer, std::size_t& length, unsigned long wait) override;
    unsigned close(void* channel) override;

    void noteTime();
    unsigned note(const std::string& call, unsigned status);
    std::deque<std::string>& queueOf(void* channel);

    void serve(std::string_view request, std::deque<std::string>& replies);
    std::string serveI2c(std::string_view request);
    std::string serveIoBits(std::string_view request);
    std::string serveFans(std::string_view request);

    std::map<std::uintptr_t, std::deque<std::string>> m_queues;
    std::uintptr_t m_lastChannel = 0;
    std::string m_calls;
    std::chrono::microseconds m_lastCall;
};

} // namespace vex::test
