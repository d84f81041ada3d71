// How the facade reads, appends and changes the records of the event log.
#include "health/HealthDriverFacade.h"

#include "base/Bytes.h"
#include "core/DebugOutput.h"
#include "health/HealthFunctions.h"
#include "health/internal/ScopedHealthDevice.h"
#include "health/private/LocalTime.h"
#include "health/private/eventlog/LogRequest.h"
#include "model/Mappers.h"

#include <algorithm>
#include <mutex>

using namespace vex;

namespace {

using Kel = _DRIVER_REQUEST::Kel;

constexpr std::size_t kHeaderSize = offsetof(_KEL_RECORD, payload);
constexpr int kAssumedLogSize = 19000;

// A record of length 0 uses up none of the log, so only this stops a driver that never runs out of them. The largest
// log has no room for more records.
constexpr int kMaxEmptyRecords = UINT16_MAX / kHeaderSize;

// A text that is too long is cut to one character less than would fit.
constexpr std::size_t kMaxTextLength = 218;
constexpr std::size_t kCutTextLength = 217;
// The text's zero byte and one more.
constexpr std::size_t kTextTrailerSize = 2;

// Held from the read of a record to its write-back. The facade's own mutex will not do: the caller may hold it.
std::mutex changeMutex;

_KEL_RECORD::TimeStamp stampOfNow()
{
    const std::tm now = localTimeNow();
    const int year = 1900 + now.tm_year;
    return {lowByte(year / 100),  lowByte(year % 100),  lowByte(now.tm_mon + 1),
            lowByte(now.tm_mday), lowByte(now.tm_hour), lowByte(now.tm_min)};
}

_DRIVER_REQUEST readRequest()
{
    return logRequest(Kel::Read, sizeof(_KEL_RECORD));
}

std::unique_ptr<KELRecordImpl> makeEmptyRecord(KELRecordType& type, unsigned eventNumber)
{
    auto values = std::make_unique<StructDataImpl>(type.getStruct());
    HealthDriverFacadeImpl::fillStruct(values.get(), type.getStruct());
    return std::make_unique<KELRecordImpl>(&type, values.release(), eventNumber);
}

/// Reads a record, and writes it back when `change` answers true.
template <typename Change>
void changeRecord(HealthDriverFacadeImpl& facade, std::uint32_t number, Change change)
{
    const ScopedHealthDevice device(&facade, DeviceType::EventLog);
    if (!device)
        return;

    const std::lock_guard lock(changeMutex);
    _DRIVER_REQUEST request = readRequest();
    _KEL_RECORD& record = request.data.KelRequest.record;
    // For a number that it does not hold, the driver answers the next record.
    if (facade.readRecord(device.get(), &request, static_cast<int>(number)) && record.number == number &&
        change(record))
        facade.writeRecord(device.get(), &request, static_cast<int>(number));
}

} // namespace

bool HealthDriverFacadeImpl::GetKELLogSize(OsDevice* device, int* size)
{
    _DRIVER_REQUEST request = logRequest(Kel::LogSize, 0);
    const bool succeeded = device->submitIoctl(&request, nullptr);
    *size = request.data.KelRequest.record.length;
    return succeeded;
}

bool HealthDriverFacadeImpl::readRecord(OsDevice* device, _DRIVER_REQUEST* request, int number)
{
    request->requestClass = _DRIVER_REQUEST::Class::EventLog;
    request->data.KelRequest.command = Kel::Read;
    request->data.KelRequest.number = static_cast<std::uint32_t>(number);
    return device->submitIoctl(request, nullptr);
}

bool HealthDriverFacadeImpl::writeRecord(OsDevice* device, _DRIVER_REQUEST* request, int number)
{
    request->data.KelRequest.command = Kel::WriteBack;
    request->data.KelRequest.number = static_cast<std::uint32_t>(number);
    request->data.KelRequest.record.lastUpdate = stampOfNow();
    return device->submitIoctl(request, nullptr);
}

