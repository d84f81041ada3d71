#include "core/XmlConditions.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

constexpr char kServer[] = "<server kind='rack'><fan name='1' state='ok'/><fan name='2' state='failed'/></server>";

std::unique_ptr<Condition> build(const std::string& text, XmlObject* target)
{
    XmlObject condition(text);
    return std::unique_ptr<Condition>(EvaluateConditionalXml(&condition, target));
}

TEST(XmlConditions, CombineTestsOnTheTarget)
{
    const std::string isRack = R"(<matchesFilter filter="@kind='rack'"/>)";
    const std::string hasFailed = R"(<matchesFilter filter="@state='failed'"/>)";
    const std::pair<std::string, bool> cases[] = {
        {isRack, true},
        {hasFailed, false},
        {R"(<matchesFilter filter="@kind='rack'"><or/></matchesFilter>)", true},
        {"<and>" + isRack + hasFailed + "</and>", false},
        {"<conditionTest><or>" + hasFailed + isRack + "</or>" + isRack + "</conditionTest>", true},
        {"<and><OR/><not>" + hasFailed + "</not></and>", true},
        {"<or><And/></or>", false},
        {"<findFirstMatch tagPath='disk'><and/></findFirstMatch>", false},
        {"<findFirstMatch tagPath='fan'>" + hasFailed + "</findFirstMatch>", false},
        {R"(<and><findFirstMatch tagPath="fan" filter="@name='2'">)" + hasFailed + "</findFirstMatch>" + isRack +
             "</and>",
         true},
    };
    for (const auto& [text, holds] : cases) {
        auto target = std::make_unique<XmlObject>(kServer);
        const std::unique_ptr<Condition> condition = build(text, target.get());
        target.reset();
        EXPECT_EQ(condition->Evaluate(), holds) << text;
    }
}

TEST(XmlConditions, CopeWithWhatIsMissingOrMalformed)
{
    XmlObject server(kServer);
    EXPECT_EQ(EvaluateConditionalXml(nullptr, &server), nullptr);
    EXPECT_EQ(build("<And/>", &server), nullptr);
    EXPECT_FALSE(build("<or><matchesFilter/><findFirstMatch/></or>", nullptr)->Evaluate());
    EXPECT_TRUE(build("<conditionTest/>", nullptr)->Evaluate());
    EXPECT_THROW(build(R"(<or><and/><matchesFilter filter="@kind=rack"/></or>)", &server), std::runtime_error);
}

TEST(XmlConditions, CountANullChildAsFalse)
{
    // Children by letter: 1 and 0 are flags, n is null.
    const auto with = [](ConditionalExpression* expression, std::string_view children) {
        for (const char child : children)
            expression->AddCondition(child == 'n' ? nullptr : new Flag(child == '1'));
        return std::unique_ptr<Condition>(expression);
    };
    EXPECT_FALSE(with(new AndExpression, "n")->Evaluate());
    EXPECT_FALSE(with(new AndExpression, "1n1")->Evaluate());
    EXPECT_FALSE(with(new OrExpression, "n0")->Evaluate());
    EXPECT_TRUE(with(new OrExpression, "n1")->Evaluate());
}

} // namespace
} // namespace vex::test
