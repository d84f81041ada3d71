// Small settings in text files that the caller names:
//
//     [section]
//     key = value
//
// Sections and keys are compared exactly, and white space around them and around a value does not count. A line that
// is neither, such as a comment or "key=" with no value, is passed over and kept. A section may occur more than once.
//
// A change is written to the path followed by ".$$$" and then renamed over the file, so a reader sees either the old or
// the new text, and a failure leaves the old. Nothing is locked: two changes of one file must not run at once.
#pragma once

#include "support/Export.h"

#include <string>

/// Removes blanks and control characters from both ends, in place, and answers `text`.
VEX_EXPORT char* strim(char* text);

/// The first value of the key in the section, or the default, also when the file cannot be read.
VEX_EXPORT std::string GetLocalConfigString(const std::string& path, const std::string& section, const std::string& key,
                                            const std::string& defaultValue);

/// Stores the first value that is not empty, or the default, cut to fit `size` bytes with its terminator. Answers the
/// length stored. Mind the order: here the path comes last.
VEX_EXPORT unsigned long GetLocalConfigString(const char* section, const char* key, const char* defaultValue,
                                              char* buffer, unsigned long size, const char* path);

/// Replaces every line of the key in the section, or adds one at the end of the section, which is added when missing.
///
/// Answers false, and leaves the file as it was, when it cannot be replaced or a text holds a line feed. A missing file
/// is created empty and answers false too; the next write succeeds.
VEX_EXPORT bool WriteLocalConfigString(const char* section, const char* key, const char* value, const char* path);

/// Removes every line of the key in the section. The file is not touched when there is none.
VEX_EXPORT void DeleteLocalConfigString(const std::string& path, const std::string& section, const std::string& key);