KELRecordImpl* HealthDriverFacadeImpl::readRecord(OsDevice* device, int number)
{
    initKEL();
    _DRIVER_REQUEST request = readRequest();
    return readRecord(device, &request, number) ? decodeRecord(request).release() : nullptr;
}

KELRecordType* HealthDriverFacadeImpl::findRecordType(unsigned classId, unsigned code)
{
    KELClass* eventClass = classById(classId);
    return eventClass ? eventClass->lookUpRecordType(code) : nullptr;
}

std::unique_ptr<KELRecordImpl> HealthDriverFacadeImpl::decodeRecord(_DRIVER_REQUEST& request)
{
    const _KEL_RECORD& raw = request.data.KelRequest.record;
    KELRecordType* type = findRecordType(raw.eventClass, raw.code);
    auto record = makeEmptyRecord(type ? *type : *m_fallbackRecordType, raw.number);
    StructMapper(0).readFromStruct(&request, record->getStruct(), 0);
    return record;
}

void HealthDriverFacadeImpl::readLog()
{
    initKEL();
    const ScopedHealthDevice device(this, DeviceType::EventLog);
    if (!device)
        return;

    m_records.clear();
    int logBytesLeft = 0;
    if (!GetKELLogSize(device.get(), &logBytesLeft))
        logBytesLeft = kAssumedLogSize;

    std::uint32_t number = 0;
    for (int emptyRecords = 0; logBytesLeft > 0 && emptyRecords < kMaxEmptyRecords;) {
        _DRIVER_REQUEST request = readRequest();
        if (!readRecord(device.get(), &request, static_cast<int>(number)))
            break;
        m_records.push_back(decodeRecord(request));

        // Going on from the record's own number skips the gaps in the driver's numbering.
        number = m_records.back()->getEventNumber() + 1;
        const int lastRecordSize = request.data.KelRequest.record.length;
        logBytesLeft -= lastRecordSize;
        if (lastRecordSize == 0)
            ++emptyRecords;
    }
}

void HealthDriverFacadeImpl::writeLog() {}

unsigned HealthDriverFacadeImpl::recordCount()
{
    initKEL();
    return static_cast<unsigned>(m_records.size());
}

KELRecord* HealthDriverFacadeImpl::getKELRecord(int index)
{
    initKEL();
    return index >= 0 && index < std::ssize(m_records) ? m_records[index].get() : nullptr;
}

KELRecordImpl* HealthDriverFacadeImpl::createKELRecord(unsigned classId, unsigned code)
{
    initKEL();
    KELRecordType* type = findRecordType(classId, code);
    return type ? makeEmptyRecord(*type, 0).release() : nullptr;
}

void HealthDriverFacadeImpl::appendKELRecord(int classId, int code, std::string text, int severity)
{
    if (!hwxIsHealthAvailable())
        return;
    const ScopedHealthDevice device(this, DeviceType::EventLog);
    if (!device.opened(kLogNotOpened))
        return;

    if (text.size() > kMaxTextLength)
        text.resize(kCutTextLength);
    _DRIVER_REQUEST request = logRequest(Kel::Append, kHeaderSize + text.size() + kTextTrailerSize);
    _KEL_RECORD& record = request.data.KelRequest.record;
    record.severity = lowByte(severity);
    record.eventClass = static_cast<std::uint16_t>(classId);
    record.code = static_cast<std::uint16_t>(code);
    record.initialUpdate = record.lastUpdate = stampOfNow();
    record.count = 1;
    std::ranges::copy(text, record.payload);

    if (!device.submit(request))
        dbgprintf(kLogRequestFailed);
}

void HealthDriverFacadeImpl::incrementKELCount(int number)
{
    changeRecord(*this, static_cast<std::uint32_t>(number), [](_KEL_RECORD& record) {
        ++record.count;
        return true;
    });
}

void HealthDriverFacadeImpl::changeSeverity(unsigned number, KEL::SEVERITY severity)
{
    changeRecord(*this, number, [severity](_KEL_RECORD& record) {
        if (record.severity == KEL::SeverityInfo)
            return false;
        record.severity = static_cast<std::uint8_t>(severity);
        return true;
    });
}
