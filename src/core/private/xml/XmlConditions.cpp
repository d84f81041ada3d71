#include "core/XmlConditions.h"

#include <algorithm>

namespace {

constexpr char kFilter[] = "filter";

bool holds(const std::unique_ptr<Condition>& condition)
{
    return condition && condition->Evaluate();
}

std::unique_ptr<Condition> buildCondition(const XmlObject& element, const XmlObject* target)
{
    const std::string& tag = element.GetTag();
    if (tag == "matchesFilter")
        return std::make_unique<Flag>(target && target->MatchesFilter(element.GetAttributeValue(kFilter)));

    std::unique_ptr<ConditionalExpression> expression;
    if (tag == "findFirstMatch") {
        if (target)
            target = target->FindFirstMatch(element.GetAttributeValue("tagPath"), element.GetAttributeValue(kFilter));
        expression = std::make_unique<AndExpression>();
        expression->AddCondition(new Flag(target != nullptr));
    } else if (tag == "conditionTest" || tag == "and") {
        expression = std::make_unique<AndExpression>();
    } else if (tag == "or") {
        expression = std::make_unique<OrExpression>();
    } else {
        return nullptr;
    }

    for (const XmlObject& child : element.GetObjects()) {
        if (std::unique_ptr<Condition> condition = buildCondition(child, target))
            expression->AddCondition(condition.release());
    }
    return expression;
}

} // namespace

Condition::~Condition() = default;

bool Flag::Evaluate() const
{
    return m_value;
}

void ConditionalExpression::AddCondition(Condition* condition)
{
    m_conditions.push_back(std::unique_ptr<Condition>(condition));
}

bool AndExpression::Evaluate() const
{
    return std::ranges::all_of(m_conditions, holds);
}

bool OrExpression::Evaluate() const
{
    return std::ranges::any_of(m_conditions, holds);
}

Condition* EvaluateConditionalXml(XmlObject* condition, XmlObject* target)
{
    return condition ? buildCondition(*condition, target).release() : nullptr;
}
