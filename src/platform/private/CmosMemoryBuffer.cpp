#include "platform/Cmos.h"

#include "base/Ascii.h"
#include "core/DebugOutput.h"
#include "core/RandomNumber.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/XmlObject.h"
#include "core/internal/Report.h"

#include <algorithm>
#include <bitset>

using namespace vex;

namespace {

// The clock and its status registers come first. Reading one of the latter acknowledges the clock's interrupts.
constexpr int kFirstMemoryByte = 14;

constexpr int kBytesPerDebugLine = 8;
constexpr int kBytesPerXmlLine = 16;
constexpr int kBytesPerXmlGroup = 4;

constexpr struct {
    unsigned short first;
    unsigned short last;
} kProtectedRanges[] = {{0, 13}, {19, 19}, {46, 47}, {50, 50}, {55, 63}, {87, 127}};

std::bitset<CMOSMemoryBuffer::kSize> protectMask;
bool protectMaskFilled = false;

char printableOr(unsigned char byte, char replacement)
{
    const auto character = static_cast<char>(byte);
    return ascii::isPrintable(character) ? character : replacement;
}

} // namespace

CMOSMemoryBuffer::CMOSMemoryBuffer() : CMOSMemoryBuffer(0, kSize - 1) {}

CMOSMemoryBuffer::CMOSMemoryBuffer(unsigned short first, unsigned short last)
{
    if (!protectMaskFilled)
        InitMapProtectMask();
    if (first <= last) {
        start = first < kSize ? first : 0;
        end = last < kSize ? last : kSize - 1;
        count = end - start + 1;
    }
}

void CMOSMemoryBuffer::InitMapProtectMask()
{
    protectMask.reset();
    for (const auto& [first, last] : kProtectedRanges)
        SetProtectMask(first, last, true);
    protectMaskFilled = true;
}

bool CMOSMemoryBuffer::Protected(unsigned short index)
{
    return index >= kSize || protectMask[index];
}

void CMOSMemoryBuffer::SetProtectMask(unsigned short index, bool flag)
{
    SetProtectMask(index, index, flag);
}

void CMOSMemoryBuffer::SetProtectMask(unsigned short first, unsigned short last, bool flag)
{
    for (int index = first; index <= last && index < kSize; ++index)
        protectMask[index] = flag;
}

void CMOSMemoryBuffer::ReadFromCMOS()
{
    // Should the read fail, the cleared image must not be written back.
    valid = false;
    std::ranges::fill(bytes, 0);
    for (int index = std::max<int>(start, kFirstMemoryByte); index <= end; ++index)
        bytes[index] = hwxReadFlatCMOSByte(index);
    valid = true;
}

void CMOSMemoryBuffer::WriteToCMOS()
{
    if (!valid)
        return;
    for (int index = start; index <= end; ++index) {
        if (!Protected(index))
            hwxWriteFlatCMOSByte(index, bytes[index]);
    }
}

void CMOSMemoryBuffer::Randomize()
{
    std::ranges::fill(bytes, 0);
    cRandomNumber random(RAND_FR_CLOCK);
    for (int index = start; index <= end; ++index) {
        if (!Protected(index))
            bytes[index] = random.GetRandomNumber(255);
    }
    valid = true;
}

bool CMOSMemoryBuffer::operator==(const CMOSMemoryBuffer& compare) const
{
    if (start != compare.start || end != compare.end)
        return false;
    for (int index = start; index <= end; ++index) {
        if (Protected(index) || bytes[index] == compare.bytes[index])
            continue;
        dbgprintf(" \t!!.....CMOS data miscompare at index %x !!\n", index);
        dbgprintf("Protected = %x, SaveBuffer= %x, compare.SaveBuffer= %x\n", Protected(index), bytes[index],
                  compare.bytes[index]);
        return false;
    }
    return true;
}

void CMOSMemoryBuffer::DumpToStdOut()
{
    for (int index = start; index <= end; index += kBytesPerDebugLine)
        DumpLine(&bytes[index], index, std::min(kBytesPerDebugLine, end - index + 1));
}

void CMOSMemoryBuffer::DumpLine(unsigned char* line, unsigned short offset, int length)
{
    std::string digits;
    std::string characters;
    for (int i = 0; i < length; ++i) {
        const bool hidden = Protected(offset + i);
        digits += hidden ? "PR  " : strprintf("%02X  ", line[i]);
        characters += hidden ? ' ' : printableOr(line[i], ' ');
    }
    dbgprintf("Offset: %02X   %s   %s\n", offset, digits.c_str(), characters.c_str());
}

void CMOSMemoryBuffer::DumpToXml(XmlObject& element)
{
    element.SetTag(xmldef::structure);
    element.SetAttribute(xmldef::name, "cmosDump");
    element.SetAttribute(xmldef::caption, Translate("CMOS Memory Area"));
    element.SetAttribute(xmldef::techDetail, "1");
    for (int index = start; index <= end; index += kBytesPerXmlLine)
        DumpLineToXml(element, &bytes[index], index, std::min(kBytesPerXmlLine, end - index + 1));
}

void CMOSMemoryBuffer::DumpLineToXml(XmlObject& parent, unsigned char* line, unsigned short offset, int length)
{
    std::string digits;
    std::string characters;
    for (int i = 0; i < length; ++i) {
        const bool hidden = offset + i < kFirstMemoryByte;
        digits += hidden ? "XX " : strprintf("%02X ", line[i]);
        characters += hidden ? '.' : printableOr(line[i], '.');
        if ((i + 1) % kBytesPerXmlGroup == 0 || i + 1 == length)
            digits += "  ";
    }

    const std::string label = strprintf("%04X - %04X", offset, offset + length - 1);
    XmlObject property = makeElement(xmldef::property);
    property.SetAttribute(xmldef::name, label);
    property.SetAttribute(xmldef::caption, label);
    property.SetAttribute(xmldef::hexData, "1");
    property.SetAttribute(xmldef::value, digits + "  " + characters);
    parent.AddObject(std::move(property));
}

std::string hwxGetCMOSDump()
{
    CMOSMemoryBuffer image;
    image.ReadFromCMOS();
    XmlObject report;
    image.DumpToXml(report);
    return report.GetXmlString();
}
