#include "tests/machine/SmbiosTable.h"
#include "tests/machine/TestBed.h"
#include "vm/lhw/Smbios.h"

#include <thread>

using namespace testing;
using namespace vex::test;

namespace {

TEST(SmbiosThreads, GetTheSameReportAtOnce)
{
    SmbiosTable{3, 0, {SmbiosStructure(6, 0x0C).word(0x07, 0x0100), SmbiosStructure(26, 0x16)}}.install();

    std::vector<std::string> reports(4);
    std::vector<std::jthread> threads;
    for (std::string& report : reports) {
        threads.emplace_back([&report] {
            for (int round = 0; round < 20; ++round)
                report += hwxGetSmbiosInfo();
        });
    }
    threads.clear();
    EXPECT_THAT(reports, Each(AllOf(HasSubstr("DIMM"), reports.front())));
}

} // namespace
