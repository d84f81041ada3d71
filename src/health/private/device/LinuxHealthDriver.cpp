#include "health/OsDevice.h"

#include "core/DebugOutput.h"

#include <atomic>
#include <dlfcn.h>

namespace {

constexpr const char* kLibrary = "libzqmgtintrfc64.so.2";
constexpr const char* kOutdatedLibrary = "libzqmgtintrfc.so.1";

std::atomic<bool> onlyOutdatedLibrary = false;

template <typename Function>
void* lookUp(void* library, const char* name, Function*& entry)
{
    void* address = dlsym(library, name);
    entry = reinterpret_cast<Function*>(address);
    return address;
}

void lookForOutdatedLibrary()
{
    if (void* library = dlopen(kOutdatedLibrary, RTLD_LAZY)) {
        dbgprintf("LinuxHealthDriver constructor: old health driver found\n");
        SetHealthDriverWrongVersion(true);
        dlclose(library);
    }
}

} // namespace

LinuxHealthDriver::LinuxHealthDriver()
{
    dbgprintf("constructor of LinuxHealthDriver about to open %s\n", kLibrary);
    m_library = dlopen(kLibrary, RTLD_LAZY);
    if (!m_library) {
        dbgprintf("LinuxHealthDriver constructor: unable to open libzqmgtintrfc.so.2\n");
        lookForOutdatedLibrary();
        return;
    }

    void* open = lookUp(m_library, "zqOpenRequest", m_open);
    void* ioctl = lookUp(m_library, "zqIoctlRequest", m_ioctl);
    void* close = lookUp(m_library, "zqCloseRequest", m_close);
    dbgprintf("LinuxHealthDriver constructor: dlopen passed, zqmgtOpen=%p  zqmgtIoctl=%p zqmgtClose=%p\n", open, ioctl,
              close);
    m_ready = open && ioctl && close;
}

LinuxHealthDriver::~LinuxHealthDriver()
{
    if (m_library)
        dlclose(m_library);
}

int LinuxHealthDriver::Open(unsigned char* path, unsigned long flags)
{
    return m_ready ? m_open(path, flags) : -1;
}

int LinuxHealthDriver::Ioctl(unsigned long handle, unsigned long code, void* buffer)
{
    return m_ready ? m_ioctl(handle, code, buffer) : -1;
}

int LinuxHealthDriver::Close(unsigned long handle)
{
    if (!m_ready)
        return -1;
    m_close(handle);
    return 0;
}

bool hwxIsHealthDriverWrongVersion()
{
    return onlyOutdatedLibrary;
}

void SetHealthDriverWrongVersion(bool wrong)
{
    onlyOutdatedLibrary = wrong;
}

void clearAllRegs(all_reg_t* registers)
{
    *registers = {};
}
