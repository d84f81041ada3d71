#include "support/DynamicLibrary.h"

#include <dlfcn.h>

void* OpenDynamicLib(char* name)
{
    // dlopen would answer a null name with the program itself.
    return name ? dlopen(name, RTLD_NOW | RTLD_LOCAL) : DLIB_NONE;
}

void* GetFnAddress(void* library, char* name)
{
    // dlsym would take a null handle for "search everything".
    return library != DLIB_NONE && name ? dlsym(library, name) : nullptr;
}
