#include "core/XmlObject.h"
#include "tests/machine/TestBed.h"

#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>

namespace vex::test {
namespace {

using namespace std::chrono_literals;

constexpr char kFile[] = "file.xml";
constexpr char kTwoDocuments[] = "<?xml version='1.0'?><a/>\n<!-- b --><b x='1'><c/></b>\n";

// The key is C4 01 01 ... 01, and "<" (3C) plus C4 is zero.
std::string keyDigits()
{
    std::string digits = "c4";
    while (digits.size() < 134)
        digits += "01";
    return digits;
}

TEST(XmlFiles, SavingReplacesTheTextAndMakesANewFilePrivate)
{
    ASSERT_TRUE(XmlObject("<longer/>").SaveToFile(kFile));
    ASSERT_TRUE(XmlObject("<a/>").SaveToFile(kFile));
    EXPECT_EQ(theMachine().readFile(kFile), "<a/>\n");

    struct stat status {};
    ASSERT_EQ(stat(kFile, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST(XmlFiles, SavingSaysWhenItFailed)
{
    const XmlObject element("<a/>");
    EXPECT_FALSE(element.SaveToFile("missing/file.xml"));
    EXPECT_FALSE(element.SaveToFile("/dev/full"));
    EXPECT_TRUE(element.SaveToFile("/dev/null"));
}

TEST(XmlFiles, AFileIsNotTouchedWhileSomebodyElseHoldsItsLock)
{
    const std::pair<std::function<bool()>, const char*> cases[] = {
        {[] { return XmlObject("<new/>").SaveToFile(kFile); }, "<new/>\n"},
        {[] { return XmlObject::RemoveFromFile(kFile, 0, false); }, "<b/><late/>"},
    };
    for (const auto& [change, result] : cases) {
        theMachine().writeFile(kFile, "<a/><b/>");
        FileDescriptor holder = FileDescriptor::open(kFile, O_WRONLY | O_APPEND);
        ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);

        auto changed = std::async(std::launch::async, change);
        EXPECT_EQ(changed.wait_for(30ms), std::future_status::timeout);
        EXPECT_EQ(theMachine().readFile(kFile), "<a/><b/>");
        holder.writeAll("<late/>");
        holder.close();

        EXPECT_TRUE(changed.get());
        EXPECT_EQ(theMachine().readFile(kFile), result);
    }
}

TEST(XmlFiles, LoadingPicksADocumentOrListsTheRoots)
{
    const struct {
        const char* file;
        bool asIndex;
        int index;
        bool loaded;
        const char* element;
    } cases[] = {
        {kTwoDocuments, false, -1, true, "<?xml version=\"1.0\"?>\n<a/>\n"},
        {kTwoDocuments, false, 1, true, "<b x=\"1\">\n  <c/>\n</b>\n"},
        {kTwoDocuments, false, 2, false, ""},
        {kTwoDocuments, true, -1, true, "<xmlIndex>\n  <a/>\n  <b x=\"1\"/>\n</xmlIndex>\n"},
        {kTwoDocuments, true, 1, true, "<xmlIndex>\n  <b x=\"1\"/>\n</xmlIndex>\n"},
        {kTwoDocuments, true, 5, false, "<xmlIndex/>\n"},
        {"<a/>", false, 1, false, ""},
        {" \n", false, -1, true, ""},
        {" \n", false, 0, false, ""},
        {" \n", true, -1, false, "<xmlIndex/>\n"},
    };
    for (const auto& [file, asIndex, index, loaded, text] : cases) {
        SCOPED_TRACE(testing::Message() << file << " asIndex " << asIndex << " index " << index);
        theMachine().writeFile(kFile, file);
        XmlObject element("<old a='1'><child/></old>");
        EXPECT_EQ(element.LoadFromFile(kFile, false, asIndex, index), loaded);
        EXPECT_EQ(element.GetXmlString(), text);
    }
}

TEST(XmlFiles, ALoadedChildLeavesItsTreeButKeepsItsDepth)
{
    theMachine().writeFile(kFile, "<a/>");
    XmlObject tree("<r><old/></r>");
    XmlObject& child = *tree.BeginObjects();
    ASSERT_TRUE(child.LoadFromFile(kFile));
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetXmlString(), "  <a/>\n");
}

TEST(XmlFiles, WhatCannotBeReadLeavesTheElementAsItWas)
{
    theMachine().writeFile("empty", "");
    theMachine().writeFile("zero", std::string("\0<a/>", 5));
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    for (const char* path : {"missing", "empty", "zero", "pipe", ".", "/dev/zero"}) {
        XmlObject element("<old/>");
        EXPECT_FALSE(element.LoadFromFile(path)) << path;
        EXPECT_EQ(element.GetTag(), "old") << path;
        EXPECT_FALSE(XmlObject::RemoveFromFile(path, 0, false)) << path;
    }
    EXPECT_FALSE(theMachine().hasFile("missing"));
}

TEST(XmlFiles, RemovingCutsADocumentWithWhatPrecedesItAndTheSpaceAfterIt)
{
    const std::pair<int, const char*> cases[] = {
        {0, "<!-- b --><b x='1'><c/></b>\n"},
        {1, "<?xml version='1.0'?><a/>"},
        {2, nullptr},
        {-1, nullptr},
    };
    for (const auto& [index, rest] : cases) {
        theMachine().writeFile(kFile, kTwoDocuments);
        EXPECT_EQ(XmlObject::RemoveFromFile(kFile, index, false), rest != nullptr) << index;
        EXPECT_EQ(theMachine().readFile(kFile), rest ? rest : kTwoDocuments) << index;
    }
}

TEST(XmlFiles, AMalformedFileThrowsAndStaysWholeAndUnlocked)
{
    RUN_IN_OWN_PROCESS();
    // With the debug output on, the parser's complaint asks for this very file.
    theMachine().writeFile("diagconfig.xml", "<a/><b>");
    debugOutputOf([] { EXPECT_THROW(XmlObject::RemoveFromFile("diagconfig.xml", 1, false), std::runtime_error); });

    EXPECT_EQ(theMachine().readFile("diagconfig.xml"), "<a/><b>");
    EXPECT_EQ(flock(FileDescriptor::open("diagconfig.xml", O_RDONLY).get(), LOCK_EX | LOCK_NB), 0);
}

TEST(XmlFiles, AScrambledFileMayHoldZeroBytes)
{
    const ScopedVariable key("VEX_SCRAMBLE_KEY", keyDigits().c_str());
    ASSERT_TRUE(XmlObject("<a/>").SaveToFile(kFile, true));
    EXPECT_EQ(theMachine().readFile(kFile), bytesOf("00 62 30 3f 0b"));

    theMachine().writeFile(kFile, bytesOf("00 62 30 3f 3d 63 30 3f")); // <a/><b/>
    XmlObject element;
    ASSERT_TRUE(element.LoadFromFile(kFile, true, false, 1));
    EXPECT_EQ(element.GetTag(), "b");
    ASSERT_TRUE(XmlObject::RemoveFromFile(kFile, 0, true));
    EXPECT_EQ(theMachine().readFile(kFile), bytesOf("00 63 30 3f"));
}

TEST(XmlFiles, TheKeyRepeatsAfter67Bytes)
{
    const ScopedVariable key("VEX_SCRAMBLE_KEY", keyDigits().c_str());
    std::string text(69, 'a');
    EXPECT_EQ(XmlObject::encrypt(text.data()), 69);
    EXPECT_EQ(text, "%" + std::string(66, 'b') + "%b");
    EXPECT_EQ(XmlObject::decrypt(text.data()), 69);
    EXPECT_EQ(text, std::string(69, 'a'));
    EXPECT_EQ(XmlObject::encrypt(nullptr), 0);
}

TEST(XmlFiles, WithoutAValidKeyNothingIsScrambled)
{
    const std::string valid = keyDigits();
    const std::string tooShort = valid.substr(2), withZero = "00" + tooShort, notHexadecimal = "0g" + tooShort;
    theMachine().writeFile(kFile, "<a/>");

    for (const char* digits :
         {static_cast<const char*>(nullptr), tooShort.c_str(), withZero.c_str(), notHexadecimal.c_str()}) {
        const ScopedVariable key("VEX_SCRAMBLE_KEY", digits);
        XmlObject element("<old/>");
        EXPECT_THAT(debugOutputOf([&] { EXPECT_FALSE(element.SaveToFile(kFile, true)); }),
                    testing::HasSubstr("VEX_SCRAMBLE_KEY"));
        EXPECT_FALSE(element.LoadFromFile(kFile, true));
        EXPECT_FALSE(XmlObject::RemoveFromFile(kFile, 0, true));
        char text[] = "text";
        EXPECT_THROW(XmlObject::encrypt(text), std::runtime_error);
        EXPECT_EQ(element.GetTag(), "old");
        EXPECT_EQ(theMachine().readFile(kFile), "<a/>");
    }
}

} // namespace
} // namespace vex::test
