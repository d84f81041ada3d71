// The stand-in for the health interface library. The driver behind it lives in the test program.
#include "tests/machine/health/InterfaceLibrary.h"

extern "C" {

vex::test::HealthBackEnd* healthBackEnd = nullptr;

int zqOpenRequest(unsigned char* path, unsigned long flags)
{
    return healthBackEnd->open(reinterpret_cast<const char*>(path), flags);
}

int zqIoctlRequest(unsigned long handle, unsigned long code, void* buffer)
{
    return healthBackEnd->ioctl(handle, code, static_cast<std::uint8_t*>(buffer));
}

#ifndef WITHOUT_CLOSE
int zqCloseRequest(unsigned long handle)
{
    return healthBackEnd->close(handle);
}
#endif
}
