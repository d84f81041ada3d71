// The characters of XML text, which the library treats as single bytes.
#pragma once

#include "support/Export.h"

#include <string>

/// Tab, line feed, carriage return and 0x20 to 0xFE.
VEX_EXPORT bool IsLegalXmlCharacter(char c);

/// Tab, line feed, carriage return and blank.
VEX_EXPORT bool IsSpaceCharacter(char c);

/// Replaces &lt; &gt; &amp; &apos; &quot; &#09; &#10; and &#13; in one pass. Other references stay as they are.
VEX_EXPORT std::string ConvertEntitiesToChars(const char* text);
