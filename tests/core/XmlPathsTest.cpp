/*
 * Checks how paths and filters select elements of one small report, and what value a path yields.
 * The tables name the expected elements by their ids, which idsOf joins into one text, so that
 * order and repetition are compared too. The last test fixes when a malformed filter is noticed.
 */
#include "core/XmlObject.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

// The mixed case of s and S, and of bus and BUS, is there for the tests of case. The third s has
// neither name, property nor note, which shows how a test treats what is absent.
constexpr char kReport[] = R"(
<r id="r">
  <s id="1" name="mySysInfo" path="a/b">
    <property name="bus" value="0"/><property name="owner" value="O'Neil &amp;amp; Co"/>
    <note id="n1">Alpha</note><note id="n2">1</note>
  </s>
  <S id="2" name="sysInfo2" sign="a>b">
    <property name="BUS" value="1F"/><property name="late" value="found"/>
    <note id="n3">Alphabet</note>
  </S>
  <s id="3">text</s>
</r>)";

std::string idsOf(const std::vector<XmlObject*>& elements)
{
    std::string ids;
    for (const XmlObject* element : elements)
        ids += (ids.empty() ? "" : " ") + element->GetAttributeValue("id");
    return ids;
}

TEST(XmlPaths, StepsLeadToElementsInDocumentOrder)
{
    const XmlObject report(kReport);
    // A parent is listed once for each child that led to it, hence "1 1 2". Indexes count from
    // zero, so note[1] is n2. A slash inside quotes does not split the path, and text after the
    // bracket is ignored. Paths that cannot be followed give nothing instead of throwing.
    const std::pair<const char*, const char*> cases[] = {
        {"s", "1 2 3"},
        {"s/note", "n1 n2 n3"},
        {"./s/note/..", "1 1 2"},
        {"s[@path='a/b']ignored/note", "n1 n2"},
        {"s/note[1]", "n2"},
        {"s/note/..[@id='2']", "2"},
        {"..", ""},
        {"*", ""},
        {"/s", ""},
        {"s/", ""},
        {"s]x[", ""},
        {"s[@id='1'", ""},
    };
    for (const auto& [path, ids] : cases)
        EXPECT_EQ(idsOf(report.FindMatchingObjects(path)), ids) << path;

    // The separate filter applies to the elements of the last step: the path finds n1, n2 and n3,
    // and the filter removes n1.
    EXPECT_EQ(idsOf(report.FindMatchingObjects("s[@#name='sys']/note", "@!id='n1'")), "n2 n3");
    EXPECT_EQ(report.FindFirstMatch("s/note", "@!id='n1'")->GetContent(), "1");
    EXPECT_EQ(report.FindFirstMatch("s", "@id='4'"), nullptr);
}

TEST(XmlPaths, EveryKindOfTestPicksItsElements)
{
    const XmlObject report(kReport);
    // An @ tests an attribute, a $ a property by its name, and a bare name a child's content. Then
    // # means contains, ! differs and * exists, whatever the value. A missing attribute counts as
    // empty, so @name='' finds 3. A second test of the same name replaces the first, as with @id
    // and @ID.
    const std::pair<const char*, const char*> cases[] = {
        {"text", "3"},
        {"TEXT", ""},
        {"@NAME='SYSINFO2'", "2"},
        {"@name=''", "3"},
        {"@sign='a>b'", "2"},
        {"@#name='SYSINFO'", "1 2"},
        {"@#name=''", "1 2 3"},
        {"@!name='mysysinfo'", "2 3"},
        {"@*path='ignored'", "1"},
        {"$bus='1f'", "2"},
        {"$#bus='f'", "2"},
        {"$!bus='0'", "2"},
        {"$*bus=''", "1 2"},
        {"$owner=\"o'neil &amp;amp; co\"", "1"},
        {"$owner=\"O'Neil &amp; Co\"", ""},
        {"note='ALPHA'", "1"},
        {"#note='pha'", "1 2"},
        {"#note='PHA'", ""},
        {"!note='Alpha'", "1 3"},
        {"*note=''", "1 2"},
        {"$*bus='' @!id='1'", "2"},
        {"@id='1' @ID='3'", "3"},
    };
    for (const auto& [filter, ids] : cases)
        EXPECT_EQ(idsOf(report.FindMatchingObjects("s", filter)), ids) << filter;
}

TEST(XmlPaths, AValueIsAnAttributeOrAContentOrTheDefault)
{
    const XmlObject report(kReport);
    // An element without text of its own yields an empty value; the default is for a path that
    // finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"@id", "r"},
        {"s/note", "Alpha"},
        {"s[@path='a/b']", ""},
        {"s[@#name='sysInfo']/property[@name='late']/@value", "found"},
        {"s/@missing", "default"},
        {"s/missing", "default"},
        {"missing/@id", "default"},
    };
    for (const auto& [path, value] : cases)
        EXPECT_EQ(report.GetXpathValue(path, "default"), value) << path;
}

TEST(XmlPaths, AMalformedFilterThrowsOnlyWhenThereIsSomethingToTest)
{
    const XmlObject report(kReport);
    EXPECT_THAT([&] { report.MatchesFilter("@id=1"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Single or double quote expected: 1")));
    EXPECT_THROW(report.FindMatchingObjects("s[@id=1]/note"), std::runtime_error);
    // No element is called missing, so neither malformed filter is ever read.
    EXPECT_EQ(report.FindFirstMatch("missing[@id=1]", "@id=1"), nullptr);
}

} // namespace
} // namespace vex::test
