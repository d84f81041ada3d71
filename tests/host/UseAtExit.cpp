// use_at_exit LIBRARY asks to be called at its exit before it loads the library, so that the library's static objects
// are gone by then. The registered classes and the data repository must still be there.
#include "core/DataRepository.h"
#include "core/Persistent.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

constexpr char kFindClassRegistration[] =
    "_ZN23PersistentClassRegistry21FindClassRegistrationERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE";
constexpr char kGetDataRepository[] = "_Z17getDataRepositoryv";

void* library = nullptr;
int keptObject = 0;

template <typename Function>
Function* find(const char* name)
{
    auto* const function = reinterpret_cast<Function*>(dlsym(library, name));
    if (!function) {
        std::fprintf(stderr, "%s is missing\n", name);
        std::_Exit(EXIT_FAILURE);
    }
    return function;
}

DataRepository* repository()
{
    return find<DataRepository*()>(kGetDataRepository)();
}

void useTheLibraryAtExit()
{
    const ClassRegistration* const registration =
        find<const ClassRegistration*(const std::string&)>(kFindClassRegistration)("XmlObject");
    if (!registration || registration->className != "XmlObject") {
        std::fputs("the class registry is gone\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (repository()->lookupEntry("keptObject") != &keptObject) {
        std::fputs("the data repository is gone\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::atexit(useTheLibraryAtExit) != 0)
        return EXIT_FAILURE;
    library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return EXIT_FAILURE;
    }
    repository()->addEntry("keptObject", &keptObject);
}
