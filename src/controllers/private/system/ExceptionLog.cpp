#include "controllers/private/system/ExceptionLog.h"

#include "core/DebugOutput.h"
#include "core/Errors.h"

#include <exception>

namespace vex {

void logCurrentException(const char* context)
{
    try {
        throw;
    } catch (const std::exception& error) {
        dbgprintf("%s %s\n", context, error.what());
    } catch (const VexWarning& error) {
        dbgprintf("%s %s\n", context, error.GetCaption().c_str());
    } catch (...) {
        dbgprintf("%s unknown exception\n", context);
    }
}

} // namespace vex
