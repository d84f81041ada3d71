// What has changed from one report to the next.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

/// Answers whether two trees are equal, and marks in the second what is not, with the attribute `compareResult`:
///
///     changed                its content or an attribute differs; the case of attribute values does not count
///     added                  the first tree has no such element
///     removed                a placeholder, with only the tag and name, for what the second tree lacks
///     nestedChanges          an element further down is marked
///     advancedNestedChanges  the same, and the first such element has techDetail="1" or hexData="1"
///
/// Children are paired by tag and `name` attribute without regard to case, and in their order where those are equal.
/// Partners, or roots, whose tags or names are not exactly the same give false and a debug line, but no mark. Of an
/// element that is marked already, only the children are compared.
///
/// Both trees change. In each, a named child goes when an earlier sibling has exactly its tag and name. The first
/// gains placeholders for what was added, and has its children put in the order of the second. A tree that is compared
/// with itself is equal and stays as it is. When one tree lies inside the other, a copy stands in for the first.
VEX_EXPORT bool CompareObjects(XmlObject& first, XmlObject& second);

/// Marks those ancestors of a marked element that have no mark yet as holding nested changes.
VEX_EXPORT void SetParentCompareResult(XmlObject& element);
