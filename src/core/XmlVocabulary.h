// The words and detail levels that all reports share.
#pragma once

#include "support/Export.h"

/// Tags, attribute names and values. The text of each is its name, unless noted.
namespace xmldef {

VEX_EXPORT extern const char* const Seed;
VEX_EXPORT extern const char* const added;
VEX_EXPORT extern const char* const advancedNestedChanges;
VEX_EXPORT extern const char* const caption;
VEX_EXPORT extern const char* const changed;
VEX_EXPORT extern const char* const code;
VEX_EXPORT extern const char* const compareResult;
VEX_EXPORT extern const char* const description;
VEX_EXPORT extern const char* const error;
VEX_EXPORT extern const char* const errorCode;
VEX_EXPORT extern const char* const eventNumber;
VEX_EXPORT extern const char* const hexData;
VEX_EXPORT extern const char* const index;
VEX_EXPORT extern const char* const logical;
VEX_EXPORT extern const char* const max;
VEX_EXPORT extern const char* const min;
VEX_EXPORT extern const char* const name;
VEX_EXPORT extern const char* const nestedChanges;
VEX_EXPORT extern const char* const property;
VEX_EXPORT extern const char* const removed;
VEX_EXPORT extern const char* const repairAction;
VEX_EXPORT extern const char* const structure;
VEX_EXPORT extern const char* const techDetail;
VEX_EXPORT extern const char* const type;
VEX_EXPORT extern const char* const value;
VEX_EXPORT extern const char* const warning;

VEX_EXPORT extern const char* const class_x; ///< "class"
VEX_EXPORT extern const char* const enum_x;  ///< "ENUM"
VEX_EXPORT extern const char* const int_x;   ///< "int"
VEX_EXPORT extern const char* const strTrue; ///< "true"

} // namespace xmldef

/// The detail level of a property: 0 or one of the constants below. These are levels, not bits.
using PropertyFlags = int;

VEX_EXPORT extern const int xafLogical;   ///< 1: adds logical="1"
VEX_EXPORT extern const int xafSysMgmt;   ///< 2: adds nothing
VEX_EXPORT extern const int xafTechnical; ///< 3: adds techDetail="1"
VEX_EXPORT extern const int xafHexData;   ///< 4: adds hexData="1"
