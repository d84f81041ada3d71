#include "vm/osi/LocalConfig.h"
#include "base/ScopeExit.h"
#include "tests/machine/TestBed.h"

#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace vex::test {
namespace {

constexpr char kFile[] = "settings.ini";
constexpr char kCopy[] = "settings.ini.$$$";

/// Until the end of the scope no file can grow beyond a few bytes, as on a full disk.
auto fillTheDisk()
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{8, before.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    return ScopeExit([=] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    });
}

TEST(LocalConfig, ReadsTheFirstValueOfTheKeyInItsSection)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"[s]\n k = v \r\n", "v"},
        {"[s]\nk=a=b", "a=b"},
        {"[ s ] ; note\nk=1\nk=2\n", "1"},
        {"[s\nk=v\n", "v"},
        {"[s]\nk=\nk= \r\nk=v\n", "v"},
        {"[s]\nk=\x01\nk=v\n", ""},
        {"[s]\n[t]\nk=t\n[s]\n\n# note\nk=s\n", "s"},
        {"[s]\nk=\xC3\x89t\xC3\xA9\n", "\xC3\x89t\xC3\xA9"},
        {"k=v\n[s]\nK=v\n[S]\nk=v\n", "default"},
        {"[s]\n[]\nk=v\n", "default"},
        {" [s]\nk=v\n", "default"},
    };
    EXPECT_EQ(GetLocalConfigString(kFile, "s", "k", "default"), "default");
    for (const auto& [text, value] : cases) {
        theMachine().writeFile(kFile, text);
        EXPECT_EQ(GetLocalConfigString(kFile, "s", "k", "default"), value) << text;
    }
}

TEST(LocalConfig, FillsABufferWithinItsSize)
{
    theMachine().writeFile(kFile, "[s]\nk=\x01\nk=0123456789\n");
    const struct {
        const char* key;
        unsigned long size;
        unsigned long length;
        const char* stored;
    } cases[] = {
        {"k", 11, 10, "0123456789"}, {"k", 4, 3, "012"},   {"k", 1, 0, ""},
        {"k", 0, 0, "untouched"},    {"x", 11, 4, "none"}, {"x", 3, 2, "no"},
    };
    for (const auto& [key, size, length, stored] : cases) {
        char buffer[11] = "untouched";
        EXPECT_EQ(GetLocalConfigString("s", key, "none", buffer, size, kFile), length);
        EXPECT_STREQ(buffer, stored);
    }
}

TEST(LocalConfig, WritesTheKeyAndKeepsEveryOtherByte)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[s]\nk=new\n"},
        {"# note\r\n[s]\n k = 1\nj=2\nk=3", "# note\r\n[s]\nk=new\nj=2\nk=new\n"},
        {"[s]\nk=\n\n[t]\nk=t\n", "[s]\nk=\n\nk=new\n[t]\nk=t\n"},
        {"[s]\n[t]\n[s]\nk=1\n", "[s]\nk=new\n[t]\n[s]\nk=new\n"},
        {"[s]\nk=1\n[t]\n", "[s]\nk=new\n[t]\n"},
        {"[s]\nj=1", "[s]\nj=1\nk=new\n"},
        {"[t]\nj=1", "[t]\nj=1\n[s]\nk=new\n"},
    };
    for (const auto& [before, after] : cases) {
        theMachine().writeFile(kFile, before);
        EXPECT_TRUE(WriteLocalConfigString("s", "k", "new", kFile));
        EXPECT_EQ(theMachine().readFile(kFile), after);
    }
    EXPECT_FALSE(fs::exists(kCopy));
}

TEST(LocalConfig, FirstWriteOnlyCreatesTheFile)
{
    theMachine().writeFile(kCopy, "[s]\nk=stale\n");
    EXPECT_FALSE(WriteLocalConfigString("s", "k", "v", kFile));
    EXPECT_EQ(theMachine().readFile(kFile), "");
    EXPECT_FALSE(fs::exists(kCopy));
    EXPECT_TRUE(WriteLocalConfigString("s", "k", "v", kFile));
}

TEST(LocalConfig, DeletesEveryLineOfTheKeyAndOtherwiseLeavesTheFileAlone)
{
    DeleteLocalConfigString(kFile, "s", "k");
    EXPECT_FALSE(fs::exists(kFile));

    theMachine().writeFile(kFile, "[s]\nk=1\nk=\n[t]\nk=2\n[s]\n k =3\nj=4");
    fs::create_hard_link(kFile, "same");
    DeleteLocalConfigString(kFile, "s", "missing");
    EXPECT_TRUE(fs::equivalent(kFile, "same"));

    DeleteLocalConfigString(kFile, "s", "k");
    EXPECT_EQ(theMachine().readFile(kFile), "[s]\nk=\n[t]\nk=2\n[s]\nj=4");
}

TEST(LocalConfig, TakesALongLineWhole)
{
    const std::string value(5000, 'v');
    theMachine().writeFile(kFile, "[s]\nk=" + value + "\nj=" + value + "\n");
    EXPECT_EQ(GetLocalConfigString(kFile, "s", "k", ""), value);
    EXPECT_TRUE(WriteLocalConfigString("s", "k", "short", kFile));
    DeleteLocalConfigString(kFile, "s", "j");
    EXPECT_EQ(theMachine().readFile(kFile), "[s]\nk=short\n");
}

TEST(LocalConfig, FailedChangeLeavesTheFileWhole)
{
    const std::string text = "[section]\nkey=value\nother=value\n";
    theMachine().writeFile(kFile, text);
    EXPECT_FALSE(WriteLocalConfigString("section]\n[x", "key", "1", kFile));
    EXPECT_FALSE(WriteLocalConfigString("section", "x=1\nkey", "1", kFile));
    EXPECT_FALSE(WriteLocalConfigString("section", "key", "1\nx=1", kFile));

    bool written = true;
    {
        const auto fullDisk = fillTheDisk();
        written = WriteLocalConfigString("section", "key", "new", kFile);
        DeleteLocalConfigString(kFile, "section", "key");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(theMachine().readFile(kFile), text);
    EXPECT_FALSE(fs::exists(kCopy));
}

TEST(LocalConfig, KeepsThePermissionsAndIsNotLedAstrayByLinks)
{
    theMachine().writeFile(kFile, "");
    fs::permissions(kFile, fs::perms(0662));
    theMachine().writeFile("victim", "precious");
    fs::create_symlink("victim", kCopy);

    EXPECT_TRUE(WriteLocalConfigString("s", "k", "v", kFile));
    EXPECT_EQ(fs::symlink_status(kFile).permissions(), fs::perms(0662));
    EXPECT_EQ(theMachine().readFile("victim"), "precious");

    fs::create_symlink("/dev/null", "device");
    EXPECT_FALSE(WriteLocalConfigString("s", "k", "v", "device"));
}

TEST(LocalConfig, TrimsInPlace)
{
    char text[] = "\x01 \xA9 a\t\r\n";
    EXPECT_EQ(strim(text), text);
    EXPECT_STREQ(text, "\xA9 a");
    char blanks[] = " \n";
    EXPECT_STREQ(strim(blanks), "");
}

} // namespace
} // namespace vex::test
