// Each decoder appends a part of a function's 64-byte configuration header to its element of the PCI summary.
#pragma once

#include "core/XmlObject.h"
#include "platform/PciAccess.h"

namespace vex {

/// Whether the header is that of a PCI-to-PCI bridge.
bool IsPCIBridge(const PCI_DeviceAccessor& function);

void AddClassCodeInfo(XmlObject& element, const PCI_DeviceAccessor& function);
/// Adds nothing unless the function is a bridge.
void AddBridgeHeaderInfo(XmlObject& element, const PCI_DeviceAccessor& function);
void AddBaseAddressRegisters(XmlObject& element, const PCI_DeviceAccessor& function);
void AddCommandRegisterInfo(XmlObject& element, const PCI_DeviceAccessor& function);
void AddStatusRegisterInfo(XmlObject& element, const PCI_DeviceAccessor& function);
void AddHeaderMiscInfo(XmlObject& element, const PCI_DeviceAccessor& function);
void AddConfigSpace(XmlObject& element, const PCI_DeviceAccessor& function);

} // namespace vex
