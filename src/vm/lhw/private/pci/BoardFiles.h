#pragma once

#include "core/XmlObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace vex {

/// A double word of the configuration header that names a function or its subsystem.
struct VendDevDWORD {
    std::uint16_t vendor;
    std::uint16_t device;

    bool operator==(const VendDevDWORD&) const = default;
};

/// One board file. It is read when it is first asked, and not again.
class BoardFile {
public:
    explicit BoardFile(const char* name) : m_name(name) {}
    BoardFile(const BoardFile&) = delete;
    BoardFile& operator=(const BoardFile&) = delete;

    /// The text of a tag of the board with the long id, else of that with the short one, else the empty text. The case
    /// of ids and the name of the root do not matter.
    std::string FindPCIOverrideTagValue(const std::string& tag, VendDevDWORD ids, VendDevDWORD subsystemIds);

    /// The entries with exactly this id in the first section of that name. A file with a foreign root has none.
    std::vector<XmlObject*> exactEntries(const char* section, const std::string& id);

private:
    void loadOnce();

    const char* m_name;
    std::optional<XmlObject> m_document;
    /// The first PCI entry of each id, which is in lower case here.
    std::unordered_map<std::string, const XmlObject*> m_boards;
};

/// Both board files, as one query or one summary sees them. Nothing is shared, so nothing is locked.
struct BoardFiles {
    std::optional<std::string> GetPCIDeviceName(VendDevDWORD ids, VendDevDWORD subsystemIds);

    BoardFile allBoards{"allboards.xml"};
    BoardFile pciBoards{"pciboards.xml"};
};

} // namespace vex
