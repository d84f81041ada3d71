#include "core/DebugOutput.h"

#include "base/Ascii.h"
#include "core/Strings.h"
#include "machine/Machine.h"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <memory>
#include <unistd.h>

using namespace vex;

namespace {

constexpr int kMaxFrames = 40;

template <typename T>
using Malloced = std::unique_ptr<T, decltype(&std::free)>;

std::string demangle(const char* symbol)
{
    if (!symbol)
        return {};
    const Malloced<char> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : symbol;
}

// "file:line", or the empty text when that is not known.
std::string sourceLocation(const link_map& module, const void* address)
{
    // The loader has no name for the program itself, and argv[0] is whatever its starter chose.
    const std::string file = *module.l_name ? module.l_name : strprintf("/proc/%d/exe", getpid());
    const std::string offset = strprintf("0x%lx", reinterpret_cast<std::uintptr_t>(address) - module.l_addr);

    const auto result = machine::runProgram({"addr2line", "-e", file, offset});
    const std::string location(result ? ascii::trim(result->output) : "");
    return location == "??:0" ? "" : location;
}

void PrintBacktraceLine(int frame, const char* line, const void* address)
{
    Dl_info symbol{};
    link_map* module = nullptr;
    if (!dladdr1(address, &symbol, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) || !module) {
        dbgprintf("bt %02d: %s\n", frame, line);
        return;
    }

    const std::string name = demangle(symbol.dli_sname);
    const std::string location = sourceLocation(*module, address);
    if (location.empty())
        dbgprintf("bt %02d: %s [%s]\n", frame, line, name.c_str());
    else
        dbgprintf("bt %02d: %s [%s] [%s]\n", frame, line, name.c_str(), location.c_str());
}

} // namespace

void dbgprinttrace()
{
    if (!DebugOutputEnabled())
        return;

    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    const Malloced<char*> lines(backtrace_symbols(addresses, count), std::free);

    dbgprintf("=== backtrace begin===\n");
    for (int frame = 0; lines && frame < count; ++frame)
        PrintBacktraceLine(frame, lines.get()[frame], addresses[frame]);
    dbgprintf("=== backtrace end===\n");
}
