// One pass over the text that builds each element in its final place.
#include "core/XmlObject.h"

#include "base/ScopeExit.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/private/xml/XmlCharacters.h"
#include "core/private/xml/XmlLimits.h"
#include "core/private/xml/XmlScanner.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace vex {
namespace {

constexpr StopSet kVisible = StopSet::anyBut(ascii::kSpaces);
constexpr StopSet kTagNameEnd = StopSet::anyOf(" \t\n\r>");
constexpr StopSet kAttributeStart = StopSet::anyBut(" \t\n\r/");
constexpr StopSet kAttributeNameEnd = StopSet::anyOf(" \t\n\r=>");
constexpr StopSet kEqualsOrTagEnd = StopSet::anyOf("=>");
constexpr StopSet kApostrophe = StopSet::anyOf("'");
constexpr StopSet kDoubleQuote = StopSet::anyOf("\"");
constexpr StopSet kTagStart = StopSet::anyOf("<");
constexpr StopSet kTagEnd = StopSet::anyOf(">");

// Where this thread's last parse stopped. A parse that is given a parent counts on from there.
thread_local TextPosition lastPosition;

// Only the first character is tested: it must be neither a digit nor punctuation.
bool isValidName(std::string_view name)
{
    return !name.empty() && (ascii::isLetter(name.front()) || !ascii::isPrintable(name.front()));
}

bool isQuote(char c)
{
    return c == '\'' || c == '"';
}

bool isDeclaration(std::string_view instruction)
{
    return instruction.size() > 5 && ascii::equalsIgnoringCase(instruction.substr(0, 5), "<?xml") &&
           ascii::isSpace(instruction[5]);
}

} // namespace

/// Parses one element, and its children through further parsers on the same scanner.
class XmlParser {
public:
    struct Options {
        bool lenientNames;
        bool scanOnly;
        bool nested;
    };

    XmlParser(XmlScanner& scanner, XmlObject& element, Options options, int level, std::size_t likelyChildren = 0)
        : m_scanner(scanner), m_element(element), m_start(scanner.cursor()), m_options(options), m_level(level),
          m_likelyChildren(likelyChildren)
    {}

    /// Answers false when the text ends before an element begins.
    bool parse()
    {
        if (!readProlog())
            return false;
        if (m_level > kMaxXmlLevels)
            fail(kNestedTooDeeply);

        m_scanner.step();
        readTagName();
        if (m_options.scanOnly && m_options.nested)
            skipAttributes();
        else
            readAttributes();
        if (m_scanner.current() != '>')
            failUnfinished();

        const bool closesItself = m_scanner.cursor()[-1] == '/';
        m_scanner.step();
        if (!closesItself)
            readBody();
        return true;
    }

private:
    bool readProlog()
    {
        while (const char c = m_scanner.advanceTo(kVisible)) {
            if (c != '<')
                fail("Left angle bracket character expected");
            if (m_scanner.cursor()[1] != '?')
                return true;
            readInstruction();
        }
        return false;
    }

    void readInstruction()
    {
        const char* start = m_scanner.cursor();
        const char* end = std::strstr(start + 2, "?>");
        if (!end)
            fail("Missing end tag: <?");
        m_scanner.jumpTo(end + 2);

        if (isDeclaration({start, end}))
            readDeclaration({start + 2, end});
        else
            m_element.m_instructions.emplace_back(start, end + 2);
    }

    // A declaration reads like an element once it has lost its question marks.
    void readDeclaration(std::string_view inside)
    {
        const std::string text = '<' + std::string(inside) + "/>";
        XmlScanner scanner(text.c_str(), {});
        XmlObject declaration;
        XmlParser(scanner, declaration, {}, m_level).parse();

        m_element.m_declaration = std::move(declaration.m_attributes);
        m_scanner.continueFrom(scanner.positionBefore());
    }

    void readTagName()
    {
        m_scanner.advanceTo(kVisible);
        const char* start = m_scanner.cursor();
        const char stop = m_scanner.advanceTo(kTagNameEnd);
        if (stop == '\0')
            failUnfinished();

        std::string_view name(start, m_scanner.cursor());
        if (stop == '>' && name.ends_with('/'))
            name.remove_suffix(1);
        m_element.m_tag = name;
        if (!isValidName(name))
            fail(stop == '>' ? "Invalid tag name" : "Invalid tag name: " + m_element.m_tag);
    }

    // Moves on within the start tag. Answers false at its ">", and at the end of the text.
    bool advanceInTag(const StopSet& stops)
    {
        const char c = m_scanner.advanceTo(stops);
        return c != '>' && c != '\0';
    }

    void readAttributes()
    {
        while (advanceInTag(kAttributeStart))
            readAttribute();
    }

    // An attribute that the end of the start tag cuts short is dropped.
    void readAttribute()
    {
        const char* start = m_scanner.cursor();
        m_scanner.step();
        if (!advanceInTag(kAttributeNameEnd))
            return;
        const std::string_view name(start, m_scanner.cursor());
        if (!m_options.lenientNames && !isValidName(name))
            fail("Invalid attribute name: " + std::string(name));

        if (!advanceInTag(kVisible))
            return;
        if (m_scanner.current() != '=')
            failInAttribute("Equal chracter expected: ", " attribute value: ", name, ""); // callers match this spelling
        m_scanner.step();

        if (!advanceInTag(kVisible))
            return;
        if (!isQuote(m_scanner.current()))
            failInAttribute("Single or double quote expected: ", " attribute: ", name, "\n\n\n");
        if (const std::optional<std::string_view> value = readQuoted())
            setAttribute(name, *value);
    }

