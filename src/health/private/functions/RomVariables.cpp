#include "health/RomVariables.h"

#include "core/DebugOutput.h"
#include "health/internal/ScopedHealthDevice.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace vex;

namespace {

using Ev = _DRIVER_REQUEST::Ev;

constexpr int kProbeLength = 16;

/// A request that goes on for as long as its value does.
class VariableRequest {
public:
    VariableRequest(Ev::Operation operation, std::string_view name, int* length)
        : m_bytes(std::max(sizeFor(*length), sizeof(_DRIVER_REQUEST))),
          m_request(*new (m_bytes.data()) _DRIVER_REQUEST{})
    {
        m_request.requestClass = _DRIVER_REQUEST::Class::RomVariable;
        Ev& variable = m_request.data.EvRequest;
        variable.operation = operation;
        variable.BufferSize = length;
        variable.requestSize = sizeFor(*length);
        name.copy(variable.name, sizeof variable.name);
    }

    _DRIVER_REQUEST& get() { return m_request; }
    char* value() { return m_bytes.data() + offsetof(_DRIVER_REQUEST, data.EvRequest.value); }

private:
    static std::size_t sizeFor(int length) { return static_cast<std::size_t>(length) + 50; }

    std::vector<char> m_bytes;
    _DRIVER_REQUEST& m_request;
};

// A name that was cut to fit could be that of another variable.
bool isValidName(const char* name)
{
    return name && std::strlen(name) <= sizeof(Ev::name);
}

bool isValidBuffer(const char* buffer, int length)
{
    return length == 0 || (length > 0 && buffer);
}

} // namespace

bool getEv(char* name, char* buffer, int* length)
{
    if (!length) {
        dbgprintf("pointer length is NULL, return false status\n");
        return false;
    }
    if (!isValidName(name) || !isValidBuffer(buffer, *length))
        return false;

    const int wanted = *length;
    int actual = wanted;
    VariableRequest request(Ev::Get, name, length);
    if (!ScopedHealthDevice(DeviceType::Rom).submit(request.get(), &actual))
        return false;

    std::copy_n(request.value(), wanted, buffer);
    *length = actual;
    return true;
}

bool setEv(char* name, char* data, int* length)
{
    if (!length || !isValidBuffer(data, *length) || *length > static_cast<int>(sizeof(Ev::value)))
        return false;

    // Only a variable that exists may be set.
    char probe[kProbeLength];
    int presentLength = kProbeLength;
    if (!getEv(name, probe, &presentLength)) {
        *length = 0;
        return false;
    }
    if (presentLength == 0 && *length == 0)
        return true;

    const ScopedHealthDevice device(DeviceType::Rom);
    if (!device) {
        *length = 0;
        return false;
    }
    const int entered = *length;
    VariableRequest request(Ev::Set, name, length);
    std::copy_n(data, entered, request.value());
    const bool succeeded = device.submit(request.get());
    *length = std::min(*length, entered);
    return succeeded;
}
