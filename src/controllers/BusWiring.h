#pragma once

#include <array>
#include <string>

namespace vex {

/// How the I2C buses hang on the management ASIC, from the attributes of a device description.
///
/// Numbers there are upper-case hexadecimal of a fixed width. Any other character counts as 0, and a short text is
/// filled on the right: "5c" and "5" both give 0x50.
struct BusWiring {
    std::string pciId;                        ///< `pciid`
    unsigned char selectRegister = 0;         ///< `register`: the port that selects a bus, counted from the I/O base
    unsigned char busNumber = 0;              ///< `bus`. No transfer uses it: the bus comes with each call.
    std::array<unsigned char, 8> busSelect{}; ///< `bus0` to `bus7`: the bits that select each bus
    bool noSlave = false;                     ///< `slave` is "no"
    bool noIsolate = false;                   ///< `isolate` is "no"
    unsigned char method = 0;                 ///< `method`: 1 for "SCAN CHAIN"; each controller has its other codes
    unsigned char keepMask = 0;               ///< The bits of the select register that belong to no bus
};

} // namespace vex
