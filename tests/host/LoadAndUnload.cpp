// load_and_unload LIBRARY loads the library and sees it go again, three times over. It uses only the C library, so
// that the C++ one comes with ours and may bind to it, which would hold it in the process.
#include "tests/host/Heap.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

void require(bool condition, const char* complaint)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", complaint);
        std::exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char** argv)
{
    require(argc == 2, "usage: load_and_unload LIBRARY");
    for (int round = 0; round < 3; ++round) {
        void* const library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
        require(library, library ? "" : dlerror());
        void* const function = dlsym(library, "CopyPhysicalMemory");
        void* const supportFunction = dlsym(library, "_Z8lockfilei");
        require(function && supportFunction, "a function is missing");
        vex::test::holdClassRegistry(library);

        dlclose(library);
        Dl_info place;
        require(!dladdr(function, &place), "the library is still loaded");
        require(!dladdr(supportFunction, &place), "its support library is still loaded");
    }
}
