// From a request to the structure table.
#include "vm/lhw/Smbios.h"

#include "base/FileDescriptor.h"
#include "core/DebugOutput.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "support/Mutex.h"
#include "vm/lhw/RomBuffer.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/SmbiosWriters.h"
#include "vm/lhw/private/smbios/DirectText.h"
#include "vm/lhw/private/smbios/Dispatch.h"
#include "vm/lhw/private/smbios/FirmwareArea.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <vector>

using namespace vex;
using namespace vex::smbios;

unsigned char SmbiosMajorVersion = 0;
unsigned char SmbiosMinorVersion = 0;

namespace {

constexpr char kDebugCopy[] = "smbios.xml";
constexpr char kTableFile[] = "smbtables.bin";
constexpr std::size_t kUsualTextPerByte = 24;

// The PCI inventory and the identity functions make requests that a client cannot see, and so cannot keep apart.
Mutex& requestMutex()
{
    static Mutex mutex;
    return mutex;
}

ROMBuffer& firmwareImage()
{
    static ROMBuffer image(1);
    return image;
}

// Where the physical bytes lie in the image, or null unless all of them do.
unsigned char* findInImage(unsigned long address, std::size_t length)
{
    if (address + length > kFirmwareAreaStart + kFirmwareAreaSize)
        return nullptr;
    return firmwareImage().GetCachedPointerFromPhysicalAddress(address);
}

unsigned char* findEntryPoint()
{
    char anchor[] = "_SM_";
    unsigned char* const found = firmwareImage().SearchForSignature(anchor);
    const unsigned char* const lastPlace =
        findInImage(kFirmwareAreaStart + kFirmwareAreaSize - sizeof(_SMBIOS), sizeof(_SMBIOS));
    return found && found <= lastPlace ? found : nullptr;
}

// Takes the structure at one position of a table, and answers the next position.
using StructureSink = std::function<unsigned char*(unsigned char* structure, unsigned char* end)>;

StructureSink addingTo(XmlObject& report)
{
    return [&report, dispatcher = Dispatcher()](unsigned char* structure, unsigned char* end) mutable {
        return dispatcher.decodeNext(structure, end, report);
    };
}

// The text of the top element, but for its end tag.
std::string openingOf(const XmlObject& report)
{
    std::string text = report.GetXmlString();
    text.resize(text.rfind('<'));
    return text;
}

// The tree of a large table takes six times the memory of its text, and fetching that much from the kernel takes
// longer than all the decoding. So this keeps no element for longer than it takes to write it, and most go straight
// into the text. The structures follow what the top element holds when the first one comes.
StructureSink appendingTo(const XmlObject& top, std::string& text)
{
    return [&top, &text, dispatcher = Dispatcher()](unsigned char* structure, unsigned char* end) mutable {
        if (text.empty()) {
            text.reserve(kUsualTextPerByte * (end - structure));
            text += openingOf(top);
        }
        XmlObject report;
        const DirectText direct(report, text);
        unsigned char* const next = dispatcher.decodeNext(structure, end, report);
        for (const XmlObject& element : report.GetObjects())
            text += element.GetXmlString();
        return next;
    };
}

void walkTable(unsigned char* table, std::size_t length, std::size_t count, const StructureSink& sink)
{
    unsigned char* const end = table + length;
    for (unsigned char* structure = table; count > 0 && structure < end; --count)
        structure = sink(structure, end);
}

void readEntryPoint(unsigned char* entryPoint, XmlObject& report, const StructureSink& sink)
{
    auto* const entry = reinterpret_cast<_SMBIOS*>(entryPoint);
    PrintSmbiosHeader(entry, report);

    std::vector<unsigned char> copy;
    unsigned char* table = findInImage(entry->tableAddress, entry->tableLength);
    if (!table) {
        copy.resize(entry->tableLength);
        table = copy.data();
        if (!ROMBuffer::CopyPhysicalMemory(entry->tableAddress, entry->tableLength, table))
            return;
    }
    walkTable(table, entry->tableLength, entry->structureCount, sink);
}

void readFirmware(XmlObject& report, const StructureSink& sink)
{
    const MutexLock lock(requestMutex(), kLockTimeOut, __LINE__);
    if (!firmwareImage().CopyPhysicalMemory()) {
        dbgprintf("ROMBuffer CopyPhysicalMemory failed.\n");
        return;
    }
    unsigned char* const entryPoint = findEntryPoint();
    if (!entryPoint) {
        dbgprintf("ROMBuffer SearchForSignature ('_SM_') ... no signature found!\n");
        return;
    }
    dbgprintf("  PrintSmbios() \n");
    readEntryPoint(entryPoint, report, sink);
}

void writeDebugCopy(const std::string& text)
{
    const MutexLock lock(requestMutex(), kLockTimeOut, __LINE__);
    if (const FileDescriptor file = FileDescriptor::open(kDebugCopy, O_WRONLY | O_CREAT | O_TRUNC, 0666))
        file.writeAll(text + '\n');
}

void printTestWarning()
{
    const std::string rule(65, '*');
    std::printf("\n%s\n\n"
                "WARNING! THIS PROGRAM HAS BEEN COMPILED WITH NON-PRODUCTION CODE!\n\n"
                "SMBIOS INFORMATION WILL BE MISSING OR INCORRECTLY REPORTED!\n\n"
                "FUNCTION: GetSmbiosInfoFromBinaryFile\n"
                "FILE: %s\n\n%s\n",
                rule.c_str(), "../../src/vm/lhw/private/smbios", rule.c_str());
}

// A file that cannot seek has the size 0.
std::size_t GetOpenFileSize(std::FILE* file)
{
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return size < 0 ? 0 : size;
}

} // namespace

