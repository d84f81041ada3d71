// The second channel of TroverController, and the I2C transactions with the power supplies on it.
#include "controllers/TroverController.h"

#include "base/ByteView.h"
#include "controllers/private/ControllerBasics.h"
#include "controllers/private/processor/ChannelLibrary.h"
#include "controllers/private/processor/Smif.h"
#include "core/Strings.h"
#include "platform/Clock.h"

using namespace vex;
using smif::I2cPacket;

namespace {

// Everything on this channel is tried five times.
constexpr int kAttempts = 5;
constexpr unsigned long kReceiveWait = 5000;

constexpr char kSendError[] = "VNTCISEND function status returned an error";
constexpr char kReceiveError[] = "VNTCIRECV function status returned an error";

// A first answer of this is confirmed by asking again. After that it counts as success.
constexpr std::uint32_t kUnconfirmedSuccess = 100;

constexpr smif::StatusText kBusStatusTexts[] = {
    {101, "I2C Error"},    {102, "Not Initialized"}, {103, "Bus Protocol"}, {104, "Lost Arbitration"},
    {105, kNoAcknowledge}, {106, "Busy Timeout"},    {107, "Max Cycle To"}, {108, "Missed Stop"},
};

bool passed(const I2cPacket& reply)
{
    return reply.header.status == 0 || reply.header.status == kUnconfirmedSuccess;
}

// Makes one attempt even when none is left.
template <typename Attempt>
_VNTCISTATUS retry(int& attemptsLeft, Attempt attempt)
{
    while (true) {
        --attemptsLeft;
        const _VNTCISTATUS status = attempt();
        if (status == VNTCI_SUCCESS)
            return status;
        SleepMS(10);
        if (attemptsLeft <= 0)
            return status;
    }
}

_VNTCISTATUS send(void* channel, SMIFHDR* packet, std::size_t length, int& attemptsLeft)
{
    return retry(attemptsLeft, [&] { return controllerLibrary.sendPacket(channel, packet, length); });
}

_VNTCISTATUS receive(void* channel, SMIFHDR* packet, std::size_t size, int& attemptsLeft)
{
    return retry(attemptsLeft,
                 [&] { return controllerLibrary.receivePacket(channel, packet, size, kReceiveWait).status; });
}

bool answers(ByteView reply, const SMIFHDR& request)
{
    return reply.word(offsetof(SMIFHDR, sequence)) == request.sequence &&
           reply.word(offsetof(SMIFHDR, command)) == (request.command | smif::kReplyFlag);
}

I2cPacket exchange(TroverController& controller, I2cPacket& request)
{
    I2cPacket reply{};
    _VNTCISTATUS sendStatus = VNTCI_FAILURE;
    _VNTCISTATUS receiveStatus = VNTCI_FAILURE;
    controller.PowerSupplyDiagnosisSendReceivePacket(&request.header, sizeof request, sendStatus, &reply.header,
                                                     sizeof reply, receiveStatus);
    return reply;
}

// A supply that fails the first poll gets all of them, which is the time that it needs.
void pollDevice(TroverController& controller, I2cPacket& poll)
{
    if (passed(exchange(controller, poll)))
        return;
    for (int attempt = 1; attempt < kAttempts; ++attempt)
        exchange(controller, poll);
}

} // namespace

void TroverController::PowerSupplyDiagnosisChannelOpen()
{
    _VNTCISTATUS status = controllerLibrary.initialize();
    if (status != VNTCI_SUCCESS)
        smif::fail(strprintf("VNTCIINIT function status returned an error : %d", status));

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        status = controllerLibrary.createChannel(m_diagChannel, std::nullopt);
        SleepMS(1);
        if (status == VNTCI_SUCCESS)
            return;
        SleepMS(100);
    }
    smif::fail(strprintf("VNTCICREATE function status returned an error : %d", status));
}

void TroverController::PowerSupplyDiagnosisChannelClose()
{
    const _VNTCISTATUS status = controllerLibrary.closeChannel(m_diagChannel);
    SleepMS(1);
    if (status != VNTCI_SUCCESS)
        smif::fail("VNTCICLOSE function status returned an error");
}

void TroverController::PowerSupplyDiagnosisSendOnly(SMIFHDR* packet)
{
    int attemptsLeft = kAttempts;
    if (const _VNTCISTATUS status = send(m_diagChannel, packet, packet->length, attemptsLeft))
        smif::fail(kSendError, strprintf("send status: 0x%02x", status));
}

void TroverController::PowerSupplyDiagnosisRecvOnly(SMIFHDR* packet, unsigned long size)
{
    int attemptsLeft = kAttempts;
    if (const _VNTCISTATUS status = receive(m_diagChannel, packet, size, attemptsLeft))
        smif::fail(kReceiveError, strprintf("receive status: 0x%02x", status));
}

void TroverController::PowerSupplyDiagnosisSendReceivePacket(SMIFHDR* request, unsigned long length,
                                                             _VNTCISTATUS& sendStatus, SMIFHDR* reply,
                                                             unsigned long size, _VNTCISTATUS& receiveStatus)
{
    const LinuxNamedSemaphore lock = smif::lockProcessor();
    int sendsLeft = kAttempts;
    int receivesLeft = kAttempts;
    for (int pass = 0; pass < kAttempts; ++pass) {
        if (pass > 0)
            request->sequence = smif::newSequence();

        sendStatus = send(m_diagChannel, request, length, sendsLeft);
        if (sendStatus != VNTCI_SUCCESS)
            smif::fail(strprintf("%s 0x%02x", kSendError, sendStatus));
        SleepMS(5);

        receiveStatus = receive(m_diagChannel, reply, size, receivesLeft);
        if (receiveStatus != VNTCI_SUCCESS)
            smif::fail(strprintf("%s 0x%02x", kReceiveError, receiveStatus));
        if (answers(ByteView(reply, size), *request))
            return;
    }
    smif::fail(smif::kCommandFailed, smif::kSequenceMismatch);
}

void TroverController::PowerSupplyDiagnosisWriteRead(unsigned char bus, unsigned char address,
                                                     unsigned char* readBuffer, unsigned char* writeBuffer,
                                                     unsigned char readCount, unsigned char writeCount)
{
    I2cPacket request = smif::makeI2cRequest(bus, address, {writeBuffer, writeCount}, readCount);
    I2cPacket poll = smif::makeI2cRequest(bus, address, {}, 0);
    request.header.sequence = smif::newSequence();
    poll.header.sequence = smif::newSequence();

    I2cPacket reply = exchange(*this, request);
    bool done = reply.header.status == 0;
    for (int cycle = 0; cycle < kAttempts && !done; ++cycle) {
        pollDevice(*this, poll);
        request.header.sequence = smif::newSequence();
        reply = exchange(*this, request);
        done = passed(reply);
    }
    if (!done)
        smif::fail(smif::textOf(reply.header.status, kBusStatusTexts, smif::i2cStatusText(reply.header.status)));
    std::copy_n(reply.data, std::min(reply.readCount, readCount), readBuffer);
}

unsigned char TroverController::PowerSupplyDiagnosisReadByte(unsigned char bus, unsigned char address,
                                                             unsigned char reg)
{
    unsigned char value = 0;
    PowerSupplyDiagnosisWriteRead(bus, address, &value, &reg, 1, 1);
    return value;
}

void TroverController::PowerSupplyDiagnosisWriteByte(unsigned char bus, unsigned char address, unsigned char reg,
                                                     unsigned char value)
{
    unsigned char bytes[] = {reg, value};
    PowerSupplyDiagnosisWriteRead(bus, address, nullptr, bytes, 0, sizeof bytes);
}
