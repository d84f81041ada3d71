// The whole library as a guest in somebody else's process. See also ../host/.
#include "base/ScopeExit.h"
#include "tests/guest/Guest.h"
#include "tests/host/Reports.h"

#include <algorithm>
#include <filesystem>
#include <grp.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::test {
namespace {

using namespace testing;

// Traces a program that loads and unloads the library, and holds the system calls from the
// library's first opening onward against a short list of permitted kinds.
TEST(Loading, AsksTheKernelOnlyForWhatTheLoaderNeeds)
{
    // strace writes to standard error, hence the redirection. The string limit keeps file contents
    // out of the lines but leaves path names whole.
    const std::vector<std::string> calls =
        linesOf("strace --follow-forks --string-limit=0 -qq '" VEX_LOAD_AND_UNLOAD "' '" VEX_LIBRARY "' 2>&1");
    const auto opensTheLibrary = ContainsRegex(R"(^openat\(.*/libvexcommon\.so[.0-9]*", .* = [0-9]+$)");
    // Has to stop the test: if the library were not found, the range below would be empty and its
    // checks would pass without looking at a call.
    ASSERT_THAT(calls, Contains(opensTheLibrary).Times(3));

    const auto opensForTheLoader = ContainsRegex(R"re(^openat\(.*\.so(\.cache|\.[0-9.]+)", O_RDONLY\|O_CLOEXEC\))re");
    const auto triesALibraryDirectory = ContainsRegex(R"(^newfstatat\(AT_FDCWD, "[^"]*(/src|tls|x86|haswell))");
    // A number as the first argument is an open descriptor, which tells these calls from those
    // that look up a path.
    const auto usesWhatIsOpen = ContainsRegex(R"(^(read|pread64|newfstatat|fstat|close)\([0-9])");
    const auto staysInTheProcess = ContainsRegex(R"(^(mmap|munmap|mprotect|brk|futex|getrandom|exit_group)\()");
    // What comes before the first opening belongs to the start of the loading program itself.
    const std::vector<std::string> fromTheFirstLoad(std::ranges::find_if(calls, Matches(opensTheLibrary)), calls.end());
    for (const std::string& call : fromTheFirstLoad)
        EXPECT_THAT(call, AnyOf(opensForTheLoader, triesALibraryDirectory, usesWhatIsOpen, staysInTheProcess));

    std::vector<std::string> inTheWorkingDirectory;
    // Here the whole trace is searched. A path without a leading slash is looked up from the
    // working directory.
    std::ranges::copy_if(calls, std::back_inserter(inTheWorkingDirectory),
                         Matches(ContainsRegex(R"(^(openat|newfstatat)\(AT_FDCWD, "[^/])")));
    EXPECT_THAT(inTheWorkingDirectory, IsEmpty()) << "a library left there would be loaded";
}

// When the directory is /proc/self/fd, the iterator's own descriptor is counted as well. That adds
// the same to both counts, so only their comparison means something.
std::ptrdiff_t entriesIn(const char* directory)
{
    return std::distance(std::filesystem::directory_iterator(directory), {});
}

TEST(EveryReport, LeavesNoDescriptorMappingThreadOrChildBehind)
{
    // The first round opens what the library keeps, such as the descriptor of /dev/ipmi0 checked
    // below. Counting after it leaves the second round nothing to add.
    callEveryReport();
    const auto descriptors = entriesIn("/proc/self/fd");
    // Without these stored files the second round cannot simply read back what the first one left.
    std::filesystem::remove("pcisummary.xml");
    std::filesystem::remove("ipmisensors.xml");
    callEveryReport();

    EXPECT_EQ(entriesIn("/proc/self/fd"), descriptors);
    EXPECT_EQ(entriesIn("/proc/self/task"), 1);
    // -1 means that there is no child at all; a running child would give 0 and an ended one its
    // process number.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_THAT(outputOf("cat /proc/$PPID/maps"), AllOf(HasSubstr("libvexcommon"), Not(HasSubstr("/dev/mem"))));
    EXPECT_THAT(outputOf("ls -l /proc/$PPID/fd"), HasSubstr("/dev/ipmi0"));
    // Here "self" is ls, a descendant of this process, so the line shows which descriptors survive
    // the start of another program.
    EXPECT_THAT(outputOf("ls -l /proc/self/fd"), Not(HasSubstr("/dev/ipmi0"))) << "the host's children get none";
}

// Gives up root for good, which is possible because the test has a process to itself. The groups
// have to go first: after setuid() the process may no longer change them.
void becomeNobody()
{
    constexpr unsigned kNobody = 65534;
    ASSERT_EQ(setgroups(0, nullptr), 0);
    ASSERT_EQ(setgid(kNobody), 0);
    ASSERT_EQ(setuid(kNobody), 0);
}

Answers answersForNobodyInADirectoryOfMode(unsigned mode)
{
    // Has to happen while still root. The directory was made for its owner alone, so without this
    // the unprivileged user could not even enter it.
    std::filesystem::permissions(".", static_cast<std::filesystem::perms>(mode));
    becomeNobody();
    // Each refused page of physical memory costs a line there.
    internal::CaptureStderr();
    // Runs once the answers are made, and ends the capture as well as checking what was captured.
    const ScopeExit restore(
        [] { EXPECT_THAT(internal::GetCapturedStderr(), HasSubstr("/dev/mem: Permission denied")); });
    return callEveryReport();
}

// Holds each answer against the matcher of its name. A plain text there means equality, so ""
// wants an answer that is exactly empty.
void expectErrorsOrNeutralAnswers(const Answers& answers)
{
    // An element with children is written with a closing tag, so its absence means a caption with
    // nothing below it.
    const auto bare = [](const char* caption) { return AllOf(HasSubstr(caption), Not(HasSubstr("</structure>"))); };
    const std::map<std::string, Matcher<const std::string&>> expected = {
        {"cmos", "error: Internal diagnostic error: Operation not permitted"},
        {"events", bare("Kestrel Event Log (Not available)")},
        {"memory", AllOf(HasSubstr(R"(value="No")"), Not(HasSubstr(R"(value="Yes")")))},
        {"apic", ""},
        {"asr", ""},
        {"smbios", bare("SMBIOS Information")},
        {"pci", HasSubstr(R"(value="100E")")},
        {"friendly names", HasSubstr("friendlyName")},
        {"sensors", ""},
        {"sel", bare("System Event Log (Not available)")},
        {"filtered sel", bare("System Event Log")},
        {"identity", ""},
        {"default devices", ""},
        {"devices", ""},
        {"scan chain", bare("Scan Chain DNE")},
        {"scan chain by PCI", bare("Scan Chain DNE")},
        {"switches", bare("Maintenance Switch Data")},
        {"summary", AllOf(HasSubstr("emulated-server"), HasSubstr(R"(ROM date from memory" value="")"))},
        {"os", HasSubstr("MemFree")},
        // Every range reads 0-0, which must not make one device of the clock and the management controller.
        {"resources", AllOf(HasSubstr("0000h-0000h"), HasSubstr(R"("rtc0")"), HasSubstr(R"("ipmi_si")"))},
        {"usb", bare("USB Resource Summary")},
    };
    // at() throws for an answer without an entry above, so a new report also needs its expectation
    // here.
    for (const auto& [name, text] : answers)
        EXPECT_THAT(text, expected.at(name)) << name;
}

TEST(EveryReport, GivesAnUnprivilegedCallerAnErrorOrANeutralAnswer)
{
    // In this mode the caller may create files in the directory, which is what gives the check
    // below its meaning.
    expectErrorsOrNeutralAnswers(answersForNobodyInADirectoryOfMode(0777));
    EXPECT_FALSE(std::filesystem::exists("ipmisensors.xml")) << "root would take it for the machine's sensors";
}

TEST(EveryReport, DoesSoAlsoAmongStoredReportsThatOnlyRootMayRead)
{
    // The files are written as root with a mask that denies others access. The directory mode
    // below then lets the caller see them but neither read nor replace them.
    outputOf("umask 077; echo '<stored/>' | tee pcisummary.xml ipmisensors.xml ipmisellog.xml");
    expectErrorsOrNeutralAnswers(answersForNobodyInADirectoryOfMode(0755));
}

} // namespace
} // namespace vex::test
