#pragma once

namespace vex {

/// Writes the exception that is being handled to the debug output: `context`, a blank, the message of a
/// std::exception or "unknown exception" for one of another kind, and then `end`. Call it only in a catch block.
void logCurrentException(const char* context, const char* end = "\n");

} // namespace vex
