#include "base/Split.h"

namespace vex {

std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLength)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, maxLength);
        if (const std::size_t lineFeed = line.find('\n'); lineFeed != std::string_view::npos)
            line = line.substr(0, lineFeed + 1);
        lines.push_back(line);
        text.remove_prefix(line.size());
    }
    return lines;
}

std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

} // namespace vex
