// The stand-in for libvntci64.so. It refuses arguments other than those that the real one is known to take, and it
// lacks VntCiPrintBuffer.
#include "tests/machine/processor/ChannelBackEnd.h"

namespace {

constexpr unsigned kBadArgument = 0xBA;

unsigned long finishTransfer(unsigned outcome, unsigned long length, unsigned* status)
{
    if (outcome != vex::test::ChannelBackEnd::kNoStatus)
        *status = outcome;
    return outcome == 0 ? length : 0;
}

} // namespace

extern "C" {

vex::test::ChannelBackEnd* channelBackEnd = nullptr;

unsigned VntCiInitialize(void* controlBlock)
{
    return controlBlock ? kBadArgument : channelBackEnd->initialize();
}

unsigned VntCiCreate(void* controlBlock, void** channel, unsigned long sendCount, unsigned long sendSize,
                     unsigned long receiveCount, unsigned long receiveSize, int priority, unsigned long* wait)
{
    if (controlBlock || sendCount != 3 || sendSize != 4096 || receiveCount != 3 || receiveSize != 4096 || priority != 0)
        return kBadArgument;
    return channelBackEnd->create(*channel, wait);
}

unsigned VntCiOpen(void*, void** channel)
{
    return channelBackEnd->create(*channel, nullptr);
}

unsigned long VntCiSend(void* channel, void* packet, unsigned long length, unsigned* status, unsigned long* wait)
{
    const unsigned outcome = wait ? kBadArgument : channelBackEnd->send(channel, {static_cast<char*>(packet), length});
    return finishTransfer(outcome, length, status);
}

unsigned long VntCiRecv(void* channel, void* buffer, unsigned long length, unsigned* status, unsigned long* wait)
{
    const unsigned outcome = channelBackEnd->receive(channel, static_cast<char*>(buffer), length, *wait);
    // The wait is used up, so a caller must set it before each call.
    *wait = 0;
    return finishTransfer(outcome, length, status);
}

unsigned VntCiClose(void* channel)
{
    return channelBackEnd->close(channel);
}

const char* VntCiStatusMessage(unsigned status)
{
    return status == 20 ? "Send queue full" : nullptr;
}

} // extern "C"
