#pragma once

#include <clocale>

namespace vex {

/// Puts the calling thread into the "C" locale until the end of the scope, so that the C library reads and writes
/// numbers and dates the same way whatever locale the host program has set.
class ClassicLocale {
public:
    ClassicLocale() : m_classic(newlocale(LC_ALL_MASK, "C", nullptr)), m_previous(uselocale(m_classic)) {}
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

    ~ClassicLocale()
    {
        uselocale(m_previous);
        if (m_classic)
            freelocale(m_classic);
    }

private:
    locale_t m_classic;
    locale_t m_previous;
};

} // namespace vex
