#include "health/EventLog.h"

#include "core/DebugOutput.h"
#include "health/KelXmlInterface.h"
#include "health/internal/ScopedHealthDevice.h"
#include "health/private/eventlog/LogRequest.h"

using namespace vex;

namespace {

constexpr int kDiagsClass = 15;
constexpr int kMaintenanceClass = 33;
constexpr int kNoteCode = 2;

// The driver wants this length although a clear carries no record.
constexpr std::size_t kClearLength = 38;

} // namespace

std::string hwxKelGetLog(bool withoutRecords)
{
    return kelXmlInterface.getTable(withoutRecords);
}

void hwxKelAppend(std::string text)
{
    if (HealthDriverFacade* facade = getFacade())
        facade->appendKELRecord(kMaintenanceClass, kNoteCode, std::move(text), KEL::SeverityInfo);
}

void hwxKelAddDiagnosticRecord(int code, std::string text, SEVERITY severity)
{
    if (HealthDriverFacade* facade = getFacade())
        facade->appendKELRecord(kDiagsClass, code, std::move(text),
                                severity == DiagnosticFailed ? KEL::SeverityFailed : KEL::SeverityInfo);
}

void hwxKelIncrementCount(int record)
{
    if (HealthDriverFacade* facade = getFacade())
        facade->incrementKELCount(record);
}

void hwxKelChangeSeverity(unsigned int record, KEL::SEVERITY severity)
{
    if (HealthDriverFacade* facade = getFacade())
        facade->changeSeverity(record, severity);
}

void hwxKelClear()
{
    try {
        const ScopedHealthDevice device(DeviceType::EventLog);
        _DRIVER_REQUEST request = logRequest(_DRIVER_REQUEST::Kel::Clear, kClearLength);
        if (device.opened(kLogNotOpened) && !device.submit(request))
            dbgprintf(kLogRequestFailed);
    } catch (int) {
        // The device of another module's facade may fail this way.
        dbgprintf("unknown error\n");
    }
}

int hwxKelWriteData(std::string xml)
{
    return kelXmlInterface.writeData(std::move(xml));
}

std::string hwxKelVerifyData(std::string xml)
{
    return kelXmlInterface.verifyData(std::move(xml));
}

std::string hwxKelGetMetaData()
{
    return kelXmlInterface.getMetaData();
}
