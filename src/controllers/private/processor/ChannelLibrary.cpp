#include "controllers/private/processor/ChannelLibrary.h"

#include "controllers/SmifPackets.h"
#include "core/DebugOutput.h"

#include <algorithm>
#include <utility>

namespace vex {
namespace {

constexpr unsigned long kQueueDepth = 3;

} // namespace

constinit ChannelLibrary controllerLibrary;
constinit ChannelLibrary interfaceLibrary;

bool ChannelLibrary::load()
{
    if (m_handle == DLIB_NONE) {
        // The host program may supply a loader of its own, and that may throw.
        try {
            char name[] = "libvntci64.so";
            m_handle = OpenDynamicLib(name);
        } catch (...) {
            return false;
        }
    }
    return m_handle != DLIB_NONE;
}

_VNTCISTATUS ChannelLibrary::initialize(void* controlBlock)
{
    const auto entry = find<decltype(VntCiInitialize)>("VntCiInitialize");
    const _VNTCISTATUS status = entry ? entry(controlBlock) : VNTCI_FAILURE;
    if (status != VNTCI_SUCCESS)
        dbgprintf("VntCiInitialize failed with status %u\n", status);
    return status;
}

_VNTCISTATUS ChannelLibrary::create(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount,
                                    unsigned long sendSize, unsigned long receiveCount, unsigned long receiveSize,
                                    _VNTCIPRIORITY priority, unsigned long* wait)
{
    const auto entry = find<decltype(VntCiCreate)>("VntCiCreate");
    return entry ? entry(controlBlock, handle, sendCount, sendSize, receiveCount, receiveSize, priority, wait)
                 : VNTCI_FAILURE;
}

_VNTCISTATUS ChannelLibrary::open(_VNTCICCB* controlBlock, void** handle)
{
    const auto entry = find<decltype(VntCiOpen)>("VntCiOpen");
    return entry ? entry(controlBlock, handle) : VNTCI_FAILURE;
}

unsigned long ChannelLibrary::send(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status,
                                   unsigned long* wait)
{
    const auto entry = find<decltype(VntCiSend)>("VntCiSend");
    return entry ? entry(handle, packet, length, status, wait) : 0;
}

unsigned long ChannelLibrary::receive(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status,
                                      unsigned long* wait)
{
    const auto entry = find<decltype(VntCiRecv)>("VntCiRecv");
    return entry ? entry(handle, buffer, capacity, status, wait) : 0;
}

_VNTCISTATUS ChannelLibrary::close(void* handle)
{
    const auto entry = find<decltype(VntCiClose)>("VntCiClose");
    return entry ? entry(handle) : VNTCI_FAILURE;
}

_VNTCISTATUS ChannelLibrary::createChannel(void*& channel, std::optional<unsigned long> wait)
{
    void* created = nullptr;
    const _VNTCISTATUS status = create(nullptr, &created, kQueueDepth, sizeof(SMIFPACKET), kQueueDepth,
                                       sizeof(SMIFPACKET), VNTCI_NORMAL_PRIORITY, wait ? &*wait : nullptr);
    if (status == VNTCI_SUCCESS)
        channel = created;
    else
        dbgprintf("VntCiCreate failed with status %u, wait time %lu\n", status, wait.value_or(0));
    return status;
}

// Only counts go to the debug output: a packet may hold a password.
_VNTCISTATUS ChannelLibrary::sendPacket(void* channel, void* packet, std::size_t length)
{
    _VNTCISTATUS status = VNTCI_FAILURE;
    const unsigned long sent = channel ? send(channel, packet, length, &status, nullptr) : 0;
    dbgprintf("VntCiSend: %lu bytes, status %u\n", sent, status);
    return status;
}

ChannelLibrary::Received ChannelLibrary::receivePacket(void* channel, void* buffer, std::size_t capacity,
                                                       unsigned long wait)
{
    _VNTCISTATUS status = VNTCI_FAILURE;
    const unsigned long received = channel ? receive(channel, buffer, capacity, &status, &wait) : 0;
    dbgprintf("VntCiRecv: %lu bytes, status %u\n", received, status);
    return {status, std::min(received, capacity)};
}

_VNTCISTATUS ChannelLibrary::closeChannel(void*& channel)
{
    return channel ? close(std::exchange(channel, nullptr)) : VNTCI_FAILURE;
}

} // namespace vex
