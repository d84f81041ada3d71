#include "health/OsDevice.h"

#include "base/Bytes.h"
#include "support/Mutex.h"

using namespace vex;

namespace {

// Only a program that supplies its own MutexLock sees these.
constexpr unsigned kRequestTimeOut = 99999;
constexpr int kLockLine = 1623;

constexpr std::uint16_t kI2cTransfer = 3001;

int isPresent(std::int32_t selector)
{
    return selector != _DRIVER_REQUEST::I2c::kAbsent ? 1 : 0;
}

} // namespace

bool BaseOsDevice::submitIoctl(_DRIVER_REQUEST* request, int* actualSize)
{
    static Mutex requestMutex;
    const MutexLock lock(requestMutex, kRequestTimeOut, kLockLine);

    using Class = _DRIVER_REQUEST::Class;
    switch (request->requestClass) {
    case Class::EventLog:
        return submitKelRequest(request);
    case Class::DataTable:
        return submitDtRequest(request);
    case Class::RomVariable:
        return submitEvRequest(request, actualSize);
    case Class::EccThreshold:
        return submitEccRequest(request);
    case Class::UidLight:
        return submitSetUidRequest(request);
    case Class::I2c:
        return submitIICRequest(request);
    case Class::TemperatureThreshold:
        return submitTsRequest(request);
    case Class::SdrInfo:
        return submitSdrInfoRequest(request);
    case Class::SdrExtension:
        return submitSdrExtensionRequest(request);
    }
    return false;
}

bool BaseOsDevice::submitIICRequest(_DRIVER_REQUEST* request)
{
    using I2c = _DRIVER_REQUEST::I2c;
    I2c& transfer = request->data.IicRequest;

    _MGMTINFO_INPUTOUTPUT block{};
    block.command = kI2cTransfer;
    block.present = lowByte(isPresent(transfer.deviceRegister) | isPresent(transfer.extra1) << 1 |
                            isPresent(transfer.extra2) << 2 | isPresent(transfer.extra3) << 3);
    block.engineAndBus = lowByte((transfer.engine & 0x0F) | (transfer.bus & 0x0F) << 4);
    block.address = lowByte(transfer.address);
    block.deviceRegister = lowByte(transfer.deviceRegister);
    block.extra1 = lowByte(transfer.extra1);
    block.extra2 = lowByte(transfer.extra2);
    block.extra3 = lowByte(transfer.extra3);
    if (transfer.direction == I2c::Write)
        block.byteToWrite = transfer.value;
    else
        block.isRead = 1;

    const bool succeeded = submitIICRequestIoctl(&block);
    if (transfer.direction == I2c::Read)
        transfer.value = block.byteRead;
    return succeeded;
}
