#pragma once

#include "controllers/ChannelInterface.h"

#include <atomic>
#include <cstddef>
#include <optional>

namespace vex {

/// One handle of the channel-interface library, which is loaded when it is first needed and found.
class ChannelLibrary {
public:
    struct Received {
        _VNTCISTATUS status;
        /// Never more than the buffer holds, whatever the library claims.
        std::size_t length;
    };

    bool load();

    /// The entry point of that name, or null.
    template <typename Function>
    Function* find(const char* name)
    {
        Function* function = nullptr;
        return load() && TGetFnAddress(m_handle.load(), function, name) ? function : nullptr;
    }

    // The entry points as they are.

    _VNTCISTATUS initialize(void* controlBlock = nullptr);
    _VNTCISTATUS create(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount, unsigned long sendSize,
                        unsigned long receiveCount, unsigned long receiveSize, _VNTCIPRIORITY priority,
                        unsigned long* wait);
    _VNTCISTATUS open(_VNTCICCB* controlBlock, void** handle);
    unsigned long send(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status, unsigned long* wait);
    unsigned long receive(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status,
                          unsigned long* wait);
    _VNTCISTATUS close(void* handle);

    // The entry points as the exchanges use them. A channel is null while it is not open: nothing is then handed to
    // the library, and the call fails.

    /// A failure leaves `channel` alone.
    _VNTCISTATUS createChannel(void*& channel, std::optional<unsigned long> wait);
    _VNTCISTATUS sendPacket(void* channel, void* packet, std::size_t length);
    Received receivePacket(void* channel, void* buffer, std::size_t capacity, unsigned long wait);
    _VNTCISTATUS closeChannel(void*& channel);

private:
    std::atomic<void*> m_handle = DLIB_NONE;
};

/// The handle of the plain VntCi functions and TroverController, and that of TroverInterface.
extern constinit ChannelLibrary controllerLibrary;
extern constinit ChannelLibrary interfaceLibrary;

} // namespace vex
