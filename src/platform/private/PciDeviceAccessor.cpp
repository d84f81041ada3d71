#include "platform/PciAccess.h"

#include "base/Ascii.h"
#include "base/ByteView.h"
#include "base/ErrorText.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "machine/Hardware.h"
#include "platform/private/PciDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <tuple>

using namespace vex;

namespace {

constexpr std::size_t kHeaderSize = 64;

// Each letter stands for a hexadecimal digit: of the domain, the bus, the device (slot) and the function.
constexpr std::string_view kAddressForm = "dddd:bb:ss.f";

bool fitsForm(char form, char actual)
{
    return ascii::isLetter(form) ? ascii::hexDigitValue(actual) >= 0 : actual == form;
}

unsigned addressField(std::string_view address, char letter)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < kAddressForm.size(); ++i) {
        if (kAddressForm[i] == letter)
            value = value * 16 + ascii::hexDigitValue(address[i]);
    }
    return value;
}

auto sortKey(const PCI_DeviceAccessor& accessor)
{
    return std::tuple(accessor.isValid(), accessor.getDomain(), accessor.getBus(), accessor.getDevice(),
                      accessor.getFunction());
}

/// The configuration space of one function, open for one operation, after which its errors are named.
class ConfigFile {
public:
    ConfigFile(const PCI_DeviceAccessor& function, const std::string& directory, int flags, const char* operation)
        : m_function(function), m_operation(operation), m_file(machine::openDevice(directory + "/config", flags))
    {
        if (!m_file)
            fail("open");
    }

    const FileDescriptor& descriptor() const { return m_file; }

    /// The count of a transfer that succeeded.
    std::size_t checked(ssize_t result, const char* transfer) const
    {
        // The transfer positions itself, and these are the ways in which the positioning fails.
        if (result < 0)
            fail(errno == ESPIPE || errno == EOVERFLOW ? "lseek" : transfer);
        return result;
    }

private:
    [[noreturn]] void fail(const char* step) const
    {
        const std::string reason = errorText(errno);
        throw std::runtime_error(strprintf("%s(), %s error: %s, %s", m_operation, step, reason.c_str(),
                                           m_function.getErrorDetails().c_str()));
    }

    const PCI_DeviceAccessor& m_function;
    const char* m_operation;
    FileDescriptor m_file;
};

} // namespace

PCI_DeviceAccessor::PCI_DeviceAccessor(const std::string& directory)
    : m_directory(directory), m_valid(directoryNameValid())
{
    if (!m_valid)
        return;
    const std::string_view address = std::string_view(m_directory).substr(kPciDirectory.size());
    m_domain = addressField(address, 'd');
    m_bus = addressField(address, 'b');
    m_device = addressField(address, 's');
    m_function = addressField(address, 'f');
}

bool PCI_DeviceAccessor::directoryNameValid() const
{
    const std::string_view name = m_directory;
    return name.starts_with(kPciDirectory) &&
           std::ranges::equal(kAddressForm, name.substr(kPciDirectory.size()), fitsForm);
}

std::string PCI_DeviceAccessor::getErrorDetails() const
{
    return strprintf("domain: %04xh, bus: %02xh, device: %02xh, function: %xh", m_domain, m_bus, m_device, m_function);
}

void PCI_DeviceAccessor::readConfigHeader() const
{
    const ConfigFile config(*this, m_directory, O_RDONLY, "PCI_DeviceAccessor");
    std::vector<unsigned char> header(kHeaderSize);
    if (machine::readDevice(config.descriptor(), header.data(), header.size(), 0) != std::ssize(header))
        throw std::runtime_error("PCI_DeviceAccessor(), Unable to read 64-byte PCI config header: " +
                                 getErrorDetails());
    m_header = std::move(header);
}

template <typename T>
T PCI_DeviceAccessor::getConfigHeaderValue(unsigned char index) const
{
    if (m_header.empty())
        readConfigHeader();
    const unsigned offset = index * sizeof(T);
    if (offset >= m_header.size())
        throw std::invalid_argument(
            strprintf("getConfigHeaderValue(), offset out of range of config header: %u ", offset));
    return static_cast<T>(ByteView(m_header).dword(offset));
}

template <typename T>
T PCI_DeviceAccessor::getConfigValue(unsigned char index) const
{
    const ConfigFile config(*this, m_directory, O_RDONLY, "getPCI_ConfigValue");
    T value = 0;
    config.checked(machine::readDevice(config.descriptor(), &value, sizeof value, index * sizeof value), "read");
    return value;
}

template <typename T>
void PCI_DeviceAccessor::setConfigValue(unsigned char index, T value) const
{
    const ConfigFile config(*this, m_directory, O_RDWR, "setPCI_ConfigValue");
    const std::size_t written =
        config.checked(machine::writeDevice(config.descriptor(), &value, sizeof value, index * sizeof value), "write");
    if (written < sizeof value)
        dbgprintf("setPCI_ConfigValue(), Unable to write desired number of bytes, expected %zu, actual %zu\n",
                  sizeof value, written);
}

template unsigned char PCI_DeviceAccessor::getConfigHeaderValue(unsigned char) const;
template unsigned int PCI_DeviceAccessor::getConfigHeaderValue(unsigned char) const;
template unsigned char PCI_DeviceAccessor::getConfigValue(unsigned char) const;
template unsigned short PCI_DeviceAccessor::getConfigValue(unsigned char) const;
template unsigned int PCI_DeviceAccessor::getConfigValue(unsigned char) const;
template void PCI_DeviceAccessor::setConfigValue(unsigned char, unsigned char) const;
template void PCI_DeviceAccessor::setConfigValue(unsigned char, unsigned short) const;
template void PCI_DeviceAccessor::setConfigValue(unsigned char, unsigned int) const;

bool PCI_DeviceAccessor::operator==(const PCI_DeviceAccessor& other) const
{
    return sortKey(*this) == sortKey(other);
}

bool PCI_DeviceAccessor::operator<(const PCI_DeviceAccessor& other) const
{
    return sortKey(*this) < sortKey(other);
}
