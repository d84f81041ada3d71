// The PCI summary: one document that describes every PCI function of the machine.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <string>

/// The text of a <structure name="pciSummary"> with one structure for each function, in the order of their addresses:
/// identifiers and names, the decoded configuration header, the topmost bridge above it, its slot and a dump.
///
/// The first call stores it as "pcisummary.xml" (mode 0600) in the working directory. For as long as that file holds
/// a document, every call answers with it, whatever the hardware or the language; remove it to get a fresh one. A
/// summary of a machine that lists no function is not stored.
///
/// Any thread may call it. Callers take turns, also with other programs of the same directory. A configuration header
/// that cannot be read, and a stored summary or board file that is malformed, throw std::runtime_error. Then nothing
/// is stored.
VEX_EXPORT std::string hwxGetPCISummary();

/// The empty text. Slots are part of the summary.
VEX_EXPORT std::string hwxGetPCISlotSummary();

/// Appends a property `friendlyName` to each function of a parsed summary that the operating system describes, in
/// "/proc/pci" or else through lspci. A description that begins with the function's vendor name loses that. Without
/// either source the document stays as it is.
VEX_EXPORT void GetOS_PCIInfo(XmlObject& pciDocument);
