#pragma once

#include "tests/machine/SimulatedMachine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vex::test {

/// The one machine on which all inputs of a fuzzer run.
inline SimulatedMachine& fuzzMachine()
{
    static SimulatedMachine machine;
    return machine;
}

/// Makes a finding of the input when a promise of the library does not hold.
inline void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

} // namespace vex::test
