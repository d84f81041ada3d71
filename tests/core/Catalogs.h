#pragma once

#include "tests/machine/TestBed.h"

#include <string>
#include <utility>
#include <vector>

namespace vex::test {

/// Writes a translation catalog of English texts and their translations.
inline void writeTranslations(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "<catalog>";
    for (const auto& [english, translation] : entries)
        text.append("<entry><key>")
            .append(english)
            .append("</key><value>")
            .append(translation)
            .append("</value></entry>");
    theMachine().writeFile(file, text + "</catalog>");
}

} // namespace vex::test