std::string hwxGetSmbiosInfo()
{
    XmlObject report = makeStructure(Translate("SMBIOS"), Translate("SMBIOS Information"));
    report.SetAttribute(xmldef::description,
                        Translate("System Management BIOS (or SMBIOS) reports various computer system attributes"));
    report.SetAttribute(xmldef::techDetail, "1");

    std::string text;
    readFirmware(report, appendingTo(report, text));
    const std::string whole = report.GetXmlString();
    if (text.empty())
        text = whole;
    else
        text.append(whole, whole.rfind('<'));

    if (DebugOutputEnabled())
        writeDebugCopy(text);
    return text;
}

void GetSmbiosInfo(XmlObject& report)
{
    GetSmbiosInfoFromROM(report);
}

void GetSmbiosInfoFromROM(XmlObject& report)
{
    readFirmware(report, addingTo(report));
}

void GetSmbiosInfoFromBinaryFile(XmlObject& report)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(kTableFile, "rb+e"), std::fclose);
    printTestWarning();
    if (!file) {
        std::printf("file %s is missing. SMBIOS testing fails!\n", kTableFile);
        return;
    }

    std::vector<unsigned char> table(GetOpenFileSize(file.get()));
    if (table.empty() || std::fread(table.data(), 1, table.size(), file.get()) != table.size())
        return;
    const MutexLock lock(requestMutex(), kLockTimeOut, __LINE__);
    walkTable(table.data(), table.size(), table.size(), addingTo(report));
}

void PrintSmbios(unsigned char* entryPoint, XmlObject& report)
{
    readEntryPoint(entryPoint, report, addingTo(report));
}

void PrintSmbiosHeader(_SMBIOS* entryPoint, XmlObject& report)
{
    const auto add = [&report](const char* name, const char* caption, unsigned long value) {
        SetPropInfo(report, name, Translate(caption), value);
    };
    add(smbdef::checksum, "Checksum", entryPoint->checksum);
    add(smbdef::entryPointLength, "Entry Point Length", entryPoint->entryPointLength);
    add(smbdef::majorVersion, "Major Version", entryPoint->majorVersion);
    add(smbdef::minorVersion, "Minor Version", entryPoint->minorVersion);
    add(smbdef::maxStructureSize, "Max Structure Size", entryPoint->maxStructureSize);
    add(smbdef::entryPointRev, "Entry Point Revision", entryPoint->entryPointRevision);
    add(smbdef::structTableLen, "Structure Table Length", entryPoint->tableLength);
    add(smbdef::structTableAddr, "Structure Table Address", entryPoint->tableAddress);
    add(smbdef::structCount, "Structure Count", entryPoint->structureCount);

    SmbiosMajorVersion = entryPoint->majorVersion;
    SmbiosMinorVersion = entryPoint->minorVersion;
}

void PrintSmbiosTables(_SMBIOS* entryPoint, unsigned char* table, XmlObject& report)
{
    walkTable(table, entryPoint->tableLength, entryPoint->structureCount, addingTo(report));
}
