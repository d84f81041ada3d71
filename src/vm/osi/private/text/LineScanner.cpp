#include "vm/osi/private/text/LineScanner.h"

#include "vm/osi/private/text/Text.h"

#include <algorithm>
#include <charconv>

namespace vex::osi {

void LineScanner::skipWhiteSpace()
{
    m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kWhiteSpace), m_rest.size()));
}

bool LineScanner::skip(std::string_view prefix)
{
    const bool found = m_rest.starts_with(prefix);
    if (found)
        m_rest.remove_prefix(prefix.size());
    return found;
}

LineScanner& LineScanner::take(std::size_t length, std::string_view& text)
{
    const std::string_view taken = m_rest.substr(0, length);
    m_rest.remove_prefix(taken.size());
    m_matches = m_matches && !taken.empty();
    if (m_matches)
        text = taken;
    return *this;
}

template <typename Number>
LineScanner& LineScanner::takeNumber(int base, Number& number)
{
    if (m_matches) {
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number, base);
        m_rest.remove_prefix(end - m_rest.data());
        m_matches = error == std::errc();
    }
    return *this;
}

LineScanner& LineScanner::expect(std::string_view pattern)
{
    for (const char& expected : pattern) {
        if (expected == ' ')
            skipWhiteSpace();
        else if (!skip({&expected, 1}))
            m_matches = false;
    }
    return *this;
}

LineScanner& LineScanner::word(std::string_view& text)
{
    skipWhiteSpace();
    return take(m_rest.find_first_of(kWhiteSpace), text);
}

LineScanner& LineScanner::skipWord()
{
    std::string_view ignored;
    return word(ignored);
}

LineScanner& LineScanner::decimal(int& number)
{
    skipWhiteSpace();
    return takeNumber(10, number);
}

LineScanner& LineScanner::hexadecimal(std::uint64_t& number)
{
    skipWhiteSpace();
    if (!skip("0x"))
        skip("0X");
    return takeNumber(16, number);
}

LineScanner& LineScanner::runOf(std::string_view characters, std::string_view& text)
{
    return take(m_rest.find_first_not_of(characters), text);
}

LineScanner& LineScanner::upTo(char stop, std::string_view& text)
{
    return take(m_rest.find(stop), text);
}

} // namespace vex::osi
