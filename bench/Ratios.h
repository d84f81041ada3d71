// Times say little from one machine to the next, so each benchmark program ends by printing ratios: against a peer, or
// against a smaller input, measured in the same run. All of it runs on one simulated machine.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace vex::bench {

/// A static object of this type adds one line to the table, with the bound that the ratio is to stay within.
struct Ratio {
    /// The best time of one benchmark over that of another, each named as in the output, like "parse/1000".
    Ratio(const std::string& label, const std::string& measured, const std::string& reference, double bound);

    /// A ratio of something other than times.
    Ratio(const std::string& label, std::function<double()> measure, double bound);
};

} // namespace vex::bench
