#include "core/XmlObject.h"
#include "core/XmlText.h"
#include "tests/machine/TestBed.h"

#include <algorithm>
#include <sstream>

namespace vex::test {
namespace {

static_assert(std::is_nothrow_move_constructible_v<XmlObject> && std::is_nothrow_move_assignable_v<XmlObject>);

// The tags of a tree, like "r(a(x) b)". A "!" marks a child with a wrong link or depth, or with a declaration.
std::string shapeOf(const XmlObject& element)
{
    std::string children;
    for (const XmlObject& child : element.GetObjects()) {
        const bool isLinked = child.GetParent() == &element && child.GetDepth() == element.GetDepth() + 1 &&
                              !child.FindXmlAttribute("version");
        children += (children.empty() ? "" : " ") + std::string(isLinked ? "" : "!") + shapeOf(child);
    }
    return element.GetTag() + (children.empty() ? "" : "(" + children + ")");
}

XmlObject& childOf(XmlObject& element, int index)
{
    return element.BeginObjects()[index];
}

TEST(XmlObject, EveryChangeOfTheChildListKeepsTheTreeLinked)
{
    XmlObject root("<r><a><x><y/></x></a></r>");
    const XmlObject declared("<?xml version='1.0'?><b><x/></b>");

    const XmlObject* added = root.AddObject(declared);
    EXPECT_EQ(added, &childOf(root, 1));
    EXPECT_EQ(declared.GetXmlAttributeValue("VERSION"), "1.0");
    EXPECT_EQ(root.AddObjectAt(root.BeginObjects(), XmlObject("<c><x/></c>"))->GetTag(), "c");
    EXPECT_EQ(shapeOf(root), "r(c(x) a(x(y)) b(x))");

    std::vector<XmlObject> list = {XmlObject("<A/>"), XmlObject("<d><x/></d>")};
    EXPECT_EQ(root.AddObjectList(list)->GetTag(), "d");
    EXPECT_EQ(root.DeleteObject(root.BeginObjects())->GetTag(), "a");
    EXPECT_EQ(shapeOf(root), "r(a(x(y)) b(x) A d(x))");

    root.RemoveObjects(childOf(root, 0).GetTag());
    EXPECT_EQ(shapeOf(root), "r(b(x) d(x))");

    root.RemoveAllObjects();
    list.clear();
    EXPECT_EQ(root.AddObjectList(list), nullptr);
}

TEST(XmlObject, ACopiedOrMovedChildIsARoot)
{
    XmlObject root("<r><a><x><y/></x></a></r>");
    const XmlObject copied(childOf(root, 0));
    const std::unique_ptr<Persistent> created(childOf(root, 0).CreateCopy());
    const XmlObject moved(std::move(childOf(root, 0)));

    for (const XmlObject* element : {&copied, dynamic_cast<const XmlObject*>(created.get()), &moved}) {
        EXPECT_EQ(element->GetParent(), nullptr);
        EXPECT_EQ(element->GetDepth(), 0);
        EXPECT_EQ(shapeOf(*element), "a(x(y))");
    }
}

TEST(XmlObject, ASourceMayLieInsideItsTarget)
{
    XmlObject root("<r><a><x/></a></r>");
    root.AddObject(childOf(root, 0));
    root.AddObject(root);
    EXPECT_EQ(shapeOf(root), "r(a(x) a(x) r(a(x) a(x)))");

    root = childOf(root, 2);
    root = std::move(childOf(root, 1));
    EXPECT_EQ(shapeOf(root), "a(x)");
}

TEST(XmlObject, ADisturbedDescendantIsTakenBackAtTheNextChange)
{
    const std::function<void(XmlObject&)> disturbances[] = {
        [](XmlObject& element) { element = XmlObject("<x><y/></x>"); },
        [](XmlObject& element) { element.SetDepth(7); },
        [](XmlObject& element) { element.SetXmlAttribute("version", "1.0"); },
        [](XmlObject& element) { element.Parse("<?xml version='1.0'?><x/>", nullptr, false, false); },
    };
    for (const auto& disturb : disturbances) {
        XmlObject root("<r><a><x><y/></x></a></r>");
        disturb(childOf(childOf(root, 0), 0));
        EXPECT_EQ(shapeOf(root), "r(a(!x(y)))");
        root.AddProperty("n", "c", "v");
        EXPECT_EQ(shapeOf(root), "r(a(x(y)) property)");
    }
}

TEST(XmlObject, ChildrenSortByTagWithoutRegardToCase)
{
    XmlObject root("<r><c><x/></c><B/><a/><z/></r>");
    std::sort(root.BeginObjects(), root.EndObjects());
    root.RemoveObjects("Z");
    EXPECT_EQ(shapeOf(root), "r(a B c(x))");
    EXPECT_TRUE(XmlObject("<a x='1'/>") == XmlObject("<A>text</A>"));
    EXPECT_TRUE(XmlAttribute("n", "1") == XmlAttribute("N", "2"));
}

TEST(XmlObject, AnAttributeKeepsItsFirstSpellingAndPlace)
{
    XmlObject element("<e Name='1' other='ABC'/>");
    element.SetAttribute("NAME", "2");
    element.AddAttribute("name", -3);
    EXPECT_EQ(element.GetXmlString(), "<e Name=\"-3\" other=\"ABC\"/>\n");

    EXPECT_EQ(element.CompareAttributeValue("OTHER", "abc"), 0);
    EXPECT_GT(element.CompareAttributeValue("other", "ab"), 0);
    element.DeleteAttribute("OTHER");
    EXPECT_EQ(element.CompareAttributeValue("other", ""), -1);
    EXPECT_EQ(element.GetAttributeValue("other", "default"), "default");
}

TEST(XmlObject, TheDeclarationIsKeptApartFromTheAttributes)
{
    XmlObject root("<?xml version='1.0' Encoding='a' x='1'?><r x='2' y='3'/>");
    root.SetXmlAttribute("encoding", "b\x01");
    root.DeleteXmlAttribute("X");
    EXPECT_EQ(root.DeleteAttribute(root.BeginAttributes())->GetName(), "y");
    root.RemoveAllAttributes();
    EXPECT_EQ(XmlObject(root).GetXmlString(), "<?xml version=\"1.0\" Encoding=\"b\x01\"?>\n<r/>\n");
}

TEST(XmlObject, AValueIsCutAtItsFirstIllegalByte)
{
    for (int byte = 0; byte < 256; ++byte) {
        const bool isLegal = byte == 0x09 || byte == 0x0A || byte == 0x0D || (byte >= 0x20 && byte <= 0xFE);
        const std::string value = "ab" + std::string(1, static_cast<char>(byte)) + "c";
        XmlObject element("<e/>");
        EXPECT_EQ(element.SetAttribute("v", value).GetValue(), isLegal ? value : "ab") << byte;
        EXPECT_EQ(IsLegalXmlCharacter(static_cast<char>(byte)), isLegal) << byte;
        EXPECT_EQ(XmlObject(element.GetXmlString()).GetAttributeValue("v"), element.GetAttributeValue("v")) << byte;
    }
}

TEST(XmlObject, AttributesTakeNumbersAndCharacterArrays)
{
    XmlObject element;
    const unsigned char unterminated[3] = {'a', 'b', 'c'};
    const char padded[8] = "de";
    EXPECT_EQ(element.SetAttribute("v", unterminated, 10).GetValue(), "abc");
    EXPECT_EQ(element.SetAttribute("v", padded, 16).GetValue(), "de");
    EXPECT_EQ(element.SetAttribute("v", -1, 16).GetValue(), "ffffffff");

    XmlAttribute attribute;
    for (const auto& [base, text] : {std::pair{8, "377"}, {16, "ff"}, {2, "255"}}) {
        attribute.SetValue(255, base);
        EXPECT_EQ(attribute.GetValue(), text);
    }
    attribute.SetValue(1234567.0);
    EXPECT_EQ(attribute.GetValue(), "1.23457e+06");
}

TEST(XmlObject, ContentGrowsAtEitherEndAndClearEmptiesAll)
{
    XmlObject element("<?pi?><e a='1'>y<c/></e>");
    element.AddContent("x", XmlObject::Prepend);
    element.AddContent("z", XmlObject::Append);
    element.AddContent("?", static_cast<XmlObject::InsertionMode>(2));
    EXPECT_EQ(element.GetContent(), "xyz");

    EXPECT_FALSE(element.IsEmpty());
    element.Clear();
    EXPECT_EQ(element.GetXmlString(), "");
    element.SetXmlAttribute("version", "1.0");
    EXPECT_TRUE(element.IsEmpty());
}

TEST(XmlProperties, StateNameClassCaptionValueAndLevelInThatOrder)
{
    XmlObject report("<r/>");
    report.AddProperty("a", "A", "text", xafLogical);
    report.AddProperty("a", "A", static_cast<unsigned char>(65), xafSysMgmt);
    report.AddProperty("b", "B", 12345678.0F, xafTechnical);
    report.AddPropFmt("c", std::string("C"), "%02Xh", static_cast<unsigned char>(10), xafHexData);
    report.AddClassPropFmt(std::string("d"), " ", "D", "%d", -1, 7);
    report.AddClassPropFmt("e", "", "E", "%s", "", 0);

    EXPECT_EQ(report.GetXmlString(), R"(<r>
  <property name="a" caption="A" value="text" logical="1"/>
  <property name="a" caption="A" value="65"/>
  <property name="b" caption="B" value="1.23457e+07" techDetail="1"/>
  <property name="c" caption="C" value="0Ah" hexData="1"/>
  <property name="d" class=" " caption="D" value="-1"/>
  <property name="e" caption="E" value=""/>
</r>
)");
    EXPECT_EQ(TextItem("n", "c", "d").GetXmlString(), "<TextItem name=\"n\" caption=\"c\" description=\"d\"/>\n");
}

TEST(XmlProperties, TheFirstValueThatIsNotEmptyIsFoundAndAFormattedOneIsCut)
{
    XmlObject report("<r><other name='speed' value='1'/><Property name='Speed' value=''/></r>");
    report.AddPropFmt("SPEED", "", "%s", std::string(300, 'x').c_str());
    report.AddProperty("speed", "", "later");
    EXPECT_EQ(report.GetProperty("speed"), std::string(98, 'x'));
    EXPECT_EQ(report.GetProperty("missing"), "");
}

TEST(XmlWriter, EscapesWhatWouldBreakALineOrTheMarkup)
{
    XmlObject element("<e/>");
    element.SetContent("\t\n\r&<>\"'\xFF");
    element.SetAttribute("v", "\t\n\r&<>\"'");
    element.SetAttribute("", "lost");

    std::ostringstream stream;
    stream << element << element.GetAttributes().front();
    EXPECT_EQ(stream.str(), "<e v=\"&#09;&#10;&#13;&amp;&lt;&gt;&quot;'\" >&#09;&#10;&#13;&amp;&lt;&gt;\"'\xFF</e>\n"
                            "v=\"&#09;&#10;&#13;&amp;&lt;&gt;&quot;'\"");
}

TEST(XmlWriter, AnElementWithoutATagLeavesAnEmptyLineAndIndentsItsChildren)
{
    XmlObject root("<r/>");
    root.AddObject(XmlObject())->AddObject(XmlObject("<p><q/></p>"));
    EXPECT_EQ(root.GetXmlString(), "<r>\n\n    <p>\n      <q/>\n    </p>\n</r>\n");
    EXPECT_EQ(childOf(childOf(root, 0), 0).GetXmlString(), "    <p>\n      <q/>\n    </p>\n");
}

TEST(XmlWriter, TheVersionMovesToTheFrontOfTheDeclarationForGood)
{
    const XmlObject root("<?xml encoding='UTF-8' VERSION='1.1'?><r/>");
    EXPECT_EQ(root.GetXmlString(), "<?xml version=\"1.1\" encoding=\"UTF-8\"?>\n<r/>\n");
    EXPECT_EQ(root.FindXmlAttribute("VERSION")->GetName(), "version");
}

} // namespace
} // namespace vex::test
