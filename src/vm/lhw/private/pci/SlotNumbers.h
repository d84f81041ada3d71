#pragma once

#include "vm/lhw/private/pci/SmbiosSlots.h"

namespace vex {

/// Appends the slot of the function or else of the nearest bridge above it that has one, 0 without any, and the width
/// of that slot where it is known. The first call in the life of the process chooses the source of slot numbers.
void AddSlotNumberInfo(XmlObject& element, const BridgeTable& bridges, const SlotReport& report, PciAddress address);

} // namespace vex
