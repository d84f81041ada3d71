// The decoders of the SMBIOS structure types. Clients seldom need them: PrintSmbiosStruct calls the right one.
//
// Threads: decoders read the version bytes of "Smbios.h", so none may run while another thread makes a request.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <string>

/// Appends the element of one structure to `parent`. A field beyond the length that the structure states reads as 0.
///
/// `strings` has 256 entries: entry n is the structure's n-th string without trailing blanks, and all others are
/// empty. `stringCount` is one more than the number of strings.
using SmbiosTypeDecoder = void(unsigned char* structure, std::string* strings, int stringCount, XmlObject& parent);

/// For every type without a decoder: a hexadecimal dump of the formatted area and of the beginning of the strings,
/// which must be closed by their two zeros.
VEX_EXPORT SmbiosTypeDecoder GetUnrecognizedSmbTable;

// Firmware and system

VEX_EXPORT SmbiosTypeDecoder PrintBiosInfo;                ///< type 0
VEX_EXPORT SmbiosTypeDecoder PrintSysInfo;                 ///< type 1
VEX_EXPORT SmbiosTypeDecoder PrintBaseBoardInfo;           ///< type 2
VEX_EXPORT SmbiosTypeDecoder PrintChassisInfo;             ///< type 3
VEX_EXPORT SmbiosTypeDecoder PrintSystemConfigOptions;     ///< type 12
VEX_EXPORT SmbiosTypeDecoder PrintBIOSLanguageInfo;        ///< type 13
VEX_EXPORT SmbiosTypeDecoder PrintGroupAssociations;       ///< type 14
VEX_EXPORT SmbiosTypeDecoder PrintBootIntegrityServices;   ///< type 31
VEX_EXPORT SmbiosTypeDecoder Print32SystemBootInformation; ///< type 32

/// Appends "bioscharacteristics" to the element of a type 0 structure: a <structure> with a property for each bit, or
/// one property when the firmware says that it does not support them.
VEX_EXPORT void PrintBiosCharacteristics(XmlObject& element, unsigned char* structure);

// Processors

VEX_EXPORT SmbiosTypeDecoder PrintProcessorInfo; ///< type 4
VEX_EXPORT SmbiosTypeDecoder PrintCache7Info;    ///< type 7

VEX_EXPORT std::string ProcessorFamily(unsigned char family);
/// Writes a cache size word as "512KB" or "1.0MB", a megabyte being 1000 KB, and answers `buffer`, of 7 bytes or more.
VEX_EXPORT char* ConvertCacheSizeToString(unsigned char low, unsigned char high, char* buffer);
/// The SRAM types whose bits are set, with blanks between them. All of them lie in the low byte.
VEX_EXPORT std::string ConvertSRAMToString(unsigned char low, unsigned char high);

// Memory

VEX_EXPORT SmbiosTypeDecoder PrintMemoryControllerInfo;        ///< type 5; adds nothing unless the minor version is 0
VEX_EXPORT SmbiosTypeDecoder PrintMemoryModuleInfo;            ///< type 6; likewise
VEX_EXPORT SmbiosTypeDecoder PrintMemArrayInfo;                ///< type 16
VEX_EXPORT SmbiosTypeDecoder PrintMemInfo;                     ///< type 17
VEX_EXPORT SmbiosTypeDecoder PrintMemErrInfo;                  ///< types 18 and 33
VEX_EXPORT SmbiosTypeDecoder Print19MemoryArrayMappedAddress;  ///< type 19
VEX_EXPORT SmbiosTypeDecoder Print20MemoryDeviceMappedAddress; ///< type 20

/// Fixes the language of the memory types and speeds of types 5 and 6 for the process, as their first decoding does.
VEX_EXPORT void InitMemoryTypeCaptionLists();
/// Two to the power of `exponent` megabytes, as "512MB" or "8GB". For 0 and above 30, the translated "Unknown".
VEX_EXPORT std::string CalcMB(unsigned char exponent);
/// The text of a size byte of type 6.
VEX_EXPORT std::string MemorySize(unsigned char sizeByte);

// Connectors and devices

VEX_EXPORT SmbiosTypeDecoder PrintPortConnectorInfo;  ///< type 8
VEX_EXPORT SmbiosTypeDecoder PrintSystemSlotInfo;     ///< type 9
VEX_EXPORT SmbiosTypeDecoder PrintOnBoardDevicesInfo; ///< type 10; first adds an <error> for each unknown device type
VEX_EXPORT SmbiosTypeDecoder PrintBuiltInPointingDevice; ///< type 21
VEX_EXPORT SmbiosTypeDecoder PrintPortableBattery;       ///< type 22

