#include "vm/lhw/private/smbios/CodeList.h"

#include "core/Translation.h"

#include <algorithm>

namespace vex::smbios {

std::string Text::str() const
{
    return m_translated && *m_text != '\0' ? Translate(m_text) : m_text;
}

std::optional<std::string> CodeList::find(unsigned code) const
{
    if (code < m_dense.size())
        return m_dense[code].str();

    const auto row = std::ranges::lower_bound(m_sparse, code, {}, &CodeText::code);
    if (row == m_sparse.end())
        return std::nullopt;
    return row->code == code ? row->text.str() : std::string();
}

std::string CodeList::textOf(unsigned code) const
{
    std::optional<std::string> text = find(code);
    return text ? std::move(*text) : Translate("Undetermined");
}

std::vector<std::string> translateAll(std::span<const Text> texts)
{
    std::vector<std::string> translated;
    translated.reserve(texts.size());
    for (const Text& text : texts)
        translated.push_back(text.str());
    return translated;
}

std::string namesOfBits(std::span<const std::string> names, std::uint32_t bits, std::string_view separator)
{
    std::string joined;
    for (const std::string& name : names) {
        if (bits & 1)
            joined.append(joined.empty() ? "" : separator).append(name);
        bits >>= 1;
    }
    return joined;
}

} // namespace vex::smbios
