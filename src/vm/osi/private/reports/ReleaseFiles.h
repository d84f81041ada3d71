// The forms in which distributions state their name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vex::osi {

struct Release {
    /// Nothing when the file does not say.
    std::optional<std::string> name;
    /// Digits and dots, or empty.
    std::string version;
};

/// One line, as in "Some Linux release 5.3 (Name)".
Release parseReleaseLine(std::string_view text);

/// A line with the name, then one as in "VERSION = 10".
Release parseNameAndVersionLines(std::string_view text);

/// The login banner, whose lines are joined. One of them may read "Version 9.1".
Release parseBanner(std::string_view text);

} // namespace vex::osi
