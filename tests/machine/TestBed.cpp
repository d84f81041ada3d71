#include "tests/machine/TestBed.h"

#include "base/Ascii.h"
#include "base/ScopeExit.h"
#include "core/DebugOutput.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vex::test {
namespace {

class FreshMachineForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_machine.emplace(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        EnableDebugOutput(false);
        m_machine.reset();
    }

    std::optional<SimulatedMachine> m_machine;
};

void setVariable(const std::string& name, const char* value)
{
    if (value)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
}

} // namespace

std::string debugOutputOf(const std::function<void()>& action)
{
    const std::size_t earlierLines = theMachine().systemLog().size();
    const ScopeExit restore([wasOn = SetDebugOutput(true)] { EnableDebugOutput(wasOn); });
    action();

    const std::vector<std::string> lines = theMachine().systemLog();
    std::string output;
    for (std::size_t i = earlierLines; i < lines.size(); ++i)
        output += lines[i];
    return output;
}

std::size_t openDescriptorCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : m_name(name)
{
    if (const char* previous = std::getenv(name))
        m_previous = previous;
    setVariable(m_name, value);
}

ScopedVariable::~ScopedVariable()
{
    setVariable(m_name, m_previous ? m_previous->c_str() : nullptr);
}

std::string padded(std::string bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::string bytesOf(std::string_view hexDigits)
{
    std::string bytes;
    for (hexDigits = ascii::trim(hexDigits); !hexDigits.empty(); hexDigits = ascii::trim(hexDigits.substr(2))) {
        const int high = ascii::hexDigitValue(hexDigits.at(0));
        const int low = ascii::hexDigitValue(hexDigits.at(1));
        if (high < 0 || low < 0)
            throw std::invalid_argument("not a byte: " + std::string(hexDigits));
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

bool hasOwnProcess()
{
    return testing::UnitTest::GetInstance()->test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1;
}

void runAgainAlone()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + '.' + test.name();
    std::string brief = "--gtest_brief=1";
    char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};

    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << "the test failed in its own process";
}

} // namespace vex::test

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new vex::test::FreshMachineForEachTest);
    return RUN_ALL_TESTS();
}
