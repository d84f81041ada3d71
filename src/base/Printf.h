#pragma once

#include <cstdarg>
#include <string>

namespace vex {

/// What vprintf would print in the "C" locale, of any length and with any zero bytes in it.
std::string formatArguments(const char* format, std::va_list arguments) __attribute__((format(printf, 1, 0)));

} // namespace vex
