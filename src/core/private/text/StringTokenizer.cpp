/*
 * Cuts a text into tokens at runs of separator characters. The constructor and NextToken both end
 * by skipping separators, so m_position rests on the next token or at the end, and HasMoreTokens
 * needs only to compare.
 */
#include "core/StringTokenizer.h"

#include <algorithm>

StringTokenizer::StringTokenizer(const std::string& text, const std::string& separators)
    : m_text(text), m_separators(separators)
{
    SkipPastSeparators();
}

StringTokenizer::~StringTokenizer() = default;

bool StringTokenizer::HasMoreTokens() const
{
    return m_position < m_text.size();
}

std::string StringTokenizer::NextToken()
{
    const std::size_t start = m_position;
    m_position = std::min(m_text.find_first_of(m_separators, start), m_text.size());
    std::string token = m_text.substr(start, m_position - start);
    SkipPastSeparators();
    return token;
}

char StringTokenizer::GetLastSeparator() const
{
    return m_lastSeparator;
}

std::string StringTokenizer::LeftOverString() const
{
    return m_text.substr(m_position);
}

bool StringTokenizer::IsSeparator(char c) const
{
    return m_separators.find(c) != std::string::npos;
}

void StringTokenizer::SkipPastSeparators()
{
    // Of a run the last separator is kept: after a in "a, b", cut at comma and blank, it is the
    // blank. Without a separator it stays null.
    m_lastSeparator = '\0';
    while (HasMoreTokens() && IsSeparator(m_text[m_position]))
        m_lastSeparator = m_text[m_position++];
}
