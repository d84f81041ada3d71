// The main channel of TroverController: opening it, one request with its reply, and closing it.
#include "controllers/TroverController.h"

#include "base/ByteView.h"
#include "controllers/private/processor/ChannelLibrary.h"
#include "controllers/private/processor/Smif.h"
#include "platform/Clock.h"

#include <cstring>

using namespace vex;

namespace {

constexpr int kOpenAttempts = 7;
constexpr int kRestartPasses = 3;
constexpr int kPasses = 2;
constexpr int kResends = 5;
constexpr int kRecreations = 5;

constexpr unsigned long kOpenWait = 5;
constexpr unsigned long kExchangeWait = 5000;

constexpr char kNoChannel[] = "SMIF Driver failed to create channel";

bool initializeLibrary()
{
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const _VNTCISTATUS status = controllerLibrary.initialize();
        SleepMS(5);
        if (status == VNTCI_SUCCESS)
            return true;
    }
    return false;
}

void requireThatItFits(const SMIFHDR& request)
{
    if (request.length > sizeof(SMIFPACKET))
        smif::fail(smif::kCommandFailed, "The request is longer than 4096 bytes");
}

// Why the reply is not that of the request, or null. Some firmware echoes the command without the reply flag.
const char* findMismatch(const SMIFHDR& request, ByteView reply)
{
    if (reply.word(offsetof(SMIFHDR, sequence)) != request.sequence)
        return smif::kSequenceMismatch;
    const std::uint16_t command = reply.word(offsetof(SMIFHDR, command));
    return command == request.command || command == (request.command | smif::kReplyFlag) ? nullptr : "Command Mismatch";
}

} // namespace

void TroverController::RmxInitialize()
{
    m_reserved1 = 0;
    if (!initializeLibrary())
        smif::fail(smif::kCommandFailed);

    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const _VNTCISTATUS status = controllerLibrary.createChannel(m_channel, kOpenWait);
        SleepMS(1);
        if (status == VNTCI_SUCCESS) {
            SleepMS(3);
            return;
        }
        SleepMS(100);
    }
    smif::fail(kNoChannel, "In TroverController::RmxInitialize");
}

void TroverController::RmxOpen()
{
    m_reserved1 = 0;
    bool initialized = false;
    for (int pass = 0; pass < kRestartPasses; ++pass) {
        for (int nap = 0; nap < 4; ++nap)
            SleepMS(10'000);
        initialized = initialized || controllerLibrary.initialize() == VNTCI_SUCCESS;
        if (initialized && controllerLibrary.createChannel(m_channel, kOpenWait) == VNTCI_SUCCESS)
            return;
    }
    smif::fail("RMX Restart Timeout reached", "In TroverController::RmxOpen");
}

void TroverController::Close()
{
    controllerLibrary.closeChannel(m_channel);
    SleepMS(1);
}

void TroverController::ClearPut()
{
    const std::span rest = std::span(m_sendBuffer).subspan(offsetof(SMIFHDR, reserved));
    std::fill_n(rest.begin(), std::min<std::size_t>(sendPacket()->length + 16, rest.size()), 0);
}

void TroverController::SendCommand()
{
    Exchange(*sendPacket());
    std::ranges::copy(m_receiveArea, m_replyBuffer.begin());
}

void TroverController::SendSMIFCommand(smifpkthdr* request, smifpkthdr* reply)
{
    requireThatItFits(*request);
    const LinuxNamedSemaphore lock = smif::lockProcessor();
    RmxInitialize();
    const std::size_t length = Exchange(*request);
    std::memcpy(reply, m_receiveArea.data(), length);
    Close();
}

// Leaves the reply in the receive area and answers its length.
std::size_t TroverController::Exchange(SMIFHDR& request)
{
    requireThatItFits(request);
    request.sequence = smif::newSequence();
    request.reserved = 0;
    m_transmitArea.fill(0);
    std::memcpy(m_transmitArea.data(), &request, request.length);

    const char* message = nullptr;
    const char* detail = nullptr;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::size_t length = 0;
        if (!Transmit(request.length)) {
            RecreateChannel();
            message = kNoChannel;
            detail = "In send create retries";
        } else if (!Receive(length)) {
            RecreateChannel();
            message = kNoChannel;
            detail = "In recv create retries";
        } else if (const char* mismatch = findMismatch(request, ByteView(m_receiveArea))) {
            SleepMS(1);
            message = smif::kCommandFailed;
            detail = mismatch;
        } else {
            return length;
        }
    }
    smif::fail(message, detail);
}

// This and Receive answer false for a broken channel, and throw for a queue that does not move.
bool TroverController::Transmit(std::size_t length)
{
    const auto send = [&] { return controllerLibrary.sendPacket(m_channel, m_transmitArea.data(), length); };

    const _VNTCISTATUS status = send();
    SleepMS(1);
    if (status != VNTCI_SEND_QUEUE_FULL)
        return status == VNTCI_SUCCESS;

    for (int resend = 0; resend < kResends; ++resend) {
        SleepMS(100);
        if (send() == VNTCI_SUCCESS)
            return true;
    }
    smif::fail(smif::kSendFailed, "In send retries");
}

bool TroverController::Receive(std::size_t& length)
{
    const auto receive = [&] {
        // Nothing of a stray reply may show through behind a shorter one.
        m_receiveArea.fill(0);
        const ChannelLibrary::Received received =
            controllerLibrary.receivePacket(m_channel, m_receiveArea.data(), m_receiveArea.size(), kExchangeWait);
        length = received.length;
        return received.status;
    };

    const _VNTCISTATUS status = receive();
    SleepMS(1);
    if (status != VNTCI_RECEIVE_QUEUE_EMPTY)
        return status == VNTCI_SUCCESS;

    SleepMS(100);
    if (receive() != VNTCI_SUCCESS)
        smif::fail("SMIF Packet Receive Failed Status", "In recv retries");
    return true;
}

void TroverController::RecreateChannel()
{
    controllerLibrary.closeChannel(m_channel);
    for (int attempt = 0; attempt < kRecreations; ++attempt) {
        SleepMS(100);
        if (controllerLibrary.createChannel(m_channel, kExchangeWait) == VNTCI_SUCCESS)
            return;
    }
}
