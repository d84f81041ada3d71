// The SMBIOS table of the simulated machine:
//
//     SmbiosTable{2, 6, {
//         SmbiosStructure(1, 0x08).string(0x05, "LS 240"),
//         SmbiosStructure(9, 0x11).string(0x04, "Slot 3").byte(0x05, 0xA5).word(0x09, 3).byte(0x0F, 2),
//     }}.install();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex::test {

/// The bytes of one structure. Offsets count from its type byte; a field that is not set is 0, and setting one beyond
/// the length throws.
class SmbiosStructure {
public:
    SmbiosStructure(std::uint8_t type, std::uint8_t size, std::uint16_t handle = 0);

    SmbiosStructure& bytes(unsigned offset, std::string_view values);
    SmbiosStructure& byte(unsigned offset, std::uint8_t value) { return number(offset, value, 1); }
    SmbiosStructure& word(unsigned offset, std::uint16_t value) { return number(offset, value, 2); }
    SmbiosStructure& dword(unsigned offset, std::uint32_t value) { return number(offset, value, 4); }
    SmbiosStructure& qword(unsigned offset, std::uint64_t value) { return number(offset, value, 8); }

    /// Appends a string and stores its number at the offset.
    SmbiosStructure& string(unsigned offset, const std::string& text);
    /// Appends a string that no field names.
    SmbiosStructure& string(const std::string& text);

    /// Cuts the formatted area, or fills it up with zeros. The strings stay.
    SmbiosStructure& length(std::uint8_t size);

    /// The formatted area, the strings and their closing zeros.
    operator std::string() const;

private:
    SmbiosStructure& number(unsigned offset, std::uint64_t value, unsigned width);

    std::string m_formatted;
    std::vector<std::string> m_strings;
};

struct SmbiosTable {
    static constexpr std::uint32_t kEntryPointAddress = 0xF0100;
    static constexpr std::uint32_t kUsualAddress = 0xF1000;

    std::uint8_t majorVersion = 2;
    std::uint8_t minorVersion = 7;
    /// Any bytes will do for one.
    std::vector<std::string> structures;

    /// Writes the entry point and the table into physical memory, over any earlier ones.
    void install(std::uint32_t tableAddress = kUsualAddress) const;

    std::string bytes() const;
    /// The 31 bytes of an entry point for this table, with valid checksums.
    std::string entryPoint(std::uint32_t tableAddress) const;
};

} // namespace vex::test
