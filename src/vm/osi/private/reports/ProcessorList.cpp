#include "vm/osi/private/reports/ProcessorList.h"

#include "base/Ascii.h"
#include "base/Split.h"
#include "vm/osi/private/text/LineScanner.h"

#include <set>

namespace vex::osi {
namespace {

constexpr std::size_t kMaxLineLength = 255;

} // namespace

int countPackages(std::string_view processorList)
{
    int count = 0;
    std::set<int> packages;
    for (const std::string_view line : splitLines(processorList, kMaxLineLength)) {
        std::string_view key, value;
        if (!LineScanner(line).word(key).skipWord().expect(" : ").rest(value) &&
            !LineScanner(line).word(key).expect(" : ").rest(value))
            continue;

        // Each processor counts until it turns out to share its package with an earlier one.
        if (ascii::equalsIgnoringCase(key, "processor")) {
            ++count;
        } else if (ascii::equalsIgnoringCase(key, "physical")) {
            int id = 0;
            LineScanner(value).decimal(id);
            if (id >= 0 && !packages.insert(id).second)
                --count;
        }
    }
    return std::max(count, 0);
}

} // namespace vex::osi
