/*
 * Checks the XML parser by what shows from outside: the tree that GetXmlString writes back, the
 * message of the exception, the position that Parse answers and what an element still holds after
 * a failure. Two tables go through the constructor, with errorOf turning an exception into text
 * that can be compared. The tests that need the result of Parse, its parent argument or its flags
 * call it on an element of their own.
 */
#include "core/XmlObject.h"
#include "core/XmlText.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

using testing::HasSubstr;

// A text that parses answers "no error", so a missing exception shows up as a readable mismatch.
std::string errorOf(const std::string& text)
{
    try {
        const XmlObject parsed(text);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

std::string nestedElements(int levels)
{
    std::string text;
    // Wraps from the inside out: two levels give <a><a></a></a>, and none gives an empty text.
    for (int i = 0; i < levels; ++i)
        text = "<a>" + text + "</a>";
    return text;
}

TEST(XmlParser, BuildsTheTreeThatTheTextDescribes)
{
    // End tags are not matched by name, so </b> closes a. Attribute names ignore case: X='2'
    // replaces the value of x but keeps the first spelling. &#9; is not a known reference, so its
    // ampersand stays text and is written as &amp;#9;. An attribute whose quote never closes is
    // dropped, as in x='1>text.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"< a >  </a>", "<a/>\n"},
        {"<a></b>", "<a/>\n"},
        {"<a x = '1' y=\"'\" X='2'/>", "<a x=\"2\" y=\"'\"/>\n"},
        {"<a x='&lt;&amp;lt;&#9;'/>", "<a x=\"&lt;&amp;lt;&amp;#9;\"/>\n"},
        {"<a x='1\x01z'/>", "<a x=\"1\"/>\n"},
        {"<a x='1>2' y='/>'/>", "<a x=\"1&gt;2\" y=\"/&gt;\"/>\n"},
        {"<a x='1' y/>", "<a x=\"1\"/>\n"},
        {"<a x='1>text</a>", "<a>text</a>\n"},
        {"<r><a>x/>y</a><b>></b></r>", "<r>\n  <a>x/&gt;y</a>\n  <b>&gt;</b>\n</r>\n"},
        {"<a> x </a>", "<a> x </a>\n"},
        {"<a>x<b/>y</a>", "<a>x  <b/>\n</a>\n"},
        {"<a> <b/>y</a>", "<a>y  <b/>\n</a>\n"},
        {"<a> <!-- c -->x<!-- <!-- <b/> --> -->y--></a>", "<a> xy--&gt;</a>\n"},
        {"<!-- c --><a <!-- x='1' --> y='2'><!-- <b/> --></a>", "<a y=\"2\"/>\n"},
        {"<?XML encoding='UTF-8' version='1.1'?><?xml-stylesheet href='s'?><a/>",
         "<?xml version=\"1.1\" encoding=\"UTF-8\"?>\n<?xml-stylesheet href='s'?>\n<a/>\n"},
        {"<a><?xml version='1.0'?><?pi?><b/></a>", "<a>\n  <?pi?>\n  <b/>\n</a>\n"},
        {"<\xC3\xA4/>", "<\xC3\xA4/>\n"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(XmlObject(text).GetXmlString(), written) << text;
}

// A message is the position, the problem and then the tree read so far. In <a><b></a> the end tag
// closes b, so it is a that lacks its end, and the tree shows b already inside it.
TEST(XmlParser, SaysWhatIsWrongWhereAndShowsWhatItHadRead)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"\xEF\xBB\xBF<a/>", "(line 1, position 1) Left angle bracket character expected"},
        {" <?pi", "(line 1, position 2) Missing end tag: <?"},
        {"<>", "(line 1, position 2) Invalid tag name"},
        {"<1a/>", "(line 1, position 5) Invalid tag name<1a/>\n"},
        {"<_a\nx='1'/>", "(line 2, position 1) Invalid tag name: _a<_a/>\n"},
        {"<!DOCTYPE a><a/>", "(line 1, position 10) Invalid tag name: !DOCTYPE<!DOCTYPE/>\n"},
        {"<a y='2' _x='1'/>", "(line 1, position 12) Invalid attribute name: _x<a y=\"2\"/>\n"},
        {"<a x y='1'/>", "(line 1, position 6) Equal chracter expected: y attribute value: x tag value: a<a/>\n"},
        {"<a>\n<b x=1/>",
         "(line 2, position 8) Single or double quote expected: 1 attribute: x tag value: b\n\n\n<b/>\n"},
        {"<a></a", "(line 1, position 4) Missing Right Angle Bracket Character<a/>\n"},
        {"<a><b></a>", "(line 1, position 8) Missing end tag: a<a>\n  <b/>\n</a>\n"},
        {"<a><?pi?>", "(line 1, position 5) Missing end tag: a<a/>\n"},
        {"<a", "(line 1, position 2) Missing end tag: "},
        {"<!--c-->x", "(line 1, position 11) Left angle bracket character expected"},
        {"<?pi\n?>x", "(line 1, position 2) Left angle bracket character expected<?pi\n?>\n"},
        // The declaration is parsed as <xml a='1'/>, twelve characters, and the counting goes on from there.
        {"\n\n<?xml a='1'?>x",
         "(line 1, position 13) Left angle bracket character expected<?xml version=\"1.0\" a=\"1\"?>\n"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(errorOf(text), std::string("XML Parsing Error ") + error) << text;
}

TEST(XmlParser, AnswersThePositionAfterTheFirstElement)
{
    XmlObject element;
    const char* empty = "";
    // Null and empty texts come back as they are, while a text of only blanks and comments answers
    // null. None of them throws or gives the element a tag.
    EXPECT_EQ(element.Parse(nullptr, nullptr, false, false), nullptr);
    EXPECT_EQ(element.Parse(empty, nullptr, false, false), empty);
    EXPECT_EQ(element.Parse(" <!-- c -->\n", nullptr, false, false), nullptr);
    EXPECT_TRUE(element.IsEmpty());
    // The third argument admits a name like _x, which the table above shows refused. The blank
    // before <c/> is left unread.
    EXPECT_STREQ(element.Parse("<a _x='1'><b/></a> <c/>", nullptr, true, false), " <c/>");
    EXPECT_EQ(element.GetAttributeValue("_x"), "1");
}

TEST(XmlParser, AddsToWhatTheElementHoldsAndKeepsNoHalfChild)
{
    XmlObject element("<old x='1' y='1'><a/></old>");
    // The new tag replaces old, y is overwritten, and x and the child a stay. The child b was
    // complete before the failure and is kept, but the unquoted z=3 discards c together with d.
    EXPECT_THROW(element.Parse("<new y='2'><b/><c><d z=3/></c></new>", nullptr, false, false), std::runtime_error);
    EXPECT_EQ(element.GetXmlString(), "<new x=\"1\" y=\"2\">\n  <a/>\n  <b/>\n</new>\n");
}

TEST(XmlParser, AScanMeasuresTheElementAndKeepsOnlyItsStartTag)
{
    XmlObject element;
    // The fourth argument asks for a scan. The unquoted z=3 inside b goes unnoticed, yet quotes
    // still count: the '/>' must not end b, or the scan would stop too early.
    EXPECT_STREQ(element.Parse("<a x='1'>text<b _y = '/>' z=3></b></a>rest", nullptr, false, true), "rest");
    EXPECT_EQ(element.GetXmlString(), "<a x=\"1\"/>\n");
}

TEST(XmlParser, AnElementWithAParentCountsLinesOnAndIsScannedWithoutItsAttributes)
{
    const XmlObject parent("\n\n<p/>");
    XmlObject element;
    element.Parse("\n<a x='1'/>", &parent, false, true);
    EXPECT_EQ(element.GetXmlString(), "<a/>\n");
    EXPECT_THAT([&] { element.Parse("\n?", &parent, false, false); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("(line 5, position 2)")));
}

TEST(XmlParser, RefusesMoreThan512Levels)
{
    EXPECT_EQ(errorOf(nestedElements(512)), "no error");
    // The position is left out of the comparison; only the limit between 512 and 513 matters.
    EXPECT_THAT(errorOf(nestedElements(513)), HasSubstr(") Elements nested too deeply"));
}

TEST(XmlParser, EveryPrefixOfADocumentThrowsOrHoldsNoElement)
{
    const std::string document = "<?xml version='1.0'?><!-- c --><r a=\"1\" b='&amp;'>t<?pi?><c><d/></c></r>";
    // Stops one short of the whole document, which would hold an element and not throw.
    for (std::size_t length = 0; length < document.size(); ++length) {
        // An allocation of the exact size lets the sanitizer see any read beyond the terminator.
        std::vector<char> prefix(length + 1);
        // Copies no terminator; the zero comes from the vector's initial value.
        document.copy(prefix.data(), length);
        XmlObject element;
        try {
            element.Parse(prefix.data(), nullptr, false, false);
            EXPECT_EQ(element.GetTag(), "") << prefix.data();
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("XML Parsing Error (line 1, "));
        }
    }
}

TEST(XmlParser, ReportsTheFailingElementToTheDebugOutput)
{
    // The output starts at the element that failed, not at the document around it.
    EXPECT_THAT(debugOutputOf([] { errorOf("<a><1/></a>"); }),
                testing::StartsWith("XML:'<1/></a>'\n=== backtrace begin===\n"));
}

TEST(XmlText, ConvertsEightReferencesInOnePass)
{
    EXPECT_EQ(ConvertEntitiesToChars("&lt;&gt;&amp;&apos;&quot;&#10;&#13;&#09;"), "<>&'\"\n\r\t");
    // One pass means that the ampersand made from &amp; is not read again, so &amp;gt; ends as
    // &gt; and not as an angle bracket. Upper case and hexadecimal forms stay as they are.
    EXPECT_EQ(ConvertEntitiesToChars("&amp;gt; &LT; &#x0A; &&lt; &"), "&gt; &LT; &#x0A; &< &");
}

} // namespace
} // namespace vex::test
