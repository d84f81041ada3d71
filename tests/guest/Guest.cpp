/*
 * Runs the selected tests in a child process each and gives them helpers for shell commands and
 * text. main() refuses to start unless the kernel's command line names a machine. It then either
 * prints the list of tests, when asked to, or has a second run of the same program print it and
 * forks once for each name. The parent runs no test itself, so privileges dropped or library state
 * changed by one test do not reach the next.
 */
#include "tests/guest/Guest.h"

#include "base/Ascii.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::test {
namespace {

// A test that hangs must not cost the others their results.
constexpr unsigned kSecondsForOneTest = 300;

std::vector<std::string> selectedTests()
{
    // The listing has a line for each suite, which ends in a dot, and below it a line for each of its tests.
    setenv("GTEST_FILTER", GTEST_FLAG_GET(filter).c_str(), 1);
    std::vector<std::string> tests;
    std::string suite;
    // The shell's parent is this process, so the path leads to the running program. The second run
    // takes its filter from the environment and, as main() goes straight to the listing, does not
    // start tests in turn.
    for (const std::string& line : linesOf("/proc/$PPID/exe --gtest_list_tests")) {
        // Cuts off the remark that can follow a name; split() has already removed the indentation.
        // "Ipmi." and then "SensorsAre" give "Ipmi.SensorsAre".
        const std::string name = line.substr(0, line.find(' '));
        if (name.ends_with('.'))
            suite = name;
        else
            tests.push_back(suite + name);
    }
    return tests;
}

// Turns the forked child into a run of one test. It leaves through exit(), so the child cannot
// return into the parent's loop and run the remaining tests.
[[noreturn]] void becomeTest(const std::string& name)
{
    char directory[] = "/tmp/test.XXXXXX";
    // mkdtemp() fills in the X's in place, hence the writable array. If it fails, the empty path
    // makes current_path() throw, and the child ends without running the test in a shared
    // directory.
    std::filesystem::current_path(mkdtemp(directory) ? directory : "");
    // Unless the test handles the signal, it kills the child, and the parent counts that as a
    // failure.
    alarm(kSecondsForOneTest);
    GTEST_FLAG_SET(filter, name);
    std::exit(RUN_ALL_TESTS());
}

bool passesInOwnProcess(const std::string& name)
{
    // The flush has to come before fork(), or the child would inherit the buffered line and print
    // it a second time.
    std::cout << "== " << name << std::endl;
    const pid_t child = fork();
    if (child == 0)
        becomeTest(name);

    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    if (WIFSIGNALED(status))
        std::cout << "ended by a signal: " << strsignal(WTERMSIG(status)) << '\n';
    // The status is 0 only for a normal exit with code 0, so a failed expectation and a signal
    // both count as failures.
    return status == 0;
}

int runEachTestAlone()
{
    const std::vector<std::string> tests = selectedTests();
    std::vector<std::string> failed;
    for (const std::string& name : tests) {
        if (!passesInOwnProcess(name))
            failed.push_back(name);
    }

    for (const std::string& name : failed)
        std::cout << "FAILED: " << name << '\n';
    std::cout << machineName() << ": " << tests.size() - failed.size() << " passed, " << failed.size() << " failed\n";
    // A run without tests fails too, so a mistyped filter does not pass for success.
    return tests.empty() || !failed.empty() ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

std::string machineName()
{
    constexpr std::string_view kKey = "vex.machine=";
    std::ifstream kernelLine("/proc/cmdline");
    // Takes the command line word by word: "vex.machine=standard" gives "standard".
    for (std::string word; kernelLine >> word;) {
        if (word.starts_with(kKey))
            return word.substr(kKey.size());
    }
    return {};
}

std::string outputOf(const std::string& command)
{
    std::string output;
    // The e closes the pipe in programs started later, so they do not hold it open.
    FILE* const pipe = popen(command.c_str(), "re");
    for (int c = 0; pipe && (c = std::fgetc(pipe)) != EOF;)
        output.push_back(static_cast<char>(c));
    // The status arrives only with pclose(), after the output has been read to its end. The text
    // is returned even when the command failed.
    if (!pipe || pclose(pipe) != 0)
        ADD_FAILURE() << "this command failed: " << command << '\n' << output;
    return output;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    // Empty pieces in the middle are kept, so columns keep their numbers: "a||b" gives three
    // pieces, "a|b|" two, and an empty text none.
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.emplace_back(ascii::trim(piece));
    return pieces;
}

} // namespace vex::test

int main(int argc, char** argv)
{
    if (vex::test::machineName().empty()) {
        std::cerr << "These tests write to hardware, so they run only in the emulated server: see tests/guest/boot\n";
        return EXIT_FAILURE;
    }

    // Set before the command line is parsed, so a flag given there still wins.
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleMock(&argc, argv);
    return GTEST_FLAG_GET(list_tests) ? RUN_ALL_TESTS() : vex::test::runEachTestAlone();
}
