// The texts that codes and bits stand for, as constant tables. They are translated when they are used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::smbios {

/// A caption or a word of the report. A plain literal makes one that is translated, `verbatim` one that is not.
class Text {
public:
    constexpr Text(const char* english, bool translated = true) : m_text(english), m_translated(translated) {}

    /// In the current language. The empty text stays empty.
    std::string str() const;

private:
    const char* m_text;
    bool m_translated;
};

constexpr Text verbatim(const char* text)
{
    return {text, false};
}

struct CodeText {
    unsigned code;
    Text text;
};

/// A view of either kind of table:
///
///     constexpr Text kUses[] = {"", "Other", "Unknown"};             // the codes from 0 up
///     constexpr CodeText kPorts[] = {{0x10, "USB"}, {0xFF, "Other"}}; // ascending, with gaps
///
/// A list reaches from 0 to its last code, and a code in a gap has the empty text.
class CodeList {
public:
    template <std::size_t N>
    constexpr CodeList(const Text (&texts)[N]) : m_dense(texts)
    {}
    template <std::size_t N>
    constexpr CodeList(const CodeText (&rows)[N]) : m_sparse(rows)
    {}

    /// The text of the code in the current language, or nothing beyond the list.
    std::optional<std::string> find(unsigned code) const;
    /// The same, with the translated "Undetermined" beyond the list.
    std::string textOf(unsigned code) const;

private:
    std::span<const Text> m_dense;
    std::span<const CodeText> m_sparse;
};

/// All texts in the current language.
std::vector<std::string> translateAll(std::span<const Text> texts);

/// The names of the set bits, lowest first. `names[0]` is that of bit 0; a bit without a name is left out.
std::string namesOfBits(std::span<const std::string> names, std::uint32_t bits, std::string_view separator = ", ");

} // namespace vex::smbios
