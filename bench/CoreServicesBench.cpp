/*
 * Times two services: the look-up of a translated text, and the comparison of two XML trees. The
 * first is set against a hash map that holds the same pairs and is read in the same order, the
 * second against itself with a tenth of the siblings. The table at the end finds each time by the
 * printed name of its benchmark, so a renamed function or a changed argument must be changed there
 * too.
 */
#include "bench/Ratios.h"
#include "core/Translation.h"
#include "core/XmlComparison.h"

#include <unordered_map>

namespace vex::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

constexpr int kCatalogSize = 3000;

std::vector<std::string> captions()
{
    std::vector<std::string> texts;
    for (int i = 0; i < kCatalogSize; ++i)
        texts.push_back("Memory Device Field " + std::to_string(i));
    return texts;
}

std::string translationOf(const std::string& caption)
{
    return "Deutsch: " + caption;
}

void translate(State& state)
{
    const std::vector<std::string> texts = captions();
    std::string catalog = "<catalog>";
    for (const std::string& text : texts)
        catalog += "<entry><key>" + text + "</key><value>" + translationOf(text) + "</value></entry>";
    // The name on disk joins the catalog name and the language that are passed below.
    XmlObject(catalog + "</catalog>").SaveToFile("bench.de.xml");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("bench");
    // The last entry proves that the whole file was read. Without it, the loop would time failed
    // look-ups.
    if (Translate(texts.back()) != translationOf(texts.back()))
        state.SkipWithError("the catalog was not loaded");

    for (auto _ : state) {
        for (const std::string& text : texts)
            DoNotOptimize(Translate(text));
    }
}
BENCHMARK(translate);

void lookUpAndCopy(State& state)
{
    const std::vector<std::string> texts = captions();
    std::unordered_map<std::string, std::string> catalog;
    for (const std::string& text : texts)
        catalog.emplace(text, translationOf(text));

    for (auto _ : state) {
        for (const std::string& text : texts)
            DoNotOptimize(std::string(catalog.at(text)));
    }
}
BENCHMARK(lookUpAndCopy);

// With `differ`, the second tree has the opposite order, and every tenth child changed.
void compare(State& state, bool differ)
{
    const int siblings = static_cast<int>(state.range(0));
    XmlObject before, after;
    for (int i = 0; i < siblings; ++i) {
        // With 2,000 siblings, round 0 adds field1999 with the value -1 to the second tree, and
        // round 1 adds field1998 with its true value 1998.
        const int other = differ ? siblings - 1 - i : i;
        before.AddProperty("field" + std::to_string(i), "Field", i);
        after.AddProperty("field" + std::to_string(other), "Field", differ && i % 10 == 0 ? -1 : other);
    }

    // They outlive the loop, so that freeing the last pair is not timed either.
    XmlObject first, second;
    for (auto _ : state) {
        state.PauseTiming();
        // Freed before the copies are made, or each round would lie in the holes that the rounds before it left.
        first.Clear();
        second.Clear();
        first = before;
        second = after;
        state.ResumeTiming();
        DoNotOptimize(CompareObjects(first, second));
    }
}
BENCHMARK_CAPTURE(compare, equal, false)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(compare, different, true)->Arg(2000)->Arg(20000);

// Ten times the input may take 15 times as long: linear work gives about 10, quadratic work about
// 100.
const Ratio kRatios[] = {
    {"Translate, against one hash look-up and one copy", "translate", "lookUpAndCopy", 1.5},
    {"CompareObjects: 20,000 equal siblings, against 2,000", "compare/equal/20000", "compare/equal/2000", 15},
    {"CompareObjects: 20,000 reordered siblings, against 2,000", "compare/different/20000", "compare/different/2000",
     15},
};

} // namespace
} // namespace vex::bench
