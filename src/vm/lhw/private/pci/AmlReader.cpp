#include "vm/lhw/private/pci/AmlReader.h"

#include "base/Ascii.h"
#include "core/DebugOutput.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace vex {
namespace {

enum Opcode : std::uint8_t {
    ZeroOp = 0x00,
    OneOp = 0x01,
    NameOp = 0x08,
    BytePrefix = 0x0A,
    WordPrefix = 0x0B,
    DWordPrefix = 0x0C,
    QWordPrefix = 0x0E,
    ScopeOp = 0x10,
    BufferOp = 0x11,
    MethodOp = 0x14,
    ExtOpPrefix = 0x5B,
    CreateDWordFieldOp = 0x8A,
    CreateWordFieldOp = 0x8B,
};

enum ExtendedOpcode : std::uint8_t { MutexOp = 0x01, OpRegionOp = 0x80, FieldOp = 0x81, DeviceOp = 0x82 };

constexpr std::size_t kNameSize = 4;
/// The prefix of a name of two segments, and all of \_SB.PCIn but the digit.
constexpr std::string_view kSystemBusRoot = "\x2E_SB_PCI";
/// Deeper than any path of bridges, and shallow enough for the stack of any thread.
constexpr int kMaxDepth = 128;

// An object that states its own length. Both positions may lie beyond the bytes that there are.
struct Package {
    std::size_t contents;
    std::size_t end;

    /// What follows its name.
    ByteView bodyIn(ByteView bytes, std::size_t nameSize) const
    {
        return bytes.slice(0, end).slice(contents + nameSize);
    }
};

// The package whose length is encoded at `position`. The length counts its own bytes.
Package packageAt(ByteView bytes, std::size_t position)
{
    const std::uint8_t lead = bytes.byte(position);
    const std::size_t following = lead >> 6;
    const std::size_t length =
        following == 0 ? lead : (lead & 0x0F) | bytes.slice(position + 1, following).qword(0) << 4;
    return {position + 1 + following, position + length};
}

// A position in the body of a root or device. It only moves forward, and beyond the end it reads zeros.
class Cursor {
public:
    explicit Cursor(ByteView body) : m_body(body) {}

    bool atEnd() const { return m_position >= m_body.size(); }
    /// Whether something was taken that is not all there.
    bool overran() const { return m_position > m_body.size(); }

    std::uint8_t peek() const { return m_body.byte(m_position); }
    void skip(std::size_t count) { m_position += count; }
    std::uint8_t takeByte() { return take(1).byte(0); }
    std::string_view takeName() { return take(kNameSize).characters(); }

    /// Anything but a constant gives 0 and is left where it is.
    std::uint64_t takeInteger()
    {
        switch (peek()) {
        case ZeroOp:
        case OneOp:
            return takeByte();
        case BytePrefix:
            return take(2).qword(1);
        case WordPrefix:
            return take(3).qword(1);
        case DWordPrefix:
            return take(5).qword(1);
        case QWordPrefix:
            return take(9).qword(1);
        default:
            return 0;
        }
    }

    /// Steps over a package, and answers its name and what follows that.
    std::pair<std::string_view, ByteView> takePackage()
    {
        const Package package = packageAt(m_body, m_position);
        m_position = package.end;
        return {m_body.slice(package.contents, kNameSize).characters(), package.bodyIn(m_body, kNameSize)};
    }

private:
    ByteView take(std::size_t count)
    {
        m_position += count;
        return m_body.slice(m_position - count, count);
    }

    ByteView m_body;
    std::size_t m_position = 0;
};

// Each function is entered after the opcode of its object.

void parseIgnoreOp(Cursor& cursor)
{
    const std::string_view name = cursor.takePackage().first;
    if (name == "_BBN")
        throw std::runtime_error("BBN not resolved");
    if (name == "_SUN")
        throw std::runtime_error("_SUN not resolved");
}

void parseOpregionOp(Cursor& cursor)
{
    cursor.skip(kNameSize + 1);
    cursor.takeInteger();
    cursor.takeInteger();
}

void parseIgnoredCreateOp(Cursor& cursor)
{
    cursor.skip(kNameSize);
    cursor.takeInteger();
    cursor.skip(kNameSize);
}

void skipValue(Cursor& cursor)
{
    switch (cursor.peek()) {
    case BytePrefix:
    case WordPrefix:
    case DWordPrefix:
    case QWordPrefix:
        cursor.takeInteger();
        break;
    default:
        if (cursor.takeByte() == BufferOp)
            parseIgnoreOp(cursor);
    }
}

// Reads the body of one root.
class RootReader {
public:
    explicit RootReader(std::uint8_t defaultBus) : m_bus(defaultBus) {}

    BBN parsePCIScope(ByteView body)
    {
        // The root's own _ADR and _SUN land here and go no further.
        ADRList root;
        parseBody(body, root, 0);
        return {m_bus, std::move(root.children)};
    }

private:
    void parseBody(ByteView body, ADRList& owner, int depth)
    {
        for (Cursor cursor(body); !cursor.atEnd();) {
            switch (cursor.takeByte()) {
            case ExtOpPrefix:
                parseExtendedOp(cursor, owner, depth);
                break;
            case NameOp:
                parseNameOp(cursor, owner);
                break;
            case MethodOp:
                parseIgnoreOp(cursor);
                break;
            case CreateDWordFieldOp:
            case CreateWordFieldOp:
                parseIgnoredCreateOp(cursor);
                break;
            }
        }
    }

