// Opening and closing of the nodes, and the translation of each request but those for ROM variables.
#include "health/OsDevice.h"

#include "base/Bytes.h"
#include "core/DebugOutput.h"
#include "health/HealthDriverFacade.h"
#include "health/private/DataTables.h"
#include "health/private/device/DriverBlocks.h"
#include "machine/Machine.h"

#include <cstdio>
#include <cstring>

using namespace vex;
using namespace vex::driver;

namespace {

using Kel = _DRIVER_REQUEST::Kel;

constexpr int kNoHandle = -1;

// By DeviceType.
constexpr const char* kNodes[] = {"/dev/vnthealth/cevt", "/dev/vnthealth/cdt", "/dev/vnthealth/crom",
                                  "/dev/vnthealth/ckzt"};

constexpr std::uint8_t kLightOn = 1;
constexpr std::uint8_t kLightOff = 2;

LogBlock::Command logCommandFor(Kel::Command command)
{
    switch (command) {
    case Kel::Append:
        return LogBlock::Append;
    case Kel::Read:
        return LogBlock::Read;
    case Kel::Clear:
        return LogBlock::Clear;
    case Kel::WriteBack:
        return LogBlock::WriteBack;
    case Kel::LogSize:
        return LogBlock::LogSize;
    }
    return LogBlock::Unknown;
}

/// Tells the debug output what came of a firmware call, and answers whether it moved the byte.
bool reportOutcome(const ByteAccessReply& reply)
{
    if (reply.flags & ByteAccessReply::kCarry) {
        dbgprintf("DiagsIoctl: Cary flag CRU call failed\n");
        return false;
    }
    const std::uint8_t status = lowByte(reply.result);
    if (status == ByteAccessReply::Done)
        dbgprintf("DiagsIoctl: Call succeeded. Byte Read bl=0x%02x\n", reply.value);
    else if (status == ByteAccessReply::NotTransferred)
        dbgprintf("DiagsIoctl: Call succeeded. but could not read or write data\n");
    else if (status == ByteAccessReply::BadData)
        dbgprintf("DiagsIoctl: Call succeeded. but bad data\n");
    return status == ByteAccessReply::Done;
}

} // namespace

OsDevice* LinuxHealthDriverFacadeImpl::openDevice(DeviceType type)
{
    const auto node = static_cast<std::size_t>(type);
    if (node >= std::size(kNodes))
        return nullptr;
    try {
        return new LinuxOsDevice(kNodes[node]);
    } catch (...) {
        return nullptr;
    }
}

void LinuxHealthDriverFacadeImpl::closeDevice(OsDevice* device)
{
    if (auto* opened = dynamic_cast<BaseOsDevice*>(device))
        opened->closeDev();
    delete device;
}

LinuxOsDevice::LinuxOsDevice(const char* path) : m_driver(std::make_unique<LinuxHealthDriver>())
{
    std::string node = machine::systemPath(path);
    m_handle = m_driver->Open(reinterpret_cast<unsigned char*>(node.data()), 0);
    if (m_handle == kNoHandle)
        throw -1;
}

void LinuxOsDevice::closeDev()
{
    if (m_handle != kNoHandle)
        m_driver->Close(m_handle);
    m_driver.reset();
    m_handle = kNoHandle;
}

int LinuxOsDevice::callDriver(unsigned long code, void* buffer)
{
    return m_driver ? m_driver->Ioctl(m_handle, code, buffer) : -1;
}

bool LinuxOsDevice::submitKelRequest(_DRIVER_REQUEST* request)
{
    Kel& kel = request->data.KelRequest;
    // In a write-back this length is the driver's own, and may be anything.
    const std::uint32_t length = kel.record.length;
    if (length > sizeof kel.record)
        return false;

    LogBlock block{};
    block.size = length + LogBlock::kOverhead;
    block.command = logCommandFor(kel.command);
    block.number = kel.number;
    if (kel.command != Kel::Clear)
        std::memcpy(&block.record, &kel.record, length);

    const bool succeeded = callDriver(kEventLog, &block) == 0;
    if (kel.command == Kel::LogSize)
        kel.record.length = static_cast<std::uint16_t>(block.number);
    else if (kel.command != Kel::Clear)
        std::memcpy(&kel.record, &block.record, length);
    return succeeded;
}

bool LinuxOsDevice::submitDtRequest(_DRIVER_REQUEST* request)
{
    _DRIVER_REQUEST::Table& entry = request->data.DtRequest;
    if (entry.command == _DRIVER_REQUEST::Table::kByteAccess)
        return accessByte(entry);

    // Callers count from 1 in this table alone; the driver counts from 0.
    const std::uint32_t origin = entry.command == table::kDimmConfig.command ? 1 : 0;
    TableBlock block{};
    block.replyLength = entry.length;
    block.command = static_cast<std::uint16_t>(entry.command);
    block.index = lowByte(entry.index - origin);
    block.subIndex = lowByte(entry.subIndex - origin);
    block.reply = entry.buffer;
    return callDriver(kDataTable, &block) == 0;
}

bool LinuxOsDevice::accessByte(_DRIVER_REQUEST::Table& request)
{
    ByteAccessReply reply{};
    ByteAccessBlock block{
        .replyLength = sizeof reply,
        .command = _DRIVER_REQUEST::Table::kByteAccess,
        .selectors = {lowByte(request.index >> 16), lowByte(request.index), lowByte(request.subIndex >> 16),
                      lowByte(request.subIndex)},
        .reserved = 0,
        .function = request.length == 0 ? ByteAccessBlock::Read : ByteAccessBlock::Write,
        .reply = &reply,
    };

    if (const int status = callDriver(kByteAccess, &block); status != 0) {
        dbgprintf("DiagsIoctl: Failed fstat =0x%X,  AX return:0x%X, value = 0x%X\n", status, reply.result, reply.value);
        return false;
    }
    if (!reportOutcome(reply))
        return false;
    request.index = reply.value;
    return true;
}

bool LinuxOsDevice::submitEccRequest(_DRIVER_REQUEST* request)
{
    const bool sets = request->data.EccRequest.operation == _DRIVER_REQUEST::Ecc::Set;
    void* threshold = request->data.bytes + offsetof(_DRIVER_REQUEST::Ecc, threshold);
    return callDriver(sets ? kSetEccThreshold : kGetEccThreshold, threshold) == 0;
}

bool LinuxOsDevice::submitSetUidRequest(_DRIVER_REQUEST* request)
{
    using Uid = _DRIVER_REQUEST::Uid;
    const Uid::State state = request->data.UidRequest.state;
    if (state != Uid::On && state != Uid::Off)
        return false;

    std::uint8_t reply[5] = {};
    TableBlock block{};
    block.replyLength = sizeof reply;
    block.command = table::kLightPresence.command;
    block.setsLight = 1;
    block.lightCode = state == Uid::On ? kLightOn : kLightOff;
    block.reply = reply;

    const bool succeeded = callDriver(kDataTable, &block) == 0;
    std::printf("retVal=%d\n", succeeded);
    return succeeded;
}

bool LinuxOsDevice::submitIICRequestIoctl(_MGMTINFO_INPUTOUTPUT* block)
{
    return callDriver(kI2c, block) == 0;
}
