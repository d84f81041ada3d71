// Loading of libraries that may or may not be installed.
#pragma once

#include "support/Export.h"

/// The handle of a library that is not loaded.
inline constexpr void* DLIB_NONE = nullptr;

/// Loads a library as dlopen finds it and keeps it loaded. Answers DLIB_NONE when it does not load.
VEX_EXPORT void* OpenDynamicLib(char* name);

/// The entry point of that name, or null when there is none or the library is DLIB_NONE.
VEX_EXPORT void* GetFnAddress(void* library, char* name);
