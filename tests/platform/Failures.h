#pragma once

#include "core/Errors.h"
#include "tests/machine/TestBed.h"

namespace vex::test {

/// "message: detail" of the VexError that the action throws.
inline std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VexError& error) {
        return error.GetCaption() + ": " + error.MakeXmlObject().GetContent();
    }
    return "nothing was thrown";
}

inline std::string standardErrorOf(const std::function<void()>& action)
{
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

} // namespace vex::test
