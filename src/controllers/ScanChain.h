// The scan chain of the management ASIC: eight bytes of board and maintenance-switch bits.
//
// Its report is a <structure name="scanChain"> with a <structure name="scanChainN"> for each byte, whose properties
// "bit0" to "bit7" are "0" or "1".
//
// There is no lock, and a read is a sequence of accesses: callers take turns, also across processes.
#pragma once

#include "support/Export.h"

#include <string>

/// The report, from the management processor when that can tell, else from configuration space.
VEX_EXPORT std::string hwxGetScanChain();

/// Throws the VexError of TroverInterface::ReadMEMIDByteAt.
VEX_EXPORT std::string hwxGetScanChainViaRmx();

/// Without the ASIC the report is an empty one with the caption "Scan Chain DNE". A byte that comes with the wrong
/// number is read again twice, with a line in "scanchaindebug.txt" each time, and then reported under its wrong number.
VEX_EXPORT std::string hwxGetScanChainViaPciConfig();

/// The switches that the system configuration names for this machine id, each "OFF" when its bit is set, else "ON":
///
///     <ScanChain>
///       <Byte number="2" Class="System Maintenance"><Bit number="0" PropertyName="Security Override"/></Byte>
///     </ScanChain>
///
/// When the last name of a byte contains "CPLD Version", its bits also form a "version", lowest first. The first byte
/// that the chain lacks ends the report. It throws nothing: a failure answers what there is by then, or the empty text.
VEX_EXPORT std::string hwxGetScanChainSwitchData();

/// The register in configuration space through which the chain is read. Without the ASIC nothing is accessed.
class VEX_EXPORT ScanChainData {
public:
    /// Exceptions of the PCI summary pass.
    ScanChainData();

    /// Looks the ASIC up in the PCI summary, and answers whether it is there.
    bool GetSCPCIDeviceXml();
    /// The register's offset, 0xB8, or 0xFF without the ASIC.
    unsigned char returnReg() const;

    /// Restarts the chain.
    void initScanChainOut();
    /// Restarts the chain and answers its `count`th word: the number of a byte in the high half, the byte in the low
    /// one. It is 0 for a count of 0, and without the ASIC.
    unsigned short parseScanChainDeviceXml(unsigned char count);

private:
    unsigned char m_bus = 0;
    unsigned char m_device = 0;
    unsigned char m_function = 0;
    unsigned char m_register = 0xFF;
};
