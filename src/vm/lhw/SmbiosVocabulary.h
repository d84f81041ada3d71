// The names of the elements and properties of the SMBIOS report, which the PCI and operating-system reports share.
// They are never translated, and stored reports and their readers match on their spelling.
#pragma once

#include "support/Export.h"

/// The vocabulary: NAME(constant) for a constant whose text is its name, TEXT(constant, text) for any other.
// clang-format off
#define VEX_SMBIOS_VOCABULARY(NAME, TEXT) \
    /* The entry point, the PCI summary, the operating system, and what several structures share */ \
    NAME(arrayHandle) NAME(assetTagNumber) NAME(bankLocator) NAME(biosInfo) NAME(biosLanguage) NAME(biosReleaseDate) \
    NAME(biosVersion) NAME(baseBoardType) NAME(BootBlockRomDate) NAME(primaryBootBlockRomDate) \
    NAME(redundantBootBlockRomDate) NAME(bus) NAME(chassis) NAME(checksum) NAME(configSpace) NAME(cpuAssetTag) \
    NAME(cpuCoreCount) NAME(cpuCoreEnabled) NAME(cpuPartNumber) NAME(cpuSerialNumber) NAME(cpu64BitEnabled) \
    NAME(cpuThreadCount) NAME(currentLanguage) NAME(currentSpeed) NAME(dataWidth) NAME(ddrDualChannelMemory) \
    NAME(deviceID) NAME(deviceLocator) NAME(deviceSet) NAME(driver) NAME(EndAddr) NAME(entryPointLength) \
    NAME(entryPointRev) NAME(externalReferenceDesignator) NAME(family) NAME(flag) NAME(formFactor) NAME(friendlyName) \
    NAME(function) NAME(handle) NAME(zqMACAddress209) NAME(VantorMemoryLocationHandle) NAME(VantorMemoryLocation) \
    NAME(VantorMemoryLocationType17Handle) NAME(VantorMemoryLocationPhysicalSlotDesignator) \
    NAME(VantorMemoryLocationPhysicalSocketDesignator) NAME(RackName) NAME(EnclosureName) NAME(EnclosureModel) \
    NAME(EnclosureSystemBay) NAME(EnclosureSystemBayQuantity) NAME(EnclosureSystemBaysConsumedBySystem) \
    NAME(SystemRackLocatorHandle) NAME(SystemRackLocator) NAME(SmbiosStructureData) NAME(ImageIDSig) \
    NAME(AddressHigh) NAME(AddressLow) NAME(Length) NAME(NumberOfRomImages) NAME(VantorEmbeddedROMvirtualDiskTable) \
    NAME(hostName) NAME(hostNodeName) NAME(installableLanguages) NAME(internalReferenceDesignator) \
    NAME(ioPortBaseAddress) NAME(cpu2cachecrossreference) NAME(l1cache) NAME(l2cache) NAME(l3cache) NAME(libcVersion) \
    NAME(libcRelease) NAME(location) NAME(machineHardwareType) NAME(macDev) NAME(macFcn) NAME(macBus) NAME(macMacAdr) \
    NAME(macEmbDev) NAME(majorVersion) NAME(manufacturer) NAME(maxCapacity) NAME(maximumSpeed) NAME(maxStructureSize) \
    NAME(memArray) NAME(MemArrayHandle) NAME(MemArrayMapAddr) NAME(MemDeviceMapAddr) NAME(MemDeviceHandle) \
    NAME(memoryErrorCorrection) NAME(memoryErrorInfoHandle) NAME(memoryType) NAME(PowerOnPasswordSupported) \
    NAME(NetworkServerModeSupported) NAME(FloppyBootDisableSupported) NAME(ScreenBlankSupported) \
    NAME(KeyboardLockSupported) NAME(ECCErrorThreshold) NAME(ECCWarrantyThresholdInterval) NAME(SystemType) \
    NAME(VantorManagementAgentInformation) NAME(minorVersion) NAME(numberOfMemoryDevices) NAME(operatingSystem) \
    NAME(osCommercialName) NAME(osHWResources) NAME(osUSBResources) NAME(osVendorVersion) NAME(OtherRomInfo) \
    NAME(SuperIOEnableDisable) NAME(SerialAEnabled) NAME(SerialBEnabled) NAME(ParallelEnabled) NAME(FloppyEnabled) \
    NAME(CPUMicrocodePatchSupport) NAME(NumberOfPatches) NAME(PatchID) NAME(PatchDate) NAME(PatchCPUID) \
    NAME(VantorSystemInformation) NAME(VantorProcessorInformationHandle) NAME(VantorProcessorInformationType4Handle) \
    NAME(VantorProcessorAPICId) NAME(VantorProcessorOEMStatus) NAME(VantorProcessorPhysicalSlotDesignator) \
    NAME(VantorProcessorPhysicalSocketDesignator) NAME(computerFamily) NAME(LcdPresent) NAME(LCDType) \
    NAME(LcdRevision) NAME(LcdAlertSuppression) NAME(OemBinaryDate) NAME(OemBinaryFilename) NAME(PartitionWidth) \
    NAME(VantorProcessorInformation) NAME(PartitionRowPosition) NAME(InterleavePosition) NAME(InterleaveDataDepth) \
    NAME(pciDevice) NAME(pciSummary) NAME(pciIRT) NAME(phantomDevice) NAME(portInfo) NAME(portType) \
    NAME(PowerPicRevision) NAME(processorVersion) NAME(procInfo) NAME(product) NAME(productID) NAME(productName) \
    NAME(raw) NAME(RedRomDate) NAME(RedROMInstalled) NAME(refnum) NAME(releaseName) NAME(serialNumber) \
    NAME(ServerSystemID) NAME(size) NAME(skuNumber) NAME(slotDataBusWidth) NAME(slotDesignation) NAME(slotInfo) \
    NAME(slotNumber) NAME(slotType) NAME(primaryBusNumber) NAME(primaryDevNumber) NAME(primaryFunNumber) NAME(socket) \
    NAME(socketPopulated) NAME(speed) NAME(StartAddr) NAME(structCount) NAME(structTableAddr) NAME(structTableLen) \
    NAME(subsystemID) NAME(subVendorID) NAME(sysInfo) NAME(systemDevice) NAME(systemMemory) NAME(systemName) \
    NAME(systemSummary) NAME(SystemBootInfo) NAME(BootStatus) NAME(totalWidth) NAME(typeDetail) \
    NAME(universalUniqueID) NAME(use) NAME(vendor) NAME(vendorID) NAME(vendorName) NAME(version) NAME(versionName) \
    /* BIOS characteristics */ \
    NAME(characteristicBytes) TEXT(characteristicBytesExtended, "characteristicBytesExtension") \
    NAME(characteristicBytes1) NAME(characteristicBytes2) NAME(bioscharacteristics) NAME(isa_support) \
    NAME(mca_support) NAME(eisa_support) NAME(pci_support) NAME(pcmcia_support) NAME(pnp_support) NAME(apm_support) \
    NAME(bios_upgradeable) NAME(bios_shadowing) NAME(vl_vesa_support) NAME(escd_support) NAME(cd_boot_support) \
    NAME(boot_select_support) NAME(bios_rom_socketed) NAME(pcmcia_boot_support) NAME(edd_support) \
    NAME(nec_9800_floppy_support) NAME(toshiba_floppy_support) \
    TEXT(floppy_360kb_support, "5.25_360kb_floppy_support") TEXT(floppy_1mb_support, "5.25_1.25mb_floppy_support") \
    TEXT(floppy_720kb_support, "3.5_720kb_floppy_support") TEXT(floppy_2mb_support, "3.5_2.88mb_floppy_support") \
    NAME(print_screen_support) TEXT(keyboard_8042_support, "8042_keyboard_support") NAME(serial_support) \
    NAME(printer_support) NAME(cga_video_support) NAME(nec_pc98_support) NAME(acpi_support) NAME(usb_legacy_support) \
    NAME(agp_support) NAME(i20_support) NAME(ls_120_boot_support) NAME(atapi_drive_boot_support) \
    NAME(ieee1394_support) NAME(smart_battery_support) NAME(bios_boot_specs_support) NAME(network_boot_support) \
    NAME(target_distribution_support) \
    /* System and processor */ \
    NAME(wakeType) NAME(sysCacheInfo) NAME(partNumber) \
    /* Memory controller and memory module */ \
    NAME(memCtrlrInfo) NAME(errDetectingMethod) NAME(errCorrectingCapability) NAME(interleaveSupport) \
    NAME(interleaveCurrent) NAME(maxMemoryModuleSize) NAME(supportedSpeeds) NAME(supportedMemTypes) \
    NAME(memModuleVolts) NAME(numAssociatedMemorySlots) NAME(enabledErrCorrectingCapabilities) NAME(memModuleInfo) \
    NAME(bankConnections) NAME(currentMemSpeed) NAME(currentMemType) NAME(installedMemSize) NAME(enabledMemSize) \
    NAME(errStatus) \
    /* On-board devices */ \
    NAME(onboardDevicesInfo) NAME(deviceType) NAME(deviceDescription) \
    /* Configuration options and group associations */ \
    NAME(sysConfigOptions) NAME(sysConfigOptionStrings) NAME(groupAssociations) NAME(associationGroupName) \
    NAME(associatedItemType) NAME(associatedItemHandle) \
    /* System event log */ \
    NAME(systemEventLog) NAME(logAreaLength) NAME(logHdrStartOffset) NAME(logDataStartOffset) NAME(logAccessMethod) \
    NAME(logStatus) NAME(logChangeToken) NAME(logAccessMethodAddr) NAME(logHdrFormat) NAME(logType) \
    NAME(logDataFormatType) \
    /* Memory errors */ \
    NAME(memError32BitInfo) TEXT(memError64BitInfo, "memError32BitInfo") NAME(errorType) NAME(errorGranularity) \
    NAME(errorOperation) NAME(vendorECCSyndrome) NAME(memArrayErrAddress) NAME(devErrorAddress) NAME(errorResolution) \
    /* Pointing device */ \
    NAME(builtInPointingDevice) NAME(pointingDeviceType) NAME(pointingDeviceInterfaceType) \
    NAME(pointingDeviceButtons) \
    /* Portable battery */ \
    NAME(portableBattery) NAME(batteryLocation) NAME(batteryManufacturer) NAME(batteryMfgDate) NAME(batterySerialNo) \
    NAME(batteryDevName) NAME(deviceChemistry) NAME(designCapacity) NAME(designVoltage) NAME(sbdsVersion) \
    NAME(batteryDataMaxError) NAME(sbdsSerialNo) NAME(sbdsMfgDate) NAME(sbdsDevChemistry) \
    NAME(designCapacityMultiplier) NAME(oemSpecific) \
    /* System reset, hardware security and power controls */ \
    NAME(autoSystemReset) NAME(resetCapabilities) NAME(resetCount) NAME(resetLimit) NAME(resetTimerInterval) \
    NAME(resetTimeout) NAME(hardwareSecurity) NAME(hardwareSecuritySettings) NAME(systemPowerControls) \
    NAME(nextScheduledPowerOn) \
    /* Probes and cooling devices */ \
    NAME(voltageProbe) NAME(probeDescription) NAME(probeLocationAndStatus) NAME(probeMaximumValue) \
    NAME(probeMinimumValue) NAME(probeResolution) NAME(probeTolerance) NAME(probeAccuracy) NAME(probeNominalValue) \
    NAME(coolingDevice) NAME(tempProbeHandle) NAME(devTypeAndStatus) NAME(coolingUnitGroup) NAME(coolingNominalSpeed) \
    NAME(temperatureProbe) NAME(currentProbe) \
    /* Remote access, boot integrity and management devices */ \
    NAME(outOfBandRemoteAccess) NAME(remoteAccessMfg) NAME(remoteAccessConnections) NAME(bootIntegrityServices) \
    NAME(managementDevice) NAME(mgmtDeviceDescription) NAME(mgmtDeviceType) NAME(mgmtDeviceAddress) \
    NAME(mgmtDeviceAddressType) NAME(mgmtDeviceComponent) NAME(mgmtDevComponentDescription) NAME(mgmtDeviceHandle) \
    NAME(mgmtDevComponentHandle) NAME(mgmtDevThresholdHandle) \
    /* Cache */ \
    NAME(socketDesignation) TEXT(opMode, "operationalMode") NAME(enableBit) NAME(socketed) NAME(cacheLevel) \
    NAME(cacheSpeed) NAME(cacheAssociativity) NAME(maxCacheSize) NAME(installedCacheSize) NAME(supportedSRAM) \
    NAME(currentSRAM) TEXT(errorCType, "errorCorrectionType") NAME(sysCacheType) NAME(cacheInfo) \
    /* Processor identification and operating system */ \
    NAME(cpuidStdLv1eax) NAME(cpuidStdLv1edx) NAME(osProcsSeen) NAME(osServicePack) NAME(osBuildNumber) \
    /* OEM structures */ \
    TEXT(ServiceRequiredDimSpdInformation, "serviceRequiredDimSpdInformation") NAME(NumberOfSPDBytes) \
    NAME(SpdByteOffset) NAME(SpdByteData) TEXT(VantorSalAccessTable, "vantorSalAccessTable") NAME(address) \
    TEXT(VantorUpgradeMigrationPathRomInfo, "vantorUpgradeMigrationPathRomInfo") \
    TEXT(NumberOfRomFamilies, "numberOfRomFamilies") TEXT(NumberOfEmbeddedNICs, "numberOfEmbeddedNICs") \
    NAME(osDeviceID) NAME(externalClock) NAME(rMxPstatemonitoring) NAME(oslevelpowermanagement) NAME(wattmelddynamic) \
    NAME(wattmeldstatic) NAME(DIMMstatus) TEXT(VantorHotPlugMemoryExtensions206, "VantorHotPlugMemoryExtensions") \
    NAME(VantorHoodSensorExtensions207) NAME(HOODsensorstatus) NAME(hood_year) NAME(hood_month) NAME(hood_day) \
    NAME(hood_hour) NAME(hood_minute) NAME(hood_second) NAME(tcontrolvalue) \
    TEXT(ZQX64bitServiceInfo212, "ZQX 64 bit Service Info") TEXT(ZQX64bitServicesignature, "ZQX 64 bit Service Info") \
    TEXT(ZQX64bitServiceaddr_hi, "ZQX 64 bit Service Addr. Hi") \
    TEXT(ZQX64bitServiceaddr_lo, "ZQX 64 bit Service Addr. Lo") TEXT(ZQX64bitlength, "ZQX 64 bit length") \
    TEXT(ZQX64bitcode_entry_offset, "ZQX 64 bit code entry offset") NAME(ProcessorTcontrolInfo211) \
    NAME(RampartROMFeatureSupport219) NAME(zqShaftReplacementInfo215) NAME(ZQXPowerConsumption210) \
    TEXT(powerusage, "Power usage") TEXT(powerusagelowPstate, "Power Usage Low Pstate") \
    TEXT(powerusagehighPROCHOT, "Power Usage High PROCHOT") TEXT(powerusagelowPROCHOT, "Power Usage Low PROCHOT") \
    TEXT(SMBIOSenvironmentSupport213, "SMBIOS environment support") TEXT(SMBIOS213misccontrol, "Misc. Control") \
    TEXT(SMBIOS213storagetype, "Storage Type") TEXT(SMBIOS213ptrEVlog, "Pointer to EV Log size") \
    TEXT(SMBIOS213EVlogstart, "EV Log Start") TEXT(SMBIOS213ptrEVStatusword, "Pointer to EV Status Word") \
    TEXT(SMBIOS213EVlookupAddresslo, "EV Lookup Table Address Low") \
    TEXT(SMBIOS213EVlookupAddresshi, "EV Lookup Table Address High") \
    TEXT(SMBIOS213EVlookuplength, "EV Lookup Table Length") NAME(ZQXKELSupportInfo214) \
    TEXT(SMBIOS214KELVersion, "SMBIOS214KELversion") TEXT(SMBIOS214Storagetype, "SMBIOS214StorageType") \
    NAME(ZQXReserved216) NAME(ZQXProcessorDiodeOffset217) NAME(ProcessorNumDiode) NAME(diodeoffset) \
    NAME(ZQXSMBIOSRecordInvalidation218) NAME(ZQXSMBIOSLogicalProcessorMapping220) \
    NAME(SMBIOS220numberoflogicalprocessors) NAME(SMBIOS220apicid) NAME(SMBIOS220_197handle) NAME(SMBIOS220core) \
    NAME(SMBIOS220thread) TEXT(ECCWarrantyThresholdCount, "ECC Warranty Threshold Count for Errors L1&L2 cache") \
    NAME(zqFactInfo222) TEXT(FactDev, "Fact PCI Device") TEXT(FactFcn, "Fact PCI Function") \
    TEXT(FactBus, "Fact PCI Bus") TEXT(FactPCIregnum, "Factory PCI Register#") \
    TEXT(MMIOAddress, "Memory Mapped IOAddress") TEXT(MMIOAddressHigh, "Memory Mapped IOAddressHigh") \
    TEXT(MMIOAddressLow, "Memory Mapped IOAddressLow") TEXT(FactIOAccess, "Legacy IOAddress") \
    TEXT(MMIOValue, "Memory Mapped Value") TEXT(FactMSRAccess, "Model Specific Register Access") \
    TEXT(FactMSRAPICID, "Factory MSR APIC ID") NAME(zqiSCSIMACAddress221) TEXT(iSCSImacDev, "macDev") \
    TEXT(iSCSImacFcn, "macFcn") TEXT(iSCSImacBus, "macBus") TEXT(iSCSImacMacAdr, "macMacAdr") \
    TEXT(iSCSImacEmbDev, "macEmbDev") TEXT(NumberOfEmbeddediSCSINICs, "numberOfEmbeddediSCSINICs") \
    /* TPM and I2C segments */ \
    NAME(TpmInfo) NAME(TpmStatus) NAME(I2CSegmentMapping) NAME(SegmentNumber) NAME(SegmentInformation) \
    /* IPMI device and processor voltage */ \
    NAME(InterfaceType) NAME(IPMISpecRev) NAME(I2CSlaveAddr) NAME(NVStorageDevAddr) NAME(BaseAddress) \
    NAME(BaseAddressMapping) NAME(RegisterSpacing) NAME(IntrPolarity) NAME(IntrTrigMode) NAME(IntNumber) \
    NAME(cpuvoltage)
// clang-format on

namespace smbdef {

#define VEX_DECLARE_NAME(constant) VEX_EXPORT extern const char* const constant;
#define VEX_DECLARE_TEXT(constant, text) VEX_DECLARE_NAME(constant)
VEX_SMBIOS_VOCABULARY(VEX_DECLARE_NAME, VEX_DECLARE_TEXT)
#undef VEX_DECLARE_TEXT
#undef VEX_DECLARE_NAME

} // namespace smbdef
