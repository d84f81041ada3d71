#pragma once

#include "core/XmlObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

/// A filter of the path language, such as "@name='cpu0' $speed='2400'". It is read once, when the first element is
/// tested, so a malformed filter with nothing to test throws nothing. The text must outlive it.
class XmlFilter {
public:
    explicit XmlFilter(std::string_view text) : m_text(text) {}

    bool passes(const XmlObject& element);

private:
    enum class Subject { Attribute, Property, Child };
    enum class Relation { Equals, Contains, Differs, Exists };

    struct Test {
        explicit Test(const XmlAttribute& written);

        bool passes(const XmlObject& element) const;
        bool holdsForValue(std::string_view actual) const;
        bool holdsForContent(const std::string& content) const;
        bool holdsForChildren(const std::vector<XmlObject>& children) const;

        Subject subject = Subject::Child;
        Relation relation = Relation::Equals;
        std::string name;
        std::string value;
    };

    std::vector<Test> readTests() const;

    std::string_view m_text;
    std::optional<std::vector<Test>> m_tests;
};

} // namespace vex
