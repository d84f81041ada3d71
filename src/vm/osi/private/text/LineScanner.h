#pragma once

#include <cstdint>
#include <string_view>

namespace vex::osi {

/// Takes a line apart as sscanf does, but with no buffer to overrun and in any locale. The steps are chained, and after
/// the first that fails the others do nothing:
///
///     if (LineScanner(line).decimal(channel).expect(": ").rest(owner)) ...
///
/// The texts handed out are parts of the line, which ends at its first zero byte.
class LineScanner {
public:
    explicit LineScanner(std::string_view line) : m_rest(line.substr(0, line.find('\0'))) {}

    /// Whether every step so far has succeeded.
    explicit operator bool() const { return m_matches; }

    /// Fixed text, in which a blank stands for any amount of white space, also none.
    LineScanner& expect(std::string_view pattern);

    // These skip white space first. A number that does not fit is no number.
    LineScanner& word(std::string_view& text);
    LineScanner& skipWord();
    LineScanner& decimal(int& number);
    LineScanner& hexadecimal(std::uint64_t& number);

    // These need at least one character.
    LineScanner& runOf(std::string_view characters, std::string_view& text);
    LineScanner& upTo(char stop, std::string_view& text);
    LineScanner& rest(std::string_view& text) { return upTo('\n', text); }

private:
    void skipWhiteSpace();
    bool skip(std::string_view prefix);
    LineScanner& take(std::size_t length, std::string_view& text);
    template <typename Number>
    LineScanner& takeNumber(int base, Number& number);

    std::string_view m_rest;
    bool m_matches = true;
};

} // namespace vex::osi
