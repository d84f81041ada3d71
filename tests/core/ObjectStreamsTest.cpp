#include "core/ObjectStreams.h"
#include "core/XmlObject.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr char kFile[] = "stream";

template <typename... Items>
std::string written(const Items&... items)
{
    {
        optstream out(kFile);
        (out << ... << items);
    }
    return theMachine().readFile(kFile);
}

iptstream streamOf(const std::string& bytes)
{
    theMachine().writeFile(kFile, bytes);
    return iptstream(kFile);
}

std::string number(std::uint64_t value, std::size_t width = 8)
{
    std::string bytes;
    for (; bytes.size() < width; value >>= 8)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string text(const std::string& characters)
{
    return number(characters.size()) + characters;
}

std::string reference(int index)
{
    return "\x01" + number(index);
}

std::string value(int index)
{
    return "\x02" + number(index) + number(0, 4);
}

std::string pointer(int index, const std::string& className)
{
    return "\x03" + number(index) + text(className) + number(0, 4);
}

const std::string kNull(1, '\0');

// The body of an element without content, attributes and instructions, up to its first child.
std::string elementBody(const std::string& link, unsigned depth, int childCount)
{
    return text("e") + text("") + link + number(depth, 4) + number(0) + number(0) + number(0) + number(childCount);
}

XmlObject chainOf(int levels)
{
    XmlObject root("<e/>");
    XmlObject* leaf = &root;
    for (int level = 1; level < levels; ++level)
        leaf = leaf->AddObject(XmlObject("<e a='1'/>"));
    return root;
}

// A client's class that is streamed through a proxy.
struct Counter : PersistentByProxy {
    unsigned int Version() const override { return 7; }
    const char* GetRealClassName() const override { return "Counter"; }
    void CopyFromPointer(const PersistentByProxy* other) override { *this = dynamic_cast<const Counter&>(*other); }

    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override
    {
        versionSeen = version;
        if (dir == directionRead)
            dynamic_cast<iptstream&>(stream) >> count;
        else
            dynamic_cast<optstream&>(stream) << count;
    }

    unsigned char count = 0;
    unsigned int versionSeen = 0;
};

TEST(ObjectStreams, PlainValuesAreLittleEndianWithoutGaps)
{
    EXPECT_EQ(written(true, static_cast<unsigned char>(0xAB), static_cast<unsigned short>(0x0102), 0x03040506U, 7UL,
                      "hi", std::vector<std::string>{""}),
              bytesOf("01 ab 0201 06050403 0700000000000000 0200000000000000 6869 0100000000000000 0000000000000000"));

    bool flag = false;
    unsigned short word = 0;
    std::vector<std::string> texts = {"kept"};
    char buffer[] = "xxx";
    iptstream in = streamOf(bytesOf("02 0201") + number(1) + text(std::string(5000, 'a')) + text("hi"));
    in >> flag >> word >> texts;
    in.ReadString(buffer);
    EXPECT_TRUE(flag);
    EXPECT_EQ(word, 0x0102);
    EXPECT_THAT(texts, testing::ElementsAre("kept", std::string(5000, 'a')));
    EXPECT_STREQ(buffer, "hix");
}

TEST(ObjectStreams, AnObjectIsWrittenOnceAndReferredToAfterwards)
{
    const XmlObject root("<r a='1'>t<e/></r>");
    const Persistent* nothing = nullptr;
    EXPECT_EQ(written(&root, root, nothing),
              pointer(0, "XmlObject") + text("r") + text("t") + kNull + number(0, 4) +   // tag to depth
                  number(1) + value(1) + text("a") + text("1") + number(0) + number(0) + // attributes to instructions
                  number(1) + value(2) + elementBody(reference(0), 1, 0) +               // children
                  reference(0) + kNull);
}

TEST(ObjectStreams, ATreeComesBackLinkedAndEveryPrefixOfItThrows)
{
    const XmlObject root("<?xml version='1.0'?><?pi?><r a='1'>t<b><c d='2'/></b><e/></r>");
    const std::string bytes = written(root);

    XmlObject read;
    streamOf(bytes) >> read;
    EXPECT_EQ(read.GetXmlString(), root.GetXmlString());
    EXPECT_EQ(read.FindFirstMatch("b/c/../.."), &read);

    for (std::size_t length = 0; length < bytes.size(); ++length) {
        XmlObject partial;
        EXPECT_THROW(streamOf(bytes.substr(0, length)) >> partial, std::runtime_error) << length;
    }
}

TEST(ObjectStreams, ReadingAppendsToWhatTheElementHoldsAndCutsItsLink)
{
    XmlObject tree("<r><old a='1'><x/></old></r>");
    XmlObject& element = *tree.BeginObjects();
    streamOf(written(XmlObject("<new b='2'><y/></new>"))) >> element;
    EXPECT_EQ(element.GetParent(), nullptr);
    EXPECT_EQ(element.GetXmlString(), "<new a=\"1\" b=\"2\">\n  <x/>\n  <y/>\n</new>\n");
}

TEST(ObjectStreams, AChildWrittenAloneComesBackWithoutItsParent)
{
    const XmlObject root("<r><a><b x='1'><c/></b></a><d/></r>");
    XmlObject read;
    streamOf(written(*root.FindFirstMatch("a/b"))) >> read;
    EXPECT_EQ(read.GetParent(), nullptr);
    EXPECT_EQ(read.GetXmlString(), "    <b x=\"1\">\n      <c/>\n    </b>\n");

    XmlObject child, parent;
    streamOf(written(*root.FindFirstMatch("d"), root)) >> child >> parent;
    EXPECT_EQ(parent.GetXmlString(), root.GetXmlString());
}

TEST(ObjectStreams, AParentLinkOfAnotherClassOrToTheElementItselfIsIgnored)
{
    for (const std::string& link : {reference(0), pointer(1, "XmlAttribute") + text("n") + text("v")}) {
        XmlObject read;
        streamOf(value(0) + elementBody(link, 0, 0)) >> read;
        EXPECT_EQ(read.GetParent(), nullptr);
    }
}

TEST(ObjectStreams, AValueTakesThePlaceOfAnObjectCreatedForPointers)
{
    const XmlAttribute attribute("n", "v");
    Persistent* first = nullptr;
    Persistent* second = nullptr;
    XmlAttribute owner, copy;
    streamOf(written(&attribute, &attribute, attribute, attribute)) >> first >> second >> owner >> copy;

    EXPECT_EQ(first, &owner);
    EXPECT_EQ(second, &owner);
    EXPECT_EQ(owner.GetValue(), "v");
    EXPECT_EQ(copy.GetValue(), "v");
}

TEST(ObjectStreams, APointerNeverEndsUpInAVector)
{
    const std::vector<XmlAttribute> attributes = {XmlAttribute("n", "v")};
    std::vector<XmlAttribute> items;
    Persistent* slot = nullptr;

    streamOf(written(attributes.data(), attributes)) >> slot >> items;
    const std::unique_ptr<Persistent> owned(slot);
    EXPECT_EQ(dynamic_cast<XmlAttribute&>(*owned).GetValue(), "v");
    EXPECT_EQ(items.at(0).GetValue(), "v");

    EXPECT_THAT([&] { streamOf(written(attributes, attributes.data())) >> items >> slot; },
                ThrowsMessage<std::runtime_error>(StrEq("Indexed object not found.")));
}

TEST(ObjectStreams, AMalformedStreamThrows)
{
    const std::pair<std::string, const char*> cases[] = {
        {kNull, "Invalid byte value"},
        {pointer(0, "XmlObject"), "Invalid byte value"},
        {value(0) + elementBody(value(1), 0, 0), "Invalid byte value"},
        {reference(4), "Indexed object not found."},
        {value(0) + elementBody(pointer(1, "xmlobject"), 0, 0), "Attempting to stream unregistered class: xmlobject"},
        {value(0) + number(UINT64_MAX), "Unexpected end of object stream"},
        {value(0) + elementBody(kNull, 0x7FFFFFFF, 0), "Elements nested too deeply"},
        {value(0) + elementBody(kNull, 0, 2) + reference(0) + reference(0), "Indexed object not found."},
        {value(0) + elementBody(reference(1), 0, 0), "Indexed object not found."},
    };
    for (const auto& testCase : cases) {
        XmlObject read;
        EXPECT_THAT([&] { streamOf(testCase.first) >> read; },
                    ThrowsMessage<std::runtime_error>(StrEq(testCase.second)));
    }

    Persistent* object = nullptr;
    PersistentByProxy* proxy = nullptr;
    EXPECT_THAT([&] { streamOf(reference(0)) >> object; },
                ThrowsMessage<std::runtime_error>(StrEq("Indexed object not found.")));
    EXPECT_THAT([&] { streamOf(reference(0)) >> proxy; },
                ThrowsMessage<std::runtime_error>(StrEq("Indexed object not found.")));
    EXPECT_THROW(iptstream("missing"), std::runtime_error);
}

TEST(ObjectStreams, NoMoreThan512LevelsAreRead)
{
    const XmlObject tallest = chainOf(512);
    XmlObject read;
    streamOf(written(tallest)) >> read;
    EXPECT_EQ(read.GetXmlString(), tallest.GetXmlString());

    // A leaf brings its ancestors, and through the root the other branch down to its leaf.
    XmlObject forked("<e/>");
    forked.AddObject(chainOf(511));
    forked.AddObject(chainOf(511));
    const XmlObject* leaf = &forked;
    while (!leaf->GetObjects().empty())
        leaf = &leaf->GetObjects().front();
    streamOf(written(*leaf)) >> (read = XmlObject());
    EXPECT_EQ(read.GetXmlString(), std::string(2 * 511, ' ') + "<e a=\"1\"/>\n");

    std::string falseDepths, endlessParents = value(0);
    for (int level = 0; level < 513; ++level)
        falseDepths += value(level) + elementBody(kNull, 0, level < 512 ? 1 : 0);
    for (int level = 1; level < 100000; ++level)
        endlessParents += text("") + text("") + pointer(level, "XmlObject");

    for (const std::string& bytes : {written(chainOf(513)), falseDepths, endlessParents}) {
        EXPECT_THAT([&] { streamOf(bytes) >> (read = XmlObject()); },
                    ThrowsMessage<std::runtime_error>(StrEq("Elements nested too deeply")));
    }
}

TEST(ObjectStreams, AProxyIsStreamedLikeAnObject)
{
    PersistentClassRegistry::RegisterPersistentClass(
        {"Counter", nullptr, []() -> PersistentByProxy* { return new Counter; }});
    PersistentClassRegistry::RegisterPersistentClass({"Counter", nullptr, nullptr}); // the first stays

    Counter counter;
    counter.count = 42;
    const std::string bytes = written(&counter, &counter, counter);
    EXPECT_EQ(bytes, "\x03" + number(0) + text("Counter") + number(7, 4) + "*" + reference(0) + reference(0));

    PersistentByProxy* first = nullptr;
    PersistentByProxy* second = nullptr;
    PersistentByProxy* afterTheCopy = nullptr;
    Counter copy;
    streamOf(bytes + reference(0)) >> first >> second >> copy >> afterTheCopy;
    const std::unique_ptr<PersistentByProxy> owned(first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(afterTheCopy, &copy);
    EXPECT_EQ(copy.count, 42);
    EXPECT_EQ(copy.versionSeen, 7U);

    EXPECT_THROW(streamOf(pointer(0, "XmlObject")) >> second, std::runtime_error);
    XmlAttribute attribute;
    EXPECT_THAT([&] { streamOf(written(attribute, attribute)) >> attribute >> second; },
                ThrowsMessage<std::runtime_error>(StrEq("Indexed object pointer NULL")));
}

} // namespace
} // namespace vex::test
