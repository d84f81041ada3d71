#include "core/XmlObject.h"
#include "core/internal/Report.h"
#include "core/private/xml/XmlCharacters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <utility>

namespace vex {
namespace {

// What each byte is written as; null for a byte that stands for itself.
using Escapes = std::array<const char*, 256>;

constexpr Escapes makeEscapes(const char* doubleQuote)
{
    Escapes escapes{};
    escapes['\t'] = "&#09;";
    escapes['\n'] = "&#10;";
    escapes['\r'] = "&#13;";
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['"'] = doubleQuote;
    return escapes;
}

constexpr Escapes kContentEscapes = makeEscapes(nullptr);
constexpr Escapes kValueEscapes = makeEscapes("&quot;");

constexpr std::size_t kIndentWidth = 2;

} // namespace

class XmlWriter {
public:
    template <typename Node>
    static std::string textOf(const Node& node)
    {
        XmlWriter writer;
        writer.write(node);
        writer.m_text.resize(writer.m_length);
        return std::move(writer.m_text);
    }

private:
    void write(const XmlObject& element)
    {
        if (!element.m_parent && !element.m_declaration.empty())
            writeDeclaration(element);
        writeInstructions(element);

        const bool hasTag = !element.m_tag.empty();
        if (hasTag) {
            indent(element);
            put("<");
            put(element.m_tag);
        }
        write(element.m_attributes);
        if (!hasTag) {
            writeBody(element);
        } else if (element.m_children.empty() && element.m_content.empty()) {
            put("/>\n");
        } else {
            put(">");
            writeBody(element);
            writeEndTag(element);
        }
    }

    void writeDeclaration(const XmlObject& root)
    {
        // XML wants the version first.
        std::vector<XmlAttribute>& declaration = root.m_declaration;
        if (declaration.front().GetName() != "version") {
            const XmlAttribute version("version", root.GetXmlAttributeValue("version", "1.0"));
            std::erase(declaration, version);
            declaration.insert(declaration.begin(), version);
        }
        put("<?xml");
        write(declaration);
        put("?>\n");
    }

    void writeInstructions(const XmlObject& element)
    {
        for (const std::string& instruction : element.m_instructions) {
            if (instruction.empty())
                continue;
            indent(element);
            put(instruction);
            put("\n");
        }
    }

    void writeBody(const XmlObject& element)
    {
        putEscaped(element.m_content, kContentEscapes);
        if (element.m_content.empty() && !element.m_children.empty())
            put("\n");
        for (const XmlObject& child : element.m_children)
            write(child);
    }

    void writeEndTag(const XmlObject& element)
    {
        if (!element.m_children.empty())
            indent(element);
        put("</");
        put(element.m_tag);
        put(">\n");
    }

    void write(const std::vector<XmlAttribute>& attributes)
    {
        for (const XmlAttribute& attribute : attributes) {
            put(" ");
            write(attribute);
        }
    }

    void write(const XmlAttribute& attribute)
    {
        if (attribute.GetName().empty())
            return;
        put(attribute.GetName());
        put("=\"");
        putEscaped(attribute.GetValue(), kValueEscapes);
        put("\"");
    }

    void indent(const XmlObject& element)
    {
        const std::size_t blanks = kIndentWidth * std::max(element.m_depth, 0);
        std::memset(extend(blanks), ' ', blanks);
    }

    void putEscaped(std::string_view text, const Escapes& escapes)
    {
        const auto escapeOf = [&](unsigned char byte) { return escapes[byte]; };
        for (auto next = text.begin();; ++next) {
            const auto plain = std::exchange(next, std::find_if(next, text.end(), escapeOf));
            put({plain, next});
            if (next == text.end())
                return;
            put(escapeOf(*next));
        }
    }

    void put(std::string_view text) { std::memcpy(extend(text.size()), text.data(), text.size()); }

    // A report is made of very many very short pieces, and std::string::append is a call for each.
    char* extend(std::size_t count)
    {
        if (m_text.size() - m_length < count)
            m_text.resize(2 * (m_length + count));
        m_length += count;
        return m_text.data() + m_length - count;
    }

    std::string m_text;
    std::size_t m_length = 0;
};

} // namespace vex

namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 0xFF;

constexpr bool hasByteBelow(std::uint64_t word, std::uint8_t limit)
{
    return ((word - kOnes * limit) & ~word & (kOnes * 0x80)) != 0;
}

constexpr bool hasByte(std::uint64_t word, std::uint8_t byte)
{
    return hasByteBelow(word ^ (kOnes * byte), 1);
}

// Whether any of eight bytes is one that is escaped or not legal.
constexpr bool needsCare(std::uint64_t word)
{
    return hasByteBelow(word, 0x20) || hasByte(word, '"') || hasByte(word, '&') || hasByte(word, '<') ||
           hasByte(word, '>') || hasByte(word, 0xFF);
}

} // namespace

char* vex::putXmlAttribute(char* out, std::string_view name, std::string_view value)
{
    static constexpr auto kIsPlain = [] {
        std::array<bool, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = isLegalInXml(static_cast<char>(byte)) && !kValueEscapes[byte];
        return table;
    }();
    static_assert(xmlAttributeRoom("", "\"") == std::char_traits<char>::length(" =\"&quot;\""));
    constexpr std::size_t kWord = sizeof(std::uint64_t);

    *out++ = ' ';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '=';
    *out++ = '"';

    // Nearly every value is plain, and is copied a word at a time. What SetAttribute cuts away, and what is
    // escaped, are found in the same pass.
    const char* in = value.data();
    const char* const end = in + value.size();
    for (std::uint64_t word = 0; end - in >= static_cast<std::ptrdiff_t>(kWord); in += kWord, out += kWord) {
        std::memcpy(&word, in, kWord);
        if (needsCare(word))
            break;
        std::memcpy(out, &word, kWord);
    }
    for (; in != end; ++in) {
        const auto byte = static_cast<unsigned char>(*in);
        if (kIsPlain[byte]) {
            *out++ = *in;
            continue;
        }
        if (!kValueEscapes[byte])
            break;
        out = std::copy_n(kValueEscapes[byte], std::strlen(kValueEscapes[byte]), out);
    }
    *out++ = '"';
    return out;
}

std::string XmlObject::GetXmlString() const
{
    return vex::XmlWriter::textOf(*this);
}

std::ostream& operator<<(std::ostream& out, const XmlObject& element)
{
    return out << element.GetXmlString() << std::flush;
}

std::ostream& operator<<(std::ostream& out, const XmlAttribute& attribute)
{
    return out << vex::XmlWriter::textOf(attribute);
}
