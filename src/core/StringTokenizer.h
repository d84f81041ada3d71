#pragma once

#include "support/Export.h"

#include <string>

/// Splits its own copy of a text at runs of separator characters, so no token is empty.
class VEX_EXPORT StringTokenizer {
public:
    StringTokenizer(const std::string& text, const std::string& separators);
    virtual ~StringTokenizer();

    bool HasMoreTokens() const;

    /// The next token, or the empty text when none is left.
    std::string NextToken();

    /// The last separator of the run skipped most recently, or 0 when that run was empty.
    char GetLastSeparator() const;

    /// What has not been handed out yet, unsplit.
    std::string LeftOverString() const;

    bool IsSeparator(char c) const;
    void SkipPastSeparators();

private:
    std::size_t m_position = 0;
    std::string m_text;
    std::string m_separators;
    char m_lastSeparator = '\0';
};
