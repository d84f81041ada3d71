#pragma once

#include <ctime>

namespace vex {

/// Any thread may ask.
std::tm localTimeNow();

} // namespace vex
