#include "tests/machine/SmbiosTable.h"

#include "tests/machine/SimulatedMachine.h"

#include <algorithm>
#include <numeric>

namespace vex::test {
namespace {

void store(std::string& bytes, unsigned offset, std::uint64_t value, unsigned width)
{
    for (unsigned i = 0; i < width; ++i)
        bytes.at(offset + i) = static_cast<char>(value >> (8 * i));
}

char checksumOf(std::string_view bytes)
{
    return static_cast<char>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

} // namespace

SmbiosStructure::SmbiosStructure(std::uint8_t type, std::uint8_t size, std::uint16_t handle)
{
    length(size).byte(0, type).word(2, handle);
}

SmbiosStructure& SmbiosStructure::bytes(unsigned offset, std::string_view values)
{
    for (const char value : values)
        m_formatted.at(offset++) = value;
    return *this;
}

SmbiosStructure& SmbiosStructure::number(unsigned offset, std::uint64_t value, unsigned width)
{
    store(m_formatted, offset, value, width);
    return *this;
}

SmbiosStructure& SmbiosStructure::string(unsigned offset, const std::string& text)
{
    string(text);
    return number(offset, m_strings.size(), 1);
}

SmbiosStructure& SmbiosStructure::string(const std::string& text)
{
    m_strings.push_back(text);
    return *this;
}

SmbiosStructure& SmbiosStructure::length(std::uint8_t size)
{
    m_formatted.resize(size);
    return byte(1, size);
}

SmbiosStructure::operator std::string() const
{
    std::string all = m_formatted;
    for (const std::string& text : m_strings)
        all += text + '\0';
    return all.append(m_strings.empty() ? 2 : 1, '\0');
}

void SmbiosTable::install(std::uint32_t tableAddress) const
{
    SimulatedMachine::current().writePhysicalMemory(kEntryPointAddress, entryPoint(tableAddress));
    SimulatedMachine::current().writePhysicalMemory(tableAddress, bytes());
}

std::string SmbiosTable::bytes() const
{
    return std::accumulate(structures.begin(), structures.end(), std::string());
}

std::string SmbiosTable::entryPoint(std::uint32_t tableAddress) const
{
    std::size_t largest = 0;
    for (const std::string& structure : structures)
        largest = std::max(largest, structure.size());

    std::string entry(0x1F, '\0');
    entry.replace(0x00, 4, "_SM_");
    store(entry, 0x05, entry.size(), 1);
    store(entry, 0x06, majorVersion, 1);
    store(entry, 0x07, minorVersion, 1);
    store(entry, 0x08, largest, 2);
    entry.replace(0x10, 5, "_DMI_");
    store(entry, 0x16, bytes().size(), 2);
    store(entry, 0x18, tableAddress, 4);
    store(entry, 0x1C, structures.size(), 2);
    entry[0x15] = checksumOf(entry.substr(0x10));
    entry[0x04] = checksumOf(entry);
    return entry;
}

} // namespace vex::test
