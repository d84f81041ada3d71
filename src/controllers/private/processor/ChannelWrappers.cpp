// The entry points of the channel-interface library as clients reach them: plainly, and through TroverInterface.
#include "controllers/TroverInterface.h"
#include "controllers/private/processor/ChannelLibrary.h"

using namespace vex;

_VNTCISTATUS VntCiInitialize(void* controlBlock)
{
    return controllerLibrary.initialize(controlBlock);
}

_VNTCISTATUS VntCiCreate(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount, unsigned long sendSize,
                         unsigned long receiveCount, unsigned long receiveSize, _VNTCIPRIORITY priority,
                         unsigned long* wait)
{
    return controllerLibrary.create(controlBlock, handle, sendCount, sendSize, receiveCount, receiveSize, priority,
                                    wait);
}

_VNTCISTATUS VntCiOpen(_VNTCICCB* controlBlock, void** handle)
{
    return controllerLibrary.open(controlBlock, handle);
}

unsigned long VntCiSend(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status, unsigned long* wait)
{
    return controllerLibrary.send(handle, packet, length, status, wait);
}

unsigned long VntCiRecv(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status, unsigned long* wait)
{
    return controllerLibrary.receive(handle, buffer, capacity, status, wait);
}

_VNTCISTATUS VntCiClose(void* handle)
{
    return controllerLibrary.close(handle);
}

bool TroverInterface::LoadVntciLib()
{
    return interfaceLibrary.load();
}

_VNTCISTATUS TroverInterface::VntCiInitialize(void* controlBlock)
{
    return interfaceLibrary.initialize(controlBlock);
}

_VNTCISTATUS TroverInterface::VntCiCreate(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount,
                                          unsigned long sendSize, unsigned long receiveCount, unsigned long receiveSize,
                                          _VNTCIPRIORITY priority, unsigned long* wait)
{
    return interfaceLibrary.create(controlBlock, handle, sendCount, sendSize, receiveCount, receiveSize, priority,
                                   wait);
}

_VNTCISTATUS TroverInterface::VntCiOpen(_VNTCICCB* controlBlock, void** handle)
{
    return interfaceLibrary.open(controlBlock, handle);
}

unsigned long TroverInterface::VntCiSend(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status,
                                         unsigned long* wait)
{
    return interfaceLibrary.send(handle, packet, length, status, wait);
}

unsigned long TroverInterface::VntCiRecv(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status,
                                         unsigned long* wait)
{
    return interfaceLibrary.receive(handle, buffer, capacity, status, wait);
}

_VNTCISTATUS TroverInterface::VntCiClose(void* handle)
{
    return interfaceLibrary.close(handle);
}

const char* TroverInterface::VntCiStatusMessage(_VNTCISTATUS status)
{
    const auto entry = interfaceLibrary.find<decltype(VntCiStatusMessage)>("VntCiStatusMessage");
    return entry ? entry(status) : nullptr;
}

void TroverInterface::VntCiPrintBuffer(void* buffer, unsigned long length)
{
    if (const auto entry = interfaceLibrary.find<decltype(VntCiPrintBuffer)>("VntCiPrintBuffer"))
        entry(buffer, length);
}

std::string TroverInterface::GetStatusMessage(_VNTCISTATUS status)
{
    const char* message = VntCiStatusMessage(status);
    return message ? message : "";
}
