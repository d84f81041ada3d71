#pragma once

namespace vex {

/// Writes the exception that is being handled to the debug output, after `context`. Call it only in a catch block.
void logCurrentException(const char* context);

} // namespace vex
