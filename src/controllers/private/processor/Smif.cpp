#include "controllers/private/processor/Smif.h"

#include "base/Settings.h"
#include "core/Errors.h"
#include "support/Files.h"

#include <cstdlib>

namespace vex::smif {
namespace {

constexpr unsigned kProcessorSemaphore = 301;

constexpr std::uint32_t kBadReadCount = 4;
constexpr std::uint32_t kBadWriteCount = 5;

constexpr StatusText kI2cStatusTexts[] = {
    {1, "I2C SMIF Transaction timed out"},
    {2, "Invalid Trover Engine in I2C SMIF Transaction"},
    {3, "Invalid Target in I2C SMIF Transaction"},
    {kBadReadCount, "Invalid Read Count in I2C SMIF Transaction"},
    {kBadWriteCount, "Invalid Write Count in I2C SMIF Transaction"},
    {6, "Bad Magic Signature in I2C SMIF Transaction"},
};

Guard readGuard(const char* setting)
{
    Guard guard{};
    if (const auto bytes = readHexSetting(setting, guard.size()))
        std::copy_n(bytes->begin(), guard.size(), guard.begin());
    return guard;
}

} // namespace

std::uint16_t newSequence()
{
    return static_cast<std::uint16_t>(std::rand());
}

Guard i2cSignature()
{
    return readGuard("VEX_I2C_SIGNATURE");
}

Guard loopbackGuard()
{
    return readGuard("VEX_LOOPBACK_GUARD");
}

LinuxNamedSemaphore lockProcessor()
{
    return {GetProgramDirectory(), kProcessorSemaphore, true, 1};
}

void fail(const std::string& message, const std::string& detail)
{
    VexError error(message, detail, "");
    error.CrossReference("ENUMERATE", "DummyTest");
    throw error;
}

I2cPacket makeI2cRequest(std::uint8_t engine, std::uint8_t address, std::span<const std::uint8_t> bytes,
                         std::size_t readCount)
{
    auto request = makeRequest<I2cPacket>(kI2cTransaction);
    if (bytes.size() > sizeof request.data)
        fail(i2cStatusText(kBadWriteCount));
    if (readCount > sizeof request.data)
        fail(i2cStatusText(kBadReadCount));

    request.signature = i2cSignature();
    request.address = address;
    request.engine = engine;
    request.writeCount = static_cast<std::uint8_t>(bytes.size());
    request.readCount = static_cast<std::uint8_t>(readCount);
    std::ranges::copy(bytes, request.data);
    return request;
}

const char* i2cStatusText(std::uint32_t status)
{
    return textOf(status, kI2cStatusTexts, "Unknown Error Returned from I2C SMIF Transaction");
}

} // namespace vex::smif
