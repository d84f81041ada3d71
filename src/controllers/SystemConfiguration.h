// The system configuration: which management devices each machine has. It is "sysconf.xml" in the working directory or
// else the scrambled "sysconf.dat" (see XmlObject.h for its key):
//
//     <sysconf>
//       <SYSTEM key="0000"> the defaults </SYSTEM>
//       <SYSTEM key="7A4">
//         <APPARATUS name="Backplane" type="KZT" register="5C" bus0="01" bus1="02"/>
//         <ScanChain> see ScanChain.h </ScanChain>
//       </SYSTEM>
//     </sysconf>
//
// This machine's list is the first whose key is hwxGetMachineOrProductId(), trimmed. Keys and names are compared
// without regard to letter case, and a missing one counts as empty.
//
// Every call reads the file afresh, and any thread may call. Without a file nothing is found. A malformed one throws
// std::runtime_error.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <string>

/// The whole document, the defaults, and this machine's list. What is missing is an empty element.
VEX_EXPORT XmlObject hwxGetSysConfXml();
VEX_EXPORT XmlObject GetDefaultDeviceXml();
VEX_EXPORT XmlObject GetUnprobedDeviceXml();

/// The text of the defaults, or of one device in them. What is missing is the empty text.
VEX_EXPORT std::string hwxGetDefaultDeviceInfo();
VEX_EXPORT std::string hwxGetDefaultDeviceInfo(const std::string& name);

/// The same for this machine's list.
VEX_EXPORT std::string hwxGetUnprobedDeviceInfo();
VEX_EXPORT std::string hwxGetUnprobedDeviceInfo(const std::string& name);

/// Whether this machine's list has the device.
VEX_EXPORT bool hwxGetDeviceStatus(const std::string& name);

/// Whether it has a device whose `desc` is "UID light". A malformed file answers false.
VEX_EXPORT bool hwxDoesUIDDeviceExist();

/// The `enable` of the first device of type "LUMA", or 0. The list is found by the machine id alone. A value that is no
/// decimal number throws as StringParseUtility::ParseLong does.
VEX_EXPORT int hwxGetSystemLumaSupport();
