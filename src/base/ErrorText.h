#pragma once

#include "base/ClassicLocale.h"

#include <cstring>
#include <string>

namespace vex {

/// The system's text for an error number, untranslated.
inline std::string errorText(int error)
{
    const ClassicLocale classic;
    return std::strerror(error);
}

} // namespace vex
