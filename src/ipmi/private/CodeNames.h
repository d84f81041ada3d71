// The names of the IPMI standard's codes, untranslated. A code that has none answers null.
#pragma once

#include <cstdint>

namespace vex::ipmi {

const char* sensorTypeName(std::uint8_t code);
const char* entityName(std::uint8_t code);
const char* unitName(std::uint8_t code);

} // namespace vex::ipmi
