#pragma once

#include "core/XmlObject.h"

#include <array>
#include <string>
#include <string_view>

namespace vex::smbios {

/// Hands structures to the decoders of their types. One serves a whole table, because making the 256 strings that a
/// decoder is given costs as much as decoding a small structure.
class Dispatcher {
public:
    /// As PrintSmbiosStruct.
    unsigned char* decodeNext(unsigned char* structure, unsigned char* end, XmlObject& report);

private:
    void takeStrings(std::string_view area);
    void decode(unsigned char* structure, std::string_view stringArea, XmlObject& report);

    /// One entry for every value that a string number can have. Entry 0 and those from m_nextNumber on are empty.
    std::array<std::string, 256> m_strings;
    std::size_t m_nextNumber = 1;
};

} // namespace vex::smbios