    void parseExtendedOp(Cursor& cursor, ADRList& owner, int depth)
    {
        switch (cursor.peek()) {
        case MutexOp:
            cursor.skip(1 + kNameSize + 1);
            break;
        case OpRegionOp:
            cursor.skip(1);
            parseOpregionOp(cursor);
            break;
        case FieldOp:
            cursor.skip(1);
            parseIgnoreOp(cursor);
            break;
        case DeviceOp:
            cursor.skip(1);
            parseDeviceOp(cursor, owner, depth);
            break;
        }
    }

    void parseDeviceOp(Cursor& cursor, ADRList& owner, int depth)
    {
        const auto [name, body] = cursor.takePackage();
        if (cursor.overran() || depth == kMaxDepth)
            return;
        dbgprintf("Add Device %s\n", std::string(name).c_str());
        parseBody(body, owner.children.emplace_back(), depth + 1);
    }

    void parseNameOp(Cursor& cursor, ADRList& owner)
    {
        const std::string_view name = cursor.takeName();
        if (name != "_ADR" && name != "_SUN" && name != "_BBN")
            return skipValue(cursor);

        const auto value = static_cast<std::uint32_t>(cursor.takeInteger());
        if (cursor.overran())
            return;
        if (name == "_ADR") {
            dbgprintf("Add ADR - PCI DevFn %x\n", value);
            owner.adr = value;
        } else if (name == "_SUN") {
            dbgprintf("Add SUN - PCI Slot %x\n", value);
            owner.sun = static_cast<std::uint8_t>(value);
        } else {
            dbgprintf("Add BBN - PCI root Bus %x\n", value);
            m_bus = static_cast<std::uint8_t>(value);
        }
    }

    std::uint8_t m_bus;
};

// Looks for roots at every byte of the table, and knows them by their names.
class RootScanner {
public:
    explicit RootScanner(ByteView table) : m_table(table) {}

    std::vector<BBN> scan() &&
    {
        for (std::size_t position = 0; position < m_table.size();) {
            const std::optional<Root> root = rootAt(position);
            if (root)
                read(*root);
            position = root ? root->package.end : position + 1;
        }
        return std::move(m_buses);
    }

private:
    struct Root {
        Package package;
        std::size_t nameSize;
        bool isScope;
    };

    std::string_view nameOf(const Package& package) const { return m_table.slice(package.contents).characters(); }

    // A table declares its roots as Scope (PCIn) or as Device (_SB.PCIn); whichever comes first rules out the other.
    std::optional<Root> rootAt(std::size_t position)
    {
        if (m_table.byte(position) == ScopeOp && !m_sawSystemBusDevice) {
            const Package package = packageAt(m_table, position + 1);
            if (nameOf(package).starts_with("PCI")) {
                m_sawScope = true;
                return Root{package, kNameSize, true};
            }
        } else if (m_table.byte(position) == ExtOpPrefix && m_table.byte(position + 1) == DeviceOp) {
            const Package package = packageAt(m_table, position + 2);
            const std::string_view name = nameOf(package);
            if (name.starts_with(kSystemBusRoot) && !m_sawScope) {
                m_sawSystemBusDevice = true;
                return Root{package, kSystemBusRoot.size() + 1, false};
            }
            if ((name.starts_with('P') || name.starts_with('C')) &&
                (name.substr(1, 2) == "CI" || name.substr(1, 2) == "FG"))
                return Root{package, kNameSize, false};
        }
        return std::nullopt;
    }

    void read(const Root& root)
    {
        const ByteView name = m_table.slice(root.package.contents + root.nameSize - kNameSize, kNameSize);
        const char digit = static_cast<char>(name.byte(kNameSize - 1));
        std::uint8_t defaultBus = ascii::isDigit(digit) ? digit - '0' : 0;

        // A scope only reopens a root, whose number may have been declared long before.
        if (const auto earlier = m_busByName.find(name.characters()); root.isScope && earlier != m_busByName.end())
            defaultBus = earlier->second;

        BBN bus = RootReader(defaultBus).parsePCIScope(root.package.bodyIn(m_table, root.nameSize));
        m_busByName[name.characters()] = bus.number;
        if (!bus.devices.empty())
            add(bus, bus.number != defaultBus);
    }

    // Roots that are named for one bus are parts of it.
    void add(BBN& bus, bool renumbered)
    {
        const auto same = renumbered ? m_buses.end() : std::ranges::find(m_buses, bus.number, &BBN::number);
        if (same == m_buses.end())
            m_buses.push_back(std::move(bus));
        else
            std::ranges::move(bus.devices, std::back_inserter(same->devices));
    }

    ByteView m_table;
    bool m_sawScope = false;
    bool m_sawSystemBusDevice = false;
    std::map<std::string_view, std::uint8_t> m_busByName;
    std::vector<BBN> m_buses;
};

} // namespace

std::vector<BBN> parseDSDT(ByteView table)
{
    return RootScanner(table).scan();
}

} // namespace vex
