// Tests on a document that are themselves written in XML:
//
//     <matchesFilter filter="..."/>                  the target matches the filter
//     <findFirstMatch tagPath="..." filter="...">    the target has such an element, and the conditions inside all hold
//                                                    for the first one
//     <conditionTest> or <and>                       all conditions inside hold
//     <or>                                           one of them holds
//
// These tags are case-sensitive. Any other element is ignored with all that it holds.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <memory>
#include <vector>

/// A finished tree of conditions refers to no document, and threads may share it.
class VEX_EXPORT Condition {
public:
    virtual ~Condition();
    virtual bool Evaluate() const = 0;
};

/// An answer that is known already.
class VEX_EXPORT Flag : public Condition {
public:
    explicit Flag(bool value) : m_value(value) {}

    bool Evaluate() const override;

private:
    bool m_value;
};

class VEX_EXPORT ConditionalExpression : public Condition {
public:
    /// Appends a condition, and owns it from now on. A null one counts as false.
    void AddCondition(Condition* condition);

protected:
    std::vector<std::unique_ptr<Condition>> m_conditions;
};

/// True when it is empty.
class VEX_EXPORT AndExpression : public ConditionalExpression {
public:
    bool Evaluate() const override;
};

/// False when it is empty.
class VEX_EXPORT OrExpression : public ConditionalExpression {
public:
    bool Evaluate() const override;
};

/// Runs every test of the condition against the target now, and answers a tree of the results for the caller to
/// evaluate and delete. Without a target every test fails. It answers null when the condition is null or has none of
/// the tags above. A malformed filter throws std::runtime_error.
VEX_EXPORT Condition* EvaluateConditionalXml(XmlObject* condition, XmlObject* target);
