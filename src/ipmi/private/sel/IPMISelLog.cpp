// From the entries of the event log to its summaries and its dump.
#include "ipmi/IPMISelLog.h"

#include "core/Dates.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "ipmi/IpmiSensorInfo.h"
#include "ipmi/SensorVocabulary.h"
#include "ipmi/private/CodeNames.h"
#include "ipmi/private/sel/SelCommands.h"

#include <cstdlib>

using namespace vex;
using namespace vex::ipmi;

namespace {

constexpr char kDumpFile[] = "ipmisellogdump.xml";

struct EventCodes {
    explicit EventCodes(const IPMI_SEL_EVENT_RECORD& entry)
        : deassertion(entry.directionAndType >> 7), type(entry.directionAndType & 0x7F), offset(entry.eventData1 & 0x0F)
    {}

    std::uint8_t deassertion;
    std::uint8_t type;
    std::uint8_t offset;
};

std::string hex(unsigned code)
{
    return strprintf("%X", code);
}

XmlObject dumpEntry(IPMISelLog& log, const IPMI_SEL_EVENT_RECORD& entry)
{
    const EventCodes event(entry);
    SelRecord sensor;
    log.GetSensorInfoFromSDR(&sensor, entry.sensorType, entry.sensorNumber);

    const std::pair<const char*, std::string> values[] = {
        {"RecordID", hex(entry.recordId)},
        {"RecordType", hex(entry.recordType)},
        {"SensorType", hex(entry.sensorType)},
        {"SensorNumber", hex(entry.sensorNumber)},
        {"EventType", hex(event.type)},
        // The readers of dumps know this one as the raw bit, in spite of its name.
        {"Assertion", hex(event.deassertion)},
        {"Offset", hex(event.offset)},
        {"EventData1", hex(entry.eventData1 >> 4)},
        {"EventData2", hex(entry.eventData2)},
        {"EventData3", hex(entry.eventData3)},
        {"Description", log.GetEventDescription(entry.sensorType, event.deassertion, event.type, event.offset)},
        {sensorxml::ipmiSensorName, sensor.sensorName},
    };

    XmlObject element = makeElement(xmldef::structure);
    element.SetAttribute(xmldef::name, "log");
    for (const auto& [name, value] : values) {
        XmlObject& property = *element.AddObject(makeElement(xmldef::property));
        property.SetAttribute(xmldef::name, name);
        property.SetAttribute(xmldef::value, value);
    }
    return element;
}

} // namespace

IPMISelLog::IPMISelLog() : controller(std::make_unique<IpmiController>()) {}

IPMISelLog::~IPMISelLog() = default;

bool IPMISelLog::SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response)
{
    return controller->SendRequestIpmiController(request, response);
}

bool IPMISelLog::GetSensorInfo()
{
    if (sensorSummary.IsEmpty()) {
        sensorSummary = XmlObject(hwxGetIPMISummary());
        for (XmlObject* sensor : sensorSummary.FindObjects(xmldef::property)) {
            m_sensorsByTypeAndNumber.try_emplace({sensor->GetAttributeValue(sensorxml::ipmiSensorTypeCode),
                                                  sensor->GetAttributeValue(sensorxml::ipmiSensorNumber)},
                                                 sensor);
        }
    }
    return !sensorSummary.IsEmpty();
}

void IPMISelLog::ReadSelLog()
{
    records.clear();
    DropSummaries();
    if (!GetSensorInfo())
        return;

    forEachSelEntry(*this, [this](IPMI_SEL_EVENT_RECORD& entry) {
        records.push_back(std::unique_ptr<SelRecord>(ParseRecord(&entry)));
    });
}

unsigned IPMISelLog::GetRecordCount()
{
    return static_cast<unsigned>(summaries.size());
}

SelSummary* IPMISelLog::GetRecord(unsigned index)
{
    return index < summaries.size() ? summaries[index].get() : nullptr;
}

void IPMISelLog::ClearSelLog()
{
    if (eraseSel(*this))
        DropSummaries();
}

void IPMISelLog::DropSummaries()
{
    m_summariesByEvent.clear();
    summaries.clear();
}

std::string IPMISelLog::GetSelLogDump()
{
    XmlObject dump = makeStructure(sensorxml::ipmisel, sensorxml::ipmiselDesc);
    if (!forEachSelEntry(*this, [&](const IPMI_SEL_EVENT_RECORD& entry) { dump.AddObject(dumpEntry(*this, entry)); }))
        return {};

    if (DebugOutputEnabled())
        dump.SaveToFile(kDumpFile);
    return dump.GetXmlString();
}

SelRecord* IPMISelLog::ParseRecord(IPMI_SEL_EVENT_RECORD* entry)
{
    const EventCodes event(*entry);
    const char* typeName = sensorTypeName(entry->sensorType);

    auto record = std::make_unique<SelRecord>();
    record->sensorType = typeName ? typeName : Translate("Unknown");
    GetSensorInfoFromSDR(record.get(), entry->sensorType, entry->sensorNumber);
    record->timeStamp = GetTimeDateString(entry->timeStamp);
    record->description = GetEventDescription(entry->sensorType, event.deassertion, event.type, event.offset);
    ProcessRecord(record.get(), entry->sensorType, event.type, event.offset);
    return record.release();
}

void IPMISelLog::GetSensorInfoFromSDR(SelRecord* record, unsigned char sensorType, unsigned char sensorNumber)
{
    if (const XmlObject* sensor = FindSensorDetails(sensorType, sensorNumber)) {
        record->sensorName = sensor->GetAttributeValue(xmldef::value);
        record->analogsensor = sensor->GetAttributeValue(sensorxml::ipmiAnalogSensor);
    } else {
        record->sensorName = record->analogsensor = Translate("Unspecified");
    }
}

XmlObject* IPMISelLog::FindSensorDetails(unsigned char sensorType, unsigned char sensorNumber)
{
    const auto found = m_sensorsByTypeAndNumber.find({std::to_string(sensorType), std::to_string(sensorNumber)});
    if (found == m_sensorsByTypeAndNumber.end() || found->second->GetAttributeValue(xmldef::value).empty())
        return nullptr;
    return found->second;
}

void IPMISelLog::ProcessRecord(SelRecord* record, unsigned char sensorType, unsigned char eventType,
                               unsigned char offset)
{
    const auto event = std::tie(record->sensorName, record->sensorType, record->description);
    if (const auto found = m_summariesByEvent.find(event); found != m_summariesByEvent.end()) {
        SelSummary& summary = *found->second;
        summary.lastOccurrence = record->timeStamp;
        summary.count = std::to_string(std::strtoul(summary.count.c_str(), nullptr, 10) + 1);
        return;
    }

    summaries.push_back(std::make_unique<SelSummary>(SelSummary{
        .sensorName = record->sensorName,
        .sensorType = record->sensorType,
        .description = record->description,
        .initialOccurrence = record->timeStamp,
        .lastOccurrence = record->timeStamp,
        .count = "1",
        .analogsensor = record->analogsensor,
        .eventReadingCode = hex(eventType),
        .genericOffset = hex(offset),
        .sensorSpecOffset = hex(offset),
        .sensortypecode = hex(sensorType),
    }));
    m_summariesByEvent.emplace(event, summaries.back().get());
}
