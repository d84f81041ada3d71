#pragma once

#include <cstdint>

namespace vex::test {

/// Where the stand-in interface library passes its calls on to, once its variable `healthBackEnd` points to one.
class HealthBackEnd {
public:
    virtual int open(const char* path, unsigned long flags) = 0;
    virtual int ioctl(unsigned long handle, unsigned long code, std::uint8_t* block) = 0;
    virtual int close(unsigned long handle) = 0;

protected:
    ~HealthBackEnd() = default;
};

} // namespace vex::test
