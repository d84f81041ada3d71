#include "vm/osi/private/reports/ReleaseFiles.h"

#include "base/Split.h"
#include "vm/osi/private/text/LineScanner.h"
#include "vm/osi/private/text/Text.h"

namespace vex::osi {
namespace {

constexpr std::size_t kMaxLineLength = 127;

// A byte from 0x80 up counts too: the encoding of these files is unknown.
bool isControl(char c)
{
    return static_cast<signed char>(c) < ' ';
}

std::string_view trimTrailingControl(std::string_view line)
{
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && isControl(line.back()))
        line.remove_suffix(1);
    return line;
}

/// Takes the version that follows the first word and the separator, if one does.
void scanVersion(std::string_view text, std::string_view separator, Release& release)
{
    if (std::string_view version; LineScanner(text).skipWord().expect(separator).runOf("0123456789.", version))
        release.version = version;
}

} // namespace

Release parseReleaseLine(std::string_view text)
{
    Release release;
    if (text.empty())
        return release;

    const std::string_view name = trimTrailingControl(splitLines(text, kMaxLineLength).front());
    release.name = name;
    if (const std::size_t word = name.find("release"); word != std::string_view::npos)
        scanVersion(name.substr(word), " ", release);
    return release;
}

Release parseNameAndVersionLines(std::string_view text)
{
    const std::vector<std::string_view> lines = splitLines(text, kMaxLineLength);
    Release release;
    if (!lines.empty())
        release.name = trimTrailingControl(lines[0]);
    if (lines.size() > 1 && lines[1].starts_with("VERSION"))
        scanVersion(lines[1], " = ", release);
    return release;
}

Release parseBanner(std::string_view text)
{
    Release release;
    std::string& name = release.name.emplace();
    for (const std::string_view line : splitLines(text, kMaxLineLength)) {
        if (isControl(line.front()) || contains(line, "Copyright"))
            continue;
        if (!name.empty())
            name += ' ';
        name += trimTrailingControl(line);
        if (line.starts_with("Version"))
            scanVersion(line, " ", release);
    }
    return release;
}

} // namespace vex::osi
