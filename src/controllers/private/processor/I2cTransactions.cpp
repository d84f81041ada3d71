// The I2C operations on the main channel of TroverController.
#include "controllers/TroverController.h"

#include "base/Bytes.h"
#include "controllers/private/ControllerBasics.h"
#include "controllers/private/processor/Smif.h"

#include <cstring>
#include <stdexcept>

using namespace vex;
using smif::I2cPacket;

namespace {

constexpr int kWritePolls = 1000;
constexpr int kPicTries = 15;
constexpr unsigned char kBlockSize = 16;
constexpr unsigned kHalfSize = 128;

struct [[gnu::packed]] EepromRequest {
    SMIFPREFIX header;
    smif::Guard signature;
    std::uint8_t image[128];
};
static_assert(sizeof(EepromRequest) == 144);

I2cPacket requestFor(unsigned char bus, unsigned char address, std::span<const std::uint8_t> bytes,
                     std::size_t readCount)
{
    // These three buses share the first engine, behind the select register.
    const bool multiplexed = bus >= 4 && bus <= 6;
    return smif::makeI2cRequest(multiplexed ? 0 : bus, address, bytes, readCount);
}

I2cPacket registerRequest(unsigned char bus, unsigned char address, unsigned char reg, std::size_t readCount = 1)
{
    return requestFor(bus, address, std::array{reg}, readCount);
}

bool succeeded(const I2cPacket& reply)
{
    return reply.header.status == 0;
}

void requireSuccess(const I2cPacket& reply)
{
    if (!succeeded(reply))
        smif::fail(smif::i2cStatusText(reply.header.status));
}

} // namespace

/// The main channel for the length of one operation. It has no destructor: after an exception the channel is the
/// client's to close.
class TroverController::I2cSession {
public:
    explicit I2cSession(TroverController& controller) : m_controller(controller) { controller.RmxInitialize(); }

    I2cSession(TroverController& controller, unsigned char bus) : m_controller(controller)
    {
        controller.SetI2CBus(bus);
        controller.RmxInitialize();
    }

    template <typename Request>
    I2cPacket exchange(const Request& request) const
    {
        m_controller.m_sendBuffer.fill(0);
        std::memcpy(m_controller.sendPacket(), &request, sizeof request);
        m_controller.SendCommand();

        I2cPacket reply;
        std::memcpy(&reply, m_controller.m_replyBuffer.data(), sizeof reply);
        return reply;
    }

    template <typename Request>
    I2cPacket exchangeAndClose(const Request& request) const
    {
        const I2cPacket reply = exchange(request);
        m_controller.Close();
        return reply;
    }

    /// Whether the device answers an empty request. An EEPROM does not while it stores a byte.
    bool awaitDevice(unsigned char bus, unsigned char address) const
    {
        const I2cPacket poll = requestFor(bus, address, {}, 0);
        for (int i = 0; i < kWritePolls; ++i) {
            if (succeeded(exchange(poll)))
                return true;
        }
        return false;
    }

private:
    TroverController& m_controller;
};

unsigned char TroverController::ReadByte(unsigned char bus, unsigned char address, unsigned char reg)
{
    const I2cPacket reply = I2cSession(*this, bus).exchangeAndClose(registerRequest(bus, address, reg));
    if (!succeeded(reply))
        throw std::domain_error(kDriverTransferFailed);
    return reply.data[0];
}

void TroverController::WriteByte(unsigned char bus, unsigned char address, unsigned char reg, unsigned char value)
{
    const I2cSession session(*this, bus);
    const auto readsBack = [&] {
        const I2cPacket reply = session.exchange(registerRequest(bus, address, reg));
        return succeeded(reply) && reply.data[0] == value;
    };

    const bool written = succeeded(session.exchange(requestFor(bus, address, std::array{reg, value}, 0))) &&
                         session.awaitDevice(bus, address) && readsBack();
    Close();
    if (!written)
        throw std::domain_error(kDriverTransferFailed);
}

bool TroverController::isEepromInstall(unsigned char bus, unsigned char address)
{
    return succeeded(I2cSession(*this, bus).exchangeAndClose(registerRequest(bus, address, 0)));
}

void TroverController::Read16(unsigned char bus, unsigned char address, unsigned char reg, unsigned char* output)
{
    TroverController::WriteRead(bus, address, output, &reg, kBlockSize, 1);
}

void TroverController::Read128(unsigned char bus, unsigned char address, unsigned char upperHalf, unsigned char* output)
{
    const unsigned first = upperHalf ? kHalfSize : 0;
    for (unsigned offset = 0; offset < kHalfSize; offset += kBlockSize)
        Read16(bus, address, lowByte(first + offset), output + offset);
}

void TroverController::WriteMultiple(unsigned char bus, unsigned char address, unsigned char count, unsigned char* data)
{
    TroverController::WriteRead(bus, address, nullptr, data, 0, count);
}

void TroverController::WriteRead(unsigned char bus, unsigned char address, unsigned char* readBuffer,
                                 unsigned char* writeBuffer, unsigned char readCount, unsigned char writeCount)
{
    const I2cPacket request = requestFor(bus, address, {writeBuffer, writeCount}, readCount);
    const I2cPacket reply = I2cSession(*this, bus).exchangeAndClose(request);
    std::copy_n(reply.data, readCount, readBuffer);
    requireSuccess(reply);
}

void TroverController::WriteEprom(unsigned char* image)
{
    auto request = smif::makeRequest<EepromRequest>(smif::kWriteEeprom);
    request.signature = smif::i2cSignature();
    std::copy_n(image, sizeof request.image, request.image);
    requireSuccess(I2cSession(*this).exchangeAndClose(request));
}

unsigned short TroverController::ReadPicBytes(unsigned char bus, unsigned char address, unsigned char command,
                                              unsigned char writeCount, unsigned char readCount)
{
    I2cPacket request = requestFor(bus, address, std::array{command, lowByte(-command)}, 0);
    request.writeCount = writeCount;
    request.readCount = readCount;

    const I2cSession session(*this, bus);
    for (int attempt = 0; attempt < kPicTries; ++attempt) {
        const I2cPacket reply = session.exchange(request);
        if (succeeded(reply) && lowByte(reply.data[0] + reply.data[1] + reply.data[2]) == 0) {
            Close();
            return static_cast<unsigned short>(reply.data[1] << 8 | reply.data[0]);
        }
    }
    Close();
    throw std::domain_error(kDriverTransferFailed);
}