    void setAttribute(std::string_view name, std::string_view value)
    {
        if (value.find('&') == std::string_view::npos)
            m_element.StoreAttribute(name, value);
        else
            m_element.StoreAttribute(name, convertEntities(value));
    }

    // A quote that is never closed holds no value and hides no ">".
    std::optional<std::string_view> readQuoted()
    {
        const StopSet& closingQuote = m_scanner.current() == '"' ? kDoubleQuote : kApostrophe;
        m_scanner.step();
        const XmlScanner start = m_scanner;
        if (m_scanner.advanceTo(closingQuote) == '\0') {
            m_scanner = start;
            m_scanner.advanceTo(kTagEnd);
            return std::nullopt;
        }

        const std::string_view value(start.cursor(), m_scanner.cursor());
        m_scanner.step();
        return value;
    }

    void skipAttributes()
    {
        while (advanceInTag(kEqualsOrTagEnd)) {
            m_scanner.step();
            if (isQuote(m_scanner.advanceTo(kVisible)))
                readQuoted();
        }
    }

    void readBody()
    {
        bool wantsContent = !m_options.scanOnly;
        for (;;) {
            const XmlScanner runStart = m_scanner;
            const bool isVisible = m_scanner.advanceTo(kVisible) != '<';
            if (m_scanner.advanceTo(kTagStart) == '\0')
                failUnfinished();
            if (isVisible && std::exchange(wantsContent, false))
                m_element.m_content = convertEntities(textWithoutComments(runStart));

            if (m_scanner.cursor()[1] == '/')
                return readEndTag();
            readChild();
        }
    }

    // The text from the scanner's place up to the next tag.
    static std::string textWithoutComments(XmlScanner scanner)
    {
        std::string text;
        for (;; scanner.skipComment()) {
            const char* start = scanner.cursor();
            scanner.advanceToOrComment(kTagStart);
            text.append(start, scanner.cursor());
            if (!scanner.atComment())
                return text;
        }
    }

    // Its name is not compared with the start tag's.
    void readEndTag()
    {
        const char* end = std::strchr(m_scanner.cursor(), '>');
        if (!end)
            fail("Missing Right Angle Bracket Character");
        m_scanner.jumpTo(end + 1);
    }

    void readChild()
    {
        m_scanner.countCurrentTwice();
        if (!(m_options.scanOnly ? scanChild() : appendChild()))
            failUnfinished();
    }

    bool scanChild()
    {
        XmlObject child;
        return parseChild(child);
    }

    // A child that is not read to its end does not stay.
    bool appendChild()
    {
        m_element.m_children.reserve(m_likelyChildren);
        XmlObject& child = m_element.AppendEmptyChild();
        bool isComplete = false;
        const ScopeExit finish([&] {
            child.m_declaration.clear();
            if (!isComplete)
                m_element.m_children.pop_back();
        });
        isComplete = parseChild(child);
        return isComplete;
    }

    bool parseChild(XmlObject& child)
    {
        const Options options{m_options.lenientNames, m_options.scanOnly, true};
        const bool found = XmlParser(m_scanner, child, options, m_level + 1, m_childrenOfLastChild).parse();
        m_childrenOfLastChild = child.m_children.size();
        return found;
    }

    [[noreturn]] void failUnfinished() const { fail("Missing end tag: " + m_element.m_tag); }

    [[noreturn]] void failInAttribute(const char* expected, const char* label, std::string_view name,
                                      const char* ending) const
    {
        fail(strprintf("%s%c%s%s tag value: %s%s", expected, m_scanner.current(), label, std::string(name).c_str(),
                       m_element.m_tag.c_str(), ending));
    }

    [[noreturn]] void fail(const std::string& reason) const
    {
        // A nested element is shown by itself, without the indentation of its place.
        const std::string partial = m_level > 1 ? XmlObject(m_element).GetXmlString() : m_element.GetXmlString();
        const TextPosition at = m_scanner.position();

        dbgprintf("XML:'%s'\n", m_start);
        dbgprinttrace();
        throw std::runtime_error(strprintf("XML Parsing Error (line %u, position %u) ", at.line, at.position) + reason +
                                 partial);
    }

    XmlScanner& m_scanner;
    XmlObject& m_element;
    const char* m_start;
    Options m_options;
    int m_level;
    // Siblings tend to be alike, and a child list that starts at the right size never has to move its elements.
    std::size_t m_likelyChildren;
    std::size_t m_childrenOfLastChild = 0;
};

} // namespace vex

const char* XmlObject::Parse(const char* text, const XmlObject* parent, bool lenientNames, bool scanOnly)
{
    using namespace vex;
    if (!text || *text == '\0')
        return text;

    RelinkIfStale();
    MarkAncestorsStale();
    XmlScanner scanner(text, parent ? lastPosition : TextPosition{});
    const ScopeExit rememberPosition([&] { lastPosition = scanner.positionBefore(); });
    const bool found = XmlParser(scanner, *this, {lenientNames, scanOnly, parent != nullptr}, 1).parse();
    return found ? scanner.cursor() : nullptr;
}
