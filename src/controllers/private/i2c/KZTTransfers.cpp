// One I2C transaction on the engine of the management ASIC.
#include "controllers/KZTController.h"

#include "controllers/private/ControllerBasics.h"
#include "core/Errors.h"
#include "machine/Machine.h"
#include "platform/Clock.h"
#include "platform/PortIo.h"

#include <algorithm>

using namespace vex;

namespace {

// Ports, counted from the I/O base. The status port takes the control values.
constexpr unsigned kDataPort = 0x50;
constexpr unsigned kStatusPort = 0x51;
constexpr unsigned kSetupPort = 0x52;
constexpr unsigned kEnablePort = 0xDD;
constexpr unsigned kResetPort = 0xE6;

// Control values
constexpr unsigned char kPrepare = 0xC9;
constexpr unsigned char kStart = 0xC5;
constexpr unsigned char kRepeatedStart = 0x45;
constexpr unsigned char kReceiveLast = 0x40;
constexpr unsigned char kStop = 0xC3;
constexpr unsigned char kAbandon = 0x43;

// Status bits
constexpr unsigned char kIdle = 0x01;
constexpr unsigned char kByteFailed = 0x02;
constexpr unsigned char kNotAcknowledged = 0x08;
constexpr unsigned char kInProgress = 0x80;

// Waits in milliseconds
constexpr unsigned short kRecoveryBudget = 1;
constexpr unsigned short kAddressBudget = 600;
constexpr unsigned short kReceiveBudget = 2400;
constexpr unsigned short kFinalBudget = 7200;

// Waits in status reads
constexpr unsigned kProgressPolls = 150'994'943;
constexpr unsigned kLongSettlePolls = 34'603'007;
constexpr unsigned kShortSettlePolls = 47;
constexpr unsigned kAcknowledgePolls = 2'097'151;

constexpr int kRecoveryStops = 1000;

struct SetupStep {
    unsigned char control;
    unsigned char data;
};
constexpr SetupStep kSetupSteps[] = {{0x89, 0x5A}, {0xA9, 0x1E}, {kPrepare, 0xAA}};

[[noreturn]] void fail(const char* message)
{
    throw VexError(message, "", "");
}

} // namespace

/// The steps of a transaction. Construction selects the bus and sends the address for writing.
class KZTController::Transfer {
public:
    Transfer(KZTController& controller, unsigned char bus, unsigned char address) : m_controller(controller)
    {
        controller.SetI2CBus(bus);
        SleepMS(2);
        if (!isIdleOrFreed())
            resetEngine();

        MuSecDelay(1);
        control(kPrepare);
        write(kDataPort, addressForWriting(address));
        if (!(status() & kIdle) && !waitFor(kIdle, true, kAddressBudget))
            fail(kBusStuck);

        MuSecDelay(1);
        control(kStart);
        completeByte(kLongSettlePolls);
    }

    void control(unsigned char value) const { write(kStatusPort, value); }
    unsigned char data() const { return read(kDataPort); }

    void send(unsigned char byte, unsigned settlePolls) const
    {
        write(kDataPort, byte);
        completeByte(settlePolls);
    }

    bool waitFor(unsigned char bit, bool set, unsigned short budget) const
    {
        return m_controller.StatusCheck(budget, bit, set, port(kDataPort), port(kStatusPort));
    }

    bool isIdleOrFreed() const
    {
        return (status() & kIdle) || m_controller.CheckBusBusy(port(kDataPort), port(kStatusPort));
    }

    [[noreturn]] void giveUp(unsigned char lastControl, const char* message) const
    {
        control(lastControl);
        data();
        fail(message);
    }

private:
    unsigned short port(unsigned offset) const { return static_cast<unsigned short>(m_controller.m_ioBase + offset); }
    unsigned char read(unsigned offset) const { return hwxIoportinb(port(offset)); }
    void write(unsigned offset, unsigned char value) const { hwxIoportoutb(port(offset), value); }
    unsigned char status() const { return read(kStatusPort); }

