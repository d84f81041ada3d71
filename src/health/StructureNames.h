// The health reports name their elements after their captions.
#pragma once

#include "core/XmlObject.h"
#include "model/Data.h"
#include "support/Export.h"

#include <string>

/// These change the 26 letters of ASCII and nothing else.
VEX_EXPORT char toCap(char c);
VEX_EXPORT char toLower(char c);

/// Lowers the first character and joins the words, each with a capital: "Supports RIV rate" gives supportsRIVRate,
/// and "APIC Info" aPICInfo.
VEX_EXPORT std::string formatToVariableName(std::string caption);

/// Appends a property for each of the structure's, with such a name and the translated caption.
VEX_EXPORT void fillXml(StructData* data, XmlObject& xml);
