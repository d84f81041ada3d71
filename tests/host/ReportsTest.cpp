#include "tests/host/Reports.h"
#include "tests/host/EquippedServer.h"
#include "tests/host/Heap.h"
#include "tests/machine/TestBed.h"

#include <clocale>
#include <locale>
#include <sstream>

namespace vex::test {
namespace {

// Without this the tests below could pass on reports that have nothing to tell.
void expectEveryReportFilled(const Answers& answers)
{
    const Answers samples = {
        {"cmos", "10 11 12 13"},
        {"events", R"(value="12345")"},
        {"memory", R"(value="16843009")"},
        {"apic", "Full Table"},
        {"asr", R"(value="3600")"},
        {"smbios", "1.2"},
        {"pci", "Alder"},
        {"friendly names", "Link"},
        {"sensors", R"(reading="45.00")"},
        {"sel", "PS 1"},
        {"filtered sel", "CPU 1"},
        {"identity", "7A4"},
        {"default devices", "Backplane"},
        {"devices", "Riser"},
        {"scan chain", R"(caption="Bit 0" value="1")"},
        {"scan chain by PCI", "bit7"},
        {"switches", R"(caption="Override" value="OFF")"},
        {"summary", "03/14/30"},
        {"os", "0.25"},
        {"resources", R"(value="1011")"},
        {"usb", "osUSBResources"},
    };
    for (const auto& [name, text] : answers)
        EXPECT_THAT(text, testing::HasSubstr(samples.at(name))) << name;
}

TEST(EveryReport, LeavesMemoryAndDescriptorsAsTheyWere)
{
    RUN_IN_OWN_PROCESS();
    EquippedServer server;
    expectEveryReportFilled(callEveryReport());

    // Every other round is answered from the stored reports.
    const auto callRounds = [&](std::size_t rounds) {
        for (std::size_t round = 0; round < rounds; ++round) {
            if (round % 2 == 0)
                server.removeCaches();
            callEveryReport();
            server.forgetRequests();
        }
    };
    callRounds(2);

    const std::size_t descriptors = openDescriptorCount();
    const std::size_t bytes = heapBytesInUse();
    callRounds(12);
    EXPECT_LE(heapBytesInUse(), bytes + kHeapSlack);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

// Turkish has a decimal comma, dots between thousands, and an "I" that is not the capital of "i".
void becomeTurkish()
{
    const ScopedVariable path("LOCPATH", VEX_LOCALE_DIRECTORY);
    ASSERT_TRUE(std::setlocale(LC_ALL, "tr_TR"));
    // The C library loses its copy of LOCPATH.
    excuseLeaksOf([] { std::locale::global(std::locale("tr_TR")); });

    char printed[8];
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    ASSERT_STREQ(printed, "2,5");
    ASSERT_EQ((std::ostringstream() << 1234.5).str(), "1.234,5");
    ASSERT_NE(std::tolower('I'), 'i');
}

// Some reports are built only once, so the ones to compare with come from another process.
void saveReportsOfAChild()
{
    const auto saveAndExit = [] {
        for (const auto& [name, text] : callEveryReport())
            SimulatedMachine::current().writeFile("/expected/" + name, text);
        std::_Exit(0);
    };
    ASSERT_EXIT(saveAndExit(), testing::ExitedWithCode(0), "");
}

TEST(EveryReport, ReadsTheSameInTheHostsLocale)
{
    RUN_IN_OWN_PROCESS();
    EquippedServer server;
    ASSERT_NO_FATAL_FAILURE(saveReportsOfAChild());
    server.removeCaches();

    ASSERT_NO_FATAL_FAILURE(becomeTurkish());
    const Answers answers = callEveryReport();
    expectEveryReportFilled(answers);
    for (const auto& [name, text] : answers)
        EXPECT_EQ(text, theMachine().readFile("/expected/" + name)) << name;

    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the host must keep its locale";
    EXPECT_EQ(std::locale().name(), "tr_TR");
}

} // namespace
} // namespace vex::test
