#pragma once

#include "support/Export.h"

#include <string>

/// Fills the placeholders {0}, {1}, ... of a template, so that a translation can order its arguments as it needs.
///
/// A backslash makes the next character literal. A placeholder that names no argument stays as it is, and an opening
/// brace that is never closed is dropped. Threads may share a formatter.
class VEX_EXPORT MessageFormatter {
public:
    explicit MessageFormatter(const std::string& format);
    virtual ~MessageFormatter();

    /// `args` points at `count` texts.
    std::string FormatMessage(const std::string* args, int count) const;

private:
    std::string m_format;
};
