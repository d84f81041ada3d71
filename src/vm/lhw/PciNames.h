// Names of PCI vendors and boards, from files that the user supplies.
//
// "pcivendors.txt" in the working directory has a line for each vendor, in ascending order: four hexadecimal digits,
// one separator and the name. It is read until that has once given a vendor, and then kept.
//
// "allboards.xml" and "pciboards.xml" are looked for in "/vantor/utils/" and then in the working directory. Every
// query sees them as they are now; one that is malformed throws std::runtime_error. An id is vendor and device, or
// these followed by subsystem vendor and subsystem:
//
//     <SSBoardList>
//       <PCI><dev id="1D6E00051D6E0001"><name>Some Board</name></dev></PCI>
//     </SSBoardList>
//
// Any thread may call these functions. Unless noted, a miss leaves the out parameters as they were.
#pragma once

#include "support/Export.h"

#include <string>

VEX_EXPORT bool GetPCIVendorName(unsigned short vendorId, std::string& name);

/// The `name` that hwxFindPCIOverrideTagValue finds for these ids, or else for a subsystem of all zeros.
VEX_EXPORT bool hwxGetPCIDeviceName(std::string& name, unsigned short vendorId, unsigned short deviceId,
                                    unsigned short subVendorId, unsigned short subsystemId);

/// The text of a board's child `tag` or, for "@tag", of its attribute. "allboards.xml" is asked before
/// "pciboards.xml", each for the long id and then for the short one, in either case of letters. An empty text is a
/// miss, and a miss clears `value`.
VEX_EXPORT bool hwxFindPCIOverrideTagValue(const std::string& tag, std::string& value, unsigned short vendorId,
                                           unsigned short deviceId, unsigned short subVendorId,
                                           unsigned short subsystemId);

/// A name, possibly empty, from "allboards.xml" alone: by the long id in <PCI> or, when both subsystem ids are 0, by
/// the short one in <Controllers>. Ids must be in upper case.
VEX_EXPORT bool GetPCIDeviceNameFromXmlFile(unsigned short vendorId, unsigned short deviceId,
                                            unsigned short subVendorId, unsigned short subsystemId, std::string& name);

/// Which error logs a board of "pciboards.xml" keeps: the low bytes of the numbers in its <HardwareErrorsSupport>,
/// <FormatErrorsSupport> and <PredictiveFailureErrorsSupport>, and 0 for each that it lacks. Its id must be `boardId`
/// as eight upper-case digits. A null pointer is passed over.
VEX_EXPORT bool hwxGetMnPLogSupport(unsigned int boardId, unsigned char* hardwareErrors, unsigned char* formatErrors,
                                    unsigned char* predictiveFailureErrors);
