// The channel-interface library "libvntci64.so", through which the management processor is reached. It comes with the
// processor's driver, not with this library.
//
// Each function here calls the entry point of its name. The first call that finds the library loads it for the rest
// of the process. Without the library or the entry point, a function with a status answers VNTCI_FAILURE, and the two
// transfers answer 0 bytes and leave their status alone.
#pragma once

#include "support/DynamicLibrary.h"
#include "support/Export.h"

#include <string>

/// Every other value is a failure too.
enum _VNTCISTATUS : unsigned int {
    VNTCI_SUCCESS = 0,
    VNTCI_FAILURE = 1,
    VNTCI_SEND_QUEUE_FULL = 20,
    VNTCI_RECEIVE_QUEUE_EMPTY = 21,
};

enum _VNTCIPRIORITY : int { VNTCI_NORMAL_PRIORITY = 0 };

/// The library's control block. Null stands for the default one.
struct _VNTCICCB;

extern "C" {

VEX_EXPORT _VNTCISTATUS VntCiInitialize(void* controlBlock);
VEX_EXPORT _VNTCISTATUS VntCiCreate(_VNTCICCB* controlBlock, void** handle, unsigned long sendCount,
                                    unsigned long sendSize, unsigned long receiveCount, unsigned long receiveSize,
                                    _VNTCIPRIORITY priority, unsigned long* wait);
VEX_EXPORT _VNTCISTATUS VntCiOpen(_VNTCICCB* controlBlock, void** handle);
VEX_EXPORT unsigned long VntCiSend(void* handle, void* packet, unsigned long length, _VNTCISTATUS* status,
                                   unsigned long* wait);
VEX_EXPORT unsigned long VntCiRecv(void* handle, void* buffer, unsigned long capacity, _VNTCISTATUS* status,
                                   unsigned long* wait);
VEX_EXPORT _VNTCISTATUS VntCiClose(void* handle);

} // extern "C"

/// Stores the entry point as a pointer of type F, and answers whether there is one.
template <typename F>
bool TGetFnAddress(void* library, F& function, std::string name)
{
    function = reinterpret_cast<F>(GetFnAddress(library, name.data()));
    return function != nullptr;
}
