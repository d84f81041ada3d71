#pragma once

namespace vex {

/// The translation of a printf format when it holds the same conversions in the same order, else the English format.
/// Catalogs are outside input, and printf trusts its format. Flags, width and precision are part of a conversion.
const char* chooseFormat(const char* english, const char* translation) __attribute__((format_arg(1)));

} // namespace vex
