#include "vm/osi/private/config/ConfigText.h"

#include "base/Split.h"
#include "vm/osi/private/text/LineScanner.h"

#include <optional>

namespace vex::osi {
namespace {

/// Follows the lines of a file, in order, on the look-out for one setting.
class SectionWalk {
public:
    explicit SectionWalk(SettingName name) : m_name(name) {}

    bool inSection() const { return m_inSection; }
    bool endsSection(std::string_view line) const { return m_inSection && line.starts_with('['); }

    /// Passes over the line and answers its value when it is a line of the setting.
    std::optional<std::string_view> pass(std::string_view line)
    {
        std::string_view name, value;
        if (line.starts_with('['))
            m_inSection = LineScanner(line).expect("[").upTo(']', name) && trimSetting(name) == m_name.section;
        else if (m_inSection && LineScanner(line).upTo('=', name).expect("= ").rest(value) &&
                 trimSetting(name) == m_name.key)
            return trimSetting(value);
        return std::nullopt;
    }

private:
    SettingName m_name;
    bool m_inSection = false;
};

} // namespace

std::string_view trimSetting(std::string_view text)
{
    const auto isBlank = [](unsigned char byte) { return byte <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> findSetting(std::string_view text, SettingName name)
{
    std::vector<std::string_view> values;
    SectionWalk walk(name);
    for (const std::string_view line : splitLines(text)) {
        if (const std::optional<std::string_view> value = walk.pass(line))
            values.push_back(*value);
    }
    return values;
}

std::string withSetting(std::string_view text, SettingName name, std::string_view value)
{
    const std::string keyLine = std::string(name.key).append("=").append(value).append("\n");
    std::string result;
    bool written = false;

    SectionWalk walk(name);
    for (const std::string_view line : splitLines(text)) {
        if (!written && walk.endsSection(line)) {
            result += keyLine;
            written = true;
        }
        const bool replaces = walk.pass(line).has_value();
        result += replaces ? keyLine : line;
        written = written || replaces;
    }
    if (written)
        return result;

    if (!result.empty() && !result.ends_with('\n'))
        result += '\n';
    if (!walk.inSection())
        result.append("[").append(name.section).append("]\n");
    return result + keyLine;
}

std::string withoutSetting(std::string_view text, SettingName name)
{
    std::string result;
    SectionWalk walk(name);
    for (const std::string_view line : splitLines(text)) {
        if (!walk.pass(line))
            result += line;
    }
    return result;
}

} // namespace vex::osi
