// Which machine this is, and small facts about it. Nothing is cached: each call reads its source afresh, and the
// exceptions of that pass unless noted.
#pragma once

#include "support/Export.h"

#include <string>

// From the SMBIOS report. Any thread may call these.

/// The hexadecimal digits with which the board's product begins (0xFFFF for more than four). Where that gives 0, the
/// last four characters of the server system id, which throws std::out_of_range when it is shorter. 0 means unknown.
VEX_EXPORT unsigned short hwxGetMachineId();

/// The machine id in upper-case hexadecimal without leading zeros or, when it is 0 or throws, the product name.
VEX_EXPORT std::string hwxGetMachineOrProductId();

/// Servers of that series have no machine id. It throws nothing.
VEX_EXPORT bool hwxIsRampart100SeriesServer();

/// Not trimmed, and empty when the firmware describes no system.
VEX_EXPORT std::string hwxGetProductName();

VEX_EXPORT bool hwxIsACPISupported();

// From the PCI summary. Any thread may call these.

/// 0 when the function is not listed.
VEX_EXPORT unsigned char hwxGetPhysicalPCISlotFromPCISummary(unsigned char bus, unsigned char device,
                                                             unsigned char function);

/// The I/O base of the management ASIC. Answers false, and stores 0, when there is none.
VEX_EXPORT bool hwxGetTroverIoBaseAddress(unsigned short* ioBase);

// From the health driver's extension of an IPMI sensor record, of whose id only the low byte counts. The Linux driver
// has no such records, so there these answer false.

/// The polarity is 0 or 0x80. A failure stores 0 in both.
VEX_EXPORT bool hwxGetGPIBitNumber(unsigned short recordId, unsigned char* bitNumber, unsigned char* polarity);

/// Kind 3 is a power supply, and 5 to 7 are lights. No other is controllable.
VEX_EXPORT bool hwxIsSensorSWControllable(unsigned short recordId, unsigned char kind);

/// Stores the 64 bytes for the sensor of exactly that name. A failure leaves them alone.
VEX_EXPORT bool hwxGetIpmiDeviceSdrExtension(const std::string& name, unsigned char* extension);

/// Whether the identification light is to be tested through IPMI: not in the factory, and not when the system
/// configuration lists another way to it.
VEX_EXPORT bool hwxIsUIDTestableDevice(unsigned short recordId);

// From the management processor, as TroverInterface asks it. Without an answer the versions are 0.

VEX_EXPORT unsigned int hwxTroverHWVersion();
/// Whether the hardware version is above 1.
VEX_EXPORT bool hwxIsTroverXLController();
VEX_EXPORT void hwxGetTroverFWRevision(unsigned int* majorVersion, unsigned int* minorVersion);
