#include "controllers/private/system/ExceptionLog.h"

#include "core/DebugOutput.h"

#include <exception>

namespace vex {

void logCurrentException(const char* context, const char* end)
{
    try {
        throw;
    } catch (const std::exception& error) {
        dbgprintf("%s %s%s", context, error.what(), end);
    } catch (...) {
        dbgprintf("%s unknown exception%s", context, end);
    }
}

} // namespace vex