// Probes and cooling. The status texts, and the locations of types 26 and 29, stay in the language in which the
// process first decoded one of these.

VEX_EXPORT SmbiosTypeDecoder PrintVoltageProbe;     ///< type 26
VEX_EXPORT SmbiosTypeDecoder PrintCoolingDevice;    ///< type 27; first adds an <error> for an unknown type or status
VEX_EXPORT SmbiosTypeDecoder PrintTemperatureProbe; ///< type 28
VEX_EXPORT SmbiosTypeDecoder PrintCurrentProbe;     ///< type 29

// Management

VEX_EXPORT SmbiosTypeDecoder PrintSystemEventLog;      ///< type 15
VEX_EXPORT SmbiosTypeDecoder PrintSystemReset;         ///< type 23
VEX_EXPORT SmbiosTypeDecoder PrintHardwareSecurity;    ///< type 24
VEX_EXPORT SmbiosTypeDecoder PrintSystemPowerControls; ///< type 25
VEX_EXPORT SmbiosTypeDecoder PrintOOBRemoteAccess;     ///< type 30
VEX_EXPORT SmbiosTypeDecoder PrintManagementDevice;    ///< type 34
VEX_EXPORT SmbiosTypeDecoder PrintMgmtDeviceComponent; ///< type 35
VEX_EXPORT SmbiosTypeDecoder PrintIPMIDeviceInfo;      ///< type 38

/// The two digits, and then the separator unless that is 0. Nibbles above 9 give the characters ":" to "?".
VEX_EXPORT std::string BcdToAscii(unsigned char bcd, unsigned char separator);

// OEM structures. They are decoded whoever made the firmware, so on another maker's machine their values mean nothing.

/// Type 11. Adds nothing unless the structure counts exactly one string.
VEX_EXPORT SmbiosTypeDecoder PrintType11VantorProductID;

VEX_EXPORT SmbiosTypeDecoder PrintType193OtherRomInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType194SuperIOEnableDisable;
VEX_EXPORT SmbiosTypeDecoder PrintType195ServerSystemID;
VEX_EXPORT SmbiosTypeDecoder PrintType196VantorSystemInformation;
VEX_EXPORT SmbiosTypeDecoder PrintType197VantorProcessorInformation;
VEX_EXPORT SmbiosTypeDecoder PrintType198VantorManagementAgentInformation;
VEX_EXPORT SmbiosTypeDecoder PrintType199CPUMicrocodePatchSupport;
VEX_EXPORT SmbiosTypeDecoder PrintType200ServiceRequiredDimmSpdInformation; ///< adds nothing without an entry
VEX_EXPORT SmbiosTypeDecoder PrintType201VantorSalAccessTable;
VEX_EXPORT SmbiosTypeDecoder PrintType202VantorMemoryLocation;
VEX_EXPORT SmbiosTypeDecoder PrintType203VantorUpgradeMigrationPathRomInfo; ///< adds nothing without an entry
VEX_EXPORT SmbiosTypeDecoder PrintType204SystemRackLocator;
VEX_EXPORT SmbiosTypeDecoder PrintType205VantorEmbeddedROMvirtualDiskTable;
VEX_EXPORT SmbiosTypeDecoder PrintType206VantorMemoryHotplugExtensions;
VEX_EXPORT SmbiosTypeDecoder PrintType207HoodSensorExtensions;
VEX_EXPORT SmbiosTypeDecoder PrintType208ddrDualChannelMemoryInformation;
VEX_EXPORT SmbiosTypeDecoder PrintType209ZQXMacAddressInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType210ZQXPowerConsumption;
VEX_EXPORT SmbiosTypeDecoder PrintType211ProcessorTControlInformation;
VEX_EXPORT SmbiosTypeDecoder PrintType212ZQX64bitServiceInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType213SBIOSEnvironmentSupport;
VEX_EXPORT SmbiosTypeDecoder PrintType214ZQXKELSupportInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType215ZQXShaftReplacementInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType216ZQXReserved;
VEX_EXPORT SmbiosTypeDecoder PrintType217ZQXPreocessorDiodeOffset;
VEX_EXPORT SmbiosTypeDecoder PrintType218SMBIOSRecordInvalidation;
VEX_EXPORT SmbiosTypeDecoder PrintType219RampartROMFeatureSupport;
VEX_EXPORT SmbiosTypeDecoder PrintType220SMBIOSLogicalProcessorMapping;
VEX_EXPORT SmbiosTypeDecoder PrintType221ZQXiSCSIMacAddressInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType222ZQXIntersetingDataFactoryInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType224ZQXTpmInfo;
VEX_EXPORT SmbiosTypeDecoder PrintType228I2CInfo;
