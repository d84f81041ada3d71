#include "core/XmlComparison.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

// The tree in its canonical text, with "is" standing for "compareResult".
std::string textOf(std::string xml)
{
    for (std::size_t at = 0; (at = xml.find(" is=", at)) != std::string::npos;)
        xml.replace(at, 3, " compareResult");
    return XmlObject(xml).GetXmlString();
}

struct Case {
    const char* first;
    const char* second;
    /// What becomes of each tree. Null means that it stays as it is.
    const char* firstAfter;
    const char* secondAfter;
};

void expectOutcomes(bool equal, std::initializer_list<Case> cases)
{
    for (const auto& [firstText, secondText, firstAfter, secondAfter] : cases) {
        SCOPED_TRACE(std::string(firstText) + " against " + secondText);
        XmlObject first(textOf(firstText));
        XmlObject second(textOf(secondText));
        EXPECT_EQ(CompareObjects(first, second), equal);
        EXPECT_EQ(first.GetXmlString(), textOf(firstAfter ? firstAfter : firstText));
        EXPECT_EQ(second.GetXmlString(), textOf(secondAfter ? secondAfter : secondText));
    }
}

TEST(XmlComparison, OverlooksOrderTheCaseOfValuesAndNamedDuplicates)
{
    const char* awkwardNames = "<r><a name=\"it's\"/><a name='&amp;amp;'/></r>";
    const char* unnamed = "<r><i>1</i><i>2</i></r>";
    expectOutcomes(true,
                   {
                       {"<r a='x' b='y'/>", "<r B='Y' a='x'/>", nullptr, nullptr},
                       {awkwardNames, awkwardNames, nullptr, nullptr},
                       {unnamed, unnamed, nullptr, nullptr},
                       {"<r><a name='1'><x/></a><b name='1'/><a/></r>", "<r><a/><b name='1'/><a name='1'><x/></a></r>",
                        "<r><a/><b name='1'/><a name='1'><x/></a></r>", nullptr},
                       {"<r><a name='1'/><a name='1'>x</a><b/></r>", "<r><a name='1'/><b/><a name='1'>y</a></r>",
                        "<r><a name='1'/><b/></r>", "<r><a name='1'/><b/></r>"},
                       {"<r><a><x/></a><b/><c/><d/><e/><f/></r>", "<r><c/><a><x/></a><b/><d/><f/><e/></r>",
                        "<r><c/><a><x/></a><b/><d/><f/><e/></r>", nullptr},
                       {"<r>old</r>", "<r is='changed'>new</r>", nullptr, nullptr},
                   });
}

TEST(XmlComparison, MarksWhatChangedAndItsAncestors)
{
    expectOutcomes(
        false, {
                   {"<r>x</r>", "<r>X</r>", nullptr, "<r is='changed'>X</r>"},
                   {"<r a='1'/>", "<r a='1' b='2'/>", nullptr, "<r a='1' b='2' is='changed'/>"},
                   {"<r><a name='1'/><s><b>1</b></s></r>", "<r><a name='1'/><a name='1'/><s><b>2</b></s></r>", nullptr,
                    "<r is='nestedChanges'><a name='1'/><s is='nestedChanges'><b is='changed'>2</b></s></r>"},
                   {"<r a='1'/>", "<r b='1'/>", nullptr, "<r b='1' is='changed'/>"},
                   {"<r a='1'><b/></r>", "<r a='10'><b/></r>", nullptr, "<r a='10' is='changed'><b/></r>"},
                   {"<r><s><a hexData='1'>1</a></s><t><b>1</b></t></r>",
                    "<r><s><a hexData='1'>2</a></s><t><b>2</b></t></r>", nullptr,
                    "<r is='advancedNestedChanges'><s is='advancedNestedChanges'><a hexData='1' is='changed'>2</a></s>"
                    "<t is='nestedChanges'><b is='changed'>2</b></t></r>"},
                   {"<r><s><a>1</a></s></r>", "<r><s is='added'><a>2</a></s></r>", nullptr,
                    "<r is='nestedChanges'><s is='added'><a is='changed'>2</a></s></r>"},
               });
}

TEST(XmlComparison, FillsInWhatWasAddedOrRemoved)
{
    expectOutcomes(
        false,
        {
            {"<r><b/></r>", "<r><a name='n' techDetail='1'><x/></a><b/></r>", "<r><a name='n'><x name=''/></a><b/></r>",
             "<r is='advancedNestedChanges'><a name='n' techDetail='1' is='added'><x is='added'/></a><b/></r>"},
            {"<r><a name='n' v='1'><x/></a></r>", "<r><b hexData='1'/></r>",
             "<r><b name=''/><a name='n' v='1'><x/></a></r>",
             "<r is='nestedChanges'><b hexData='1' is='added'/><a name='n' is='removed'><x name='' "
             "is='removed'/></a></r>"},
            {"<r><i>1</i><i>2</i></r>", "<r><i>1</i></r>", nullptr,
             "<r is='nestedChanges'><i>1</i><i name='' is='removed'/></r>"},
            {"<r><i>1</i></r>", "<r><i>1</i><i>2</i></r>", "<r><i>1</i><i name=''/></r>",
             "<r is='nestedChanges'><i>1</i><i is='added'>2</i></r>"},
        });
}

TEST(XmlComparison, OnlyReportsTagsAndNamesThatDifferInCase)
{
    EXPECT_EQ(debugOutputOf([] {
                  expectOutcomes(false, {{"<r>1</r>", "<R>2</R>", nullptr, nullptr},
                                         {"<r><a name='n'/><b/></r>", "<r><a name='N'/><B/></r>", nullptr, nullptr}});
              }),
              "Different tags encountered in comparison: \"r\" and \"R\"\n"
              "Different name attributes encountered in comparison: \"n\" and \"N\"\n"
              "Different tags encountered in comparison: \"b\" and \"B\"\n");
}

TEST(XmlComparison, TakesATreeAgainstItselfOrItsOwnChild)
{
    const std::string text = "<r><r/><a name='1'/><a name='1'/></r>";
    XmlObject tree(text);
    EXPECT_TRUE(CompareObjects(tree, tree));
    EXPECT_EQ(tree.GetXmlString(), textOf(text));

    EXPECT_FALSE(CompareObjects(tree, *tree.BeginObjects()));
    EXPECT_EQ(tree.GetXpathValue("r/a/@compareResult"), "removed");

    tree = XmlObject(text);
    EXPECT_FALSE(CompareObjects(*tree.BeginObjects(), tree));
    EXPECT_EQ(tree.GetXpathValue("a/@compareResult"), "added");
}

TEST(XmlComparison, MarksTheAncestorsOfAChildThatWasAssignedTo)
{
    XmlObject first("<r><a>1</a></r>");
    XmlObject second(first);
    *second.BeginObjects() = XmlObject("<a>2</a>");

    EXPECT_FALSE(CompareObjects(first, second));
    EXPECT_EQ(second.GetAttributeValue("compareResult"), "nestedChanges");
}

} // namespace
} // namespace vex::test
