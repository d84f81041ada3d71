#include "bench/Ratios.h"

#include "tests/machine/SimulatedMachine.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <vector>

namespace vex::bench {
namespace {

struct Row {
    std::string label;
    std::function<double()> measure;
    double bound;
};

std::vector<Row>& rows()
{
    static std::vector<Row> all;
    return all;
}

std::map<std::string, double> bestSeconds;

double secondsOf(const std::string& name)
{
    const auto found = bestSeconds.find(name);
    return found == bestSeconds.end() ? NAN : found->second;
}

// Keeps the best repetition of each benchmark: whatever else the machine does can only make one slower.
class BestTimes : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string& arguments = run.run_name.args;
            const std::string name = run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
            bestSeconds[name] = std::fmin(secondsOf(name), run.real_accumulated_time / run.iterations);
        }
    }
};

// Answers whether every ratio could be measured. One beyond its bound is news, not a failure.
bool printTable()
{
    for (const auto& [name, seconds] : bestSeconds)
        std::printf("  %-68s %12.3f us\n", name.c_str(), seconds * 1e6);

    bool complete = true;
    for (const Row& row : rows()) {
        const double ratio = row.measure();
        const char* remark = std::isnan(ratio) ? "  NOT MEASURED" : ratio > row.bound ? "  BEYOND" : "";
        std::printf("%-76s %6.2f x   at most %g%s\n", row.label.c_str(), ratio, row.bound, remark);
        complete = complete && !std::isnan(ratio);
    }
    return complete;
}

} // namespace

Ratio::Ratio(const std::string& label, const std::string& measured, const std::string& reference, double bound)
    : Ratio(
          label, [=] { return secondsOf(measured) / secondsOf(reference); }, bound)
{}

Ratio::Ratio(const std::string& label, std::function<double()> measure, double bound)
{
    rows().push_back({label, std::move(measure), bound});
}

} // namespace vex::bench

int main(int argc, char** argv)
{
    // Memory given back to the kernel after each round comes back as page faults, which drown the comparison.
    mallopt(M_TRIM_THRESHOLD, -1);
    mallopt(M_MMAP_MAX, 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const vex::test::SimulatedMachine machine;
    vex::bench::BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return vex::bench::printTable() ? 0 : 1;
}
