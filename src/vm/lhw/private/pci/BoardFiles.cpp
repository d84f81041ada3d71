#include "vm/lhw/private/pci/BoardFiles.h"

#include "base/Ascii.h"
#include "core/Strings.h"
#include "machine/Machine.h"
#include "platform/PciAccess.h"
#include "vm/lhw/PciNames.h"

#include <cstdlib>

using namespace vex;

namespace {

constexpr const char* kDirectories[] = {"/vantor/utils/", "./"};
constexpr const char* kRootTag = "SSBoardList";
constexpr const char* kPciSection = "PCI";
constexpr const char* kControllersSection = "Controllers";
constexpr const char* kNameTag = "name";

std::string idOf(VendDevDWORD ids)
{
    return strprintf("%04X%04X", ids.vendor, ids.device);
}

// The first file with the right root or, failing that, whatever the working directory has.
XmlObject loadBoardList(const std::string& name)
{
    XmlObject document;
    for (const char* directory : kDirectories) {
        document = XmlObject();
        document.LoadFromFile(machine::systemPath(directory + name));
        if (document.GetTag() == kRootTag)
            break;
    }
    return document;
}

} // namespace

namespace vex {

void BoardFile::loadOnce()
{
    if (m_document)
        return;
    m_document = loadBoardList(m_name);
    for (const XmlObject* board : m_document->FindMatchingObjects("PCI/dev"))
        m_boards.try_emplace(ascii::toLower(board->GetAttributeValue("id")), board);
}

std::string BoardFile::FindPCIOverrideTagValue(const std::string& tag, VendDevDWORD ids, VendDevDWORD subsystemIds)
{
    loadOnce();
    for (const std::string& id : {idOf(ids) + idOf(subsystemIds), idOf(ids)}) {
        const auto board = m_boards.find(ascii::toLower(id));
        if (board == m_boards.end())
            continue;
        if (std::string value = board->second->GetXpathValue(tag); !value.empty())
            return value;
    }
    return {};
}

std::vector<XmlObject*> BoardFile::exactEntries(const char* section, const std::string& id)
{
    loadOnce();
    const XmlObject* first = m_document->GetTag() == kRootTag ? m_document->FindFirstMatch(section) : nullptr;
    if (!first)
        return {};
    std::vector<XmlObject*> entries = first->FindObjects("dev");
    std::erase_if(entries, [&](const XmlObject* entry) { return entry->GetAttributeValue("id") != id; });
    return entries;
}

std::optional<std::string> BoardFiles::GetPCIDeviceName(VendDevDWORD ids, VendDevDWORD subsystemIds)
{
    for (BoardFile* file : {&allBoards, &pciBoards}) {
        if (std::string name = file->FindPCIOverrideTagValue(kNameTag, ids, subsystemIds); !name.empty())
            return name;
    }
    for (BoardFile* file : {&allBoards, &pciBoards}) {
        std::string name = file->FindPCIOverrideTagValue(kNameTag, ids, {});
        if (!name.empty() || OsGetPCIDeviceName(ids.vendor, ids.device, name))
            return name;
    }
    return std::nullopt;
}

} // namespace vex

bool hwxGetPCIDeviceName(std::string& name, unsigned short vendorId, unsigned short deviceId,
                         unsigned short subVendorId, unsigned short subsystemId)
{
    const auto found = BoardFiles().GetPCIDeviceName({vendorId, deviceId}, {subVendorId, subsystemId});
    if (found)
        name = *found;
    return found.has_value();
}

bool hwxFindPCIOverrideTagValue(const std::string& tag, std::string& value, unsigned short vendorId,
                                unsigned short deviceId, unsigned short subVendorId, unsigned short subsystemId)
{
    value.clear();
    BoardFiles files;
    for (BoardFile* file : {&files.allBoards, &files.pciBoards}) {
        value = file->FindPCIOverrideTagValue(tag, {vendorId, deviceId}, {subVendorId, subsystemId});
        if (!value.empty())
            return true;
    }
    return false;
}

bool GetPCIDeviceNameFromXmlFile(unsigned short vendorId, unsigned short deviceId, unsigned short subVendorId,
                                 unsigned short subsystemId, std::string& name)
{
    const bool hasSubsystem = subVendorId != 0 || subsystemId != 0;
    const std::string id = idOf({vendorId, deviceId}) + (hasSubsystem ? idOf({subVendorId, subsystemId}) : "");

    BoardFiles files;
    for (const XmlObject* entry : files.allBoards.exactEntries(hasSubsystem ? kPciSection : kControllersSection, id)) {
        if (const XmlObject* found = entry->FindFirstMatch(kNameTag)) {
            name = found->GetContent();
            return true;
        }
    }
    return false;
}

bool hwxGetMnPLogSupport(unsigned int boardId, unsigned char* hardwareErrors, unsigned char* formatErrors,
                         unsigned char* predictiveFailureErrors)
{
    BoardFiles files;
    const std::vector<XmlObject*> entries = files.pciBoards.exactEntries(kPciSection, strprintf("%08X", boardId));
    if (entries.empty())
        return false;

    const std::pair<const char*, unsigned char*> flags[] = {
        {"HardwareErrorsSupport", hardwareErrors},
        {"FormatErrorsSupport", formatErrors},
        {"PredictiveFailureErrorsSupport", predictiveFailureErrors},
    };
    for (const auto& [tag, flag] : flags) {
        if (flag)
            *flag = static_cast<unsigned char>(std::strtol(entries.front()->GetXpathValue(tag).c_str(), nullptr, 10));
    }
    return true;
}