    void resetEngine() const
    {
        write(kResetPort, 1);
        write(kResetPort, 0);
        write(kEnablePort, read(kEnablePort) | 0x08);
        write(kSetupPort, 0xF0);
        for (const SetupStep& step : kSetupSteps) {
            control(step.control);
            write(kDataPort, step.data);
        }
    }

    bool clearsWithin(unsigned char bit, unsigned polls) const
    {
        for (; polls > 0; --polls) {
            if (!(status() & bit))
                return true;
        }
        return false;
    }

    // Only the missing acknowledge is an error: a byte that seems to stay in progress is judged by it too.
    void completeByte(unsigned settlePolls) const
    {
        MuSecDelay(1);
        for (unsigned pollsLeft = kProgressPolls;; --pollsLeft) {
            const unsigned char bits = status();
            if (pollsLeft > 0 && (bits & kByteFailed))
                fail(kNoAcknowledge);
            if (pollsLeft == 0 || !(bits & kInProgress))
                break;
        }
        clearsWithin(kInProgress, settlePolls);
        if (!clearsWithin(kNotAcknowledged, kAcknowledgePolls))
            giveUp(kAbandon, kNoAcknowledge);
    }

    KZTController& m_controller;
};

unsigned char KZTController::ReadByte(unsigned char bus, unsigned char address, unsigned char reg)
{
    const Transfer transfer(*this, bus, address);
    transfer.send(reg, kLongSettlePolls);
    transfer.control(kRepeatedStart);
    transfer.send(addressForReading(address), kShortSettlePolls);

    // The first read of the data port only sets the reception going.
    transfer.control(kReceiveLast);
    transfer.data();
    if (!transfer.waitFor(kInProgress, false, kReceiveBudget))
        transfer.giveUp(kStop, kSlowResponse);

    transfer.control(kStop);
    const unsigned char value = transfer.data();
    if (!transfer.waitFor(kIdle, true, kFinalBudget)) {
        SleepMS(1);
        if (!transfer.waitFor(kIdle, true, kFinalBudget))
            transfer.giveUp(kStop, kBusStuck);
    }
    return value;
}

void KZTController::WriteByte(unsigned char bus, unsigned char address, unsigned char reg, unsigned char value)
{
    const Transfer transfer(*this, bus, address);
    transfer.send(reg, kShortSettlePolls);
    transfer.send(value, kShortSettlePolls);
    transfer.control(kStop);
    if (!transfer.isIdleOrFreed())
        transfer.giveUp(kStop, kBusStuck);
}

void KZTController::MuSecDelay(unsigned int microseconds)
{
    for (unsigned int count = microseconds * 511; count > 0; --count)
        asm volatile(""); // Keeps the optimiser from dropping the loop.
}

unsigned short KZTController::Chktime(unsigned short budget)
{
    if (budget != 0) {
        m_waitStart = machine::monotonicTime();
        m_waitBudget = std::chrono::milliseconds(budget);
        return 1;
    }
    const auto waited = std::chrono::floor<std::chrono::milliseconds>(machine::monotonicTime() - m_waitStart);
    return waited >= m_waitBudget ? 0 : std::max<unsigned short>(waited.count(), 1);
}

unsigned short KZTController::StatusCheck(unsigned short budget, unsigned short mask, unsigned short wantSet,
                                          unsigned short, unsigned short statusPort)
{
    Chktime(budget);
    while (true) {
        const bool allSet = (hwxIoportinb(statusPort) & mask) == mask;
        if (Chktime(0) == 0)
            return 0;
        if (allSet == (wantSet != 0))
            return 1;
    }
}

unsigned short KZTController::CheckBusBusy(unsigned short dataPort, unsigned short statusPort)
{
    const auto becomesIdle = [&] { return StatusCheck(kRecoveryBudget, kIdle, 1, dataPort, statusPort) != 0; };
    for (int look = 0; look < 2; ++look) {
        if (becomesIdle())
            return 1;
    }
    for (int stop = 0; stop < kRecoveryStops; ++stop) {
        hwxIoportoutb(statusPort, kStop);
        if (becomesIdle())
            return 1;
    }
    return 0;
}
