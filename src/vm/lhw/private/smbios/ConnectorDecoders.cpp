// Ports and slots: types 8 and 9.
#include "vm/lhw/SmbiosDecoders.h"

#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr CodeText kPortTypes[] = {
    {0x00, "None"},
    {0x01, "Parallel Port XT/AT Compatible"},
    {0x02, "Parallel Port PS/2"},
    {0x03, "Parallel Port ECP"},
    {0x04, "Parallel Port EPP"},
    {0x05, "Parallel Port ECP/EPP"},
    {0x06, "Serial Port XT/AT Compatible"},
    {0x07, "Serial Port 16450 Compatible"},
    {0x08, "Serial Port 16550 Compatible"},
    {0x09, "Serial Port 16550A Compatible"},
    {0x0A, "SCSI Port"},
    {0x0B, "MIDI Port"},
    {0x0C, "Joy Stick Port"},
    {0x0D, "Keyboard Port"},
    {0x0E, "Mouse Port"},
    {0x0F, "SSA SCSI"},
    {0x10, "USB"},
    {0x11, "FireWire (IEEE 1394)"},
    {0x12, "PCMCIA Type I"},
    {0x13, "PCMCIA Type II"},
    {0x14, "PCMCIA Type III"},
    {0x15, "Cardbus"},
    {0x16, "Access Bus Port"},
    {0x17, "SCSI II"},
    {0x18, "SCSI Wide"},
    {0x19, "PC-98"},
    {0x1A, "PC-98-Hireso"},
    {0x1B, "PC-H98"},
    {0x1C, "Video Port"},
    {0x1D, "Audio Port"},
    {0x1E, "Modem Port"},
    {0x1F, "Network Port"},
    {0x20, "SATA"},
    {0x21, "SAS"},
    {0xA0, "8251 Compatible"},
    {0xA1, "8251 FIFO Compatible"},
    {0xFF, "Other"},
};

constexpr CodeText kSlotTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "ISA"},
    {0x04, "MCA"},
    {0x05, "EISA"},
    {0x06, "PCI"},
    {0x07, "PC Card (PCMCIA)"},
    {0x08, "VL-VESA"},
    {0x09, "Proprietary"},
    {0x0A, "Processor Card Slot"},
    {0x0B, "Proprietary Memory Card Slot"},
    {0x0C, "I/O Riser Card Slot"},
    {0x0D, "NuBus"},
    {0x0E, "PCI - 66MHz Capable"},
    {0x0F, "AGP"},
    {0x10, "AGP 2X"},
    {0x11, "AGP 4X"},
    {0x12, "PCI-X"},
    {0x13, "AGP 8X"},
    {0xA0, "PC-98/C20"},
    {0xA1, "PC-98/C24"},
    {0xA2, "PC-98/E"},
    {0xA3, "PC-98/Local Bus"},
    {0xA4, "PC-98/Card"},
    {0xA5, "PCI Express"},
    {0xA6, "PCI Express 1x"},
    {0xA7, "PCI Express 2x"},
    {0xA8, "PCI Express 4x"},
    {0xA9, "PCI Express 8x"},
    {0xAA, "PCI Express 16x"},
    {0xAB, "PCI Express Gen 2"},
    {0xAC, "PCI Express Gen 2 1x"},
    {0xAD, "PCI Express Gen 2 2x"},
    {0xAE, "PCI Express Gen 2 4x"},
    {0xAF, "PCI Express Gen 2 8x"},
    {0xB0, "PCI Express Gen 2 16x"},
};
constexpr Text kBusWidths[] = {
    "",   "Other", "Unknown", "8 bit", "16 bit", "32 bit", "64 bit", "128 bit",
    "1x", "2x",    "4x",      "8x",    "12x",    "16x",    "32x",
};
constexpr Text kSlotUsages[] = {"Unknown", "Other", "Unknown", "Available", "In Use"};

// The bus byte and the device and function byte of a slot that has no such address.
constexpr std::uint16_t kNoBusAddress = 0xFFFF;

std::string slotTypeText(std::uint8_t code)
{
    if (const auto text = CodeList(kSlotTypes).find(code))
        return *text;
    // The number is decimal, for all that follows it. Stored reports have it so.
    return strprintf("Slot type out of range: (%uXh)", code);
}

} // namespace

void PrintPortConnectorInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 8, smbdef::portInfo, "Port Connector Information");
    out.string(smbdef::internalReferenceDesignator, "Internal Reference Designator", 0x04);
    out.string(smbdef::externalReferenceDesignator, "External Reference Designator", 0x06);
    out.text(smbdef::portType, "Port Type", CodeList(kPortTypes).textOf(out.byte(0x08)));
    out.appendTo(parent);
}

// The PCI inventory takes its slot numbers from these properties.
void PrintSystemSlotInfo(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 9, smbdef::slotInfo, "System Slot");
    const unsigned usage = out.byte(0x07);
    out.string(smbdef::slotDesignation, "Slot Designation", 0x04);
    out.text(smbdef::slotType, "Slot Type", slotTypeText(out.byte(0x05)));
    out.choice(smbdef::slotDataBusWidth, "Slot Data Bus Width", kBusWidths, out.byte(0x06));
    out.choice("CurrentUsage", "Current Usage", kSlotUsages, usage < std::size(kSlotUsages) ? usage : 0);
    out.decimal("SlotID", "Slot ID", out.word(0x09));
    if (versionAtLeast(2, 6) && out.covers(0x0F, 2) && out.word(0x0F) != kNoBusAddress) {
        out.decimal("PCIBus", "PCI Bus", out.byte(0x0F));
        out.decimal("PCIDev", "PCI Device", bits(out.byte(0x10), 7, 3));
        out.decimal("PCIFun", "PCI Function", bits(out.byte(0x10), 2, 0));
    }
    out.appendTo(parent);
}
