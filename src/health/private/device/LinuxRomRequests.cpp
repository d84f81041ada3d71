// The translation of requests for ROM variables.
#include "health/OsDevice.h"

#include "base/ByteView.h"
#include "base/FileDescriptor.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "health/private/LocalTime.h"
#include "health/private/device/DriverBlocks.h"

#include <algorithm>

using namespace vex;
using namespace vex::driver;

namespace {

using Ev = _DRIVER_REQUEST::Ev;

constexpr int kMaxValueSize = sizeof(VariableBlock::data);
constexpr std::size_t kMaxNoteLength = 255;

std::string nameIn(const _DRIVER_REQUEST& request)
{
    return std::string(ByteView(request.data.EvRequest.name, sizeof(Ev::name)).text(0));
}

VariableBlock blockFor(const std::string& name, int dataLength)
{
    VariableBlock block{};
    std::ranges::copy(name, block.name);
    block.DataLength = dataLength;
    return block;
}

void noteShortRead(const std::string& name, int actualSize, int requestedSize)
{
    const std::tm now = localTimeNow();
    char time[26] = {};
    asctime_r(&now, time);
    const std::string note = strprintf("The EV name = %s, Actual Size = %d, Requested Size = %d at: %s\n", name.c_str(),
                                       actualSize, requestedSize, time);
    appendToFile("EVactualsize.txt", note.substr(0, kMaxNoteLength));
}

} // namespace

bool LinuxOsDevice::submitEvRequest(_DRIVER_REQUEST* request, int* actualSize)
{
    dbgprintf("In submitEvRequest() \n");
    const Ev& variable = request->data.EvRequest;
    if (!variable.BufferSize) {
        dbgprintf("request->data.EvRequest.BufferSize is NULL, return false status\n");
        return false;
    }

    const int requestedSize = *variable.BufferSize;
    dbgprintf("requestedsize=%d\n", requestedSize);
    switch (variable.operation) {
    case Ev::Get:
        return requestedSize >= 0 && getVariable(request, requestedSize, actualSize);
    case Ev::Set:
        return requestedSize >= 0 && requestedSize <= kMaxValueSize && setVariable(request, requestedSize);
    }
    dbgprintf("Unknown request type \n");
    return false;
}

bool LinuxOsDevice::getVariable(_DRIVER_REQUEST* request, int requestedSize, int* actualSize)
{
    dbgprintf("In GetEV request\n");
    const std::string name = nameIn(*request);
    VariableBlock block = blockFor(name, kMaxValueSize);

    dbgprintf("Before the ioctl() call getting %s EV content, datalength = %d\n", name.c_str(), block.DataLength);
    const bool succeeded = callDriver(kGetVariable, &block) == 0;
    dbgprintf("After the ioctl() call datalength = %d\n", block.DataLength);
    if (!actualSize) {
        dbgprintf("actualSize is NULL, return false status\n");
        return false;
    }
    if (!succeeded) {
        dbgprintf("Get EV Ioctl failed\n");
        return false;
    }

    // The request is as long as its caller made it, which may be longer than its declaration.
    char* value = reinterpret_cast<char*>(request) + offsetof(_DRIVER_REQUEST, data.EvRequest.value);
    std::fill(std::copy_n(block.data, std::min(requestedSize, kMaxValueSize), value), value + requestedSize, '\0');

    *actualSize = block.DataLength;
    dbgprintf("*actualSize = %d , requestedsize=%d\n", *actualSize, requestedSize);
    if (*actualSize > requestedSize)
        noteShortRead(name, *actualSize, requestedSize);
    return true;
}

bool LinuxOsDevice::setVariable(const _DRIVER_REQUEST* request, int requestedSize)
{
    dbgprintf("In SetEV() request \n");
    const std::string name = nameIn(*request);
    VariableBlock block = blockFor(name, requestedSize);
    std::copy_n(request->data.EvRequest.value, requestedSize, block.data);

    dbgprintf("Setting %s EV content, evBuffer->DataLength=%d\n", name.c_str(), block.DataLength);
    const bool succeeded = callDriver(kSetVariable, &block) == 0;
    dbgprintf(succeeded ? "Set EV ioctl passed \n" : "Set EV Ioctl failed\n");
    return succeeded;
}
