// The summaries of the event log as reports.
#include "ipmi/SelXmlInterface.h"

#include "core/DebugOutput.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "ipmi/private/sel/SummaryFields.h"

using namespace vex;
using namespace vex::ipmi;

SelXmlInterface selXmlInterface;

namespace {

constexpr char kTableFile[] = "ipmisellog.xml";

// Clients select the records by this one name, and tell them apart by the index.
void labelRecord(XmlObject& record, unsigned index)
{
    record.SetTag(xmldef::structure);
    record.SetAttribute(xmldef::name, "log0");
    record.SetAttribute(xmldef::index, std::to_string(index));
}

void addFields(XmlObject& record, const SelSummary* summary, std::span<const SummaryField> fields)
{
    for (const SummaryField& field : fields)
        record.AddProperty(field.name, field.caption, summary ? summary->*field.text : std::string());
}

XmlObject readTable(SelXmlInterface& source, bool withCodes)
{
    if (!hwxIsIpmiAvailable())
        return makeStructure(sensorxml::ipmisel, sensorxml::ipmiselDesc + (" (" + Translate("Not available") + ")"));

    source.selLog.ReadSelLog();
    XmlObject table = makeStructure(sensorxml::ipmisel, sensorxml::ipmiselDesc);
    for (unsigned index = 0; index < source.selLog.GetRecordCount(); ++index) {
        try {
            XmlObject record;
            source.fillWithRecord(record, index, withCodes);
            table.AddObject(std::move(record));
        } catch (const std::exception& error) {
            dbgprintf("IPMI SEL record %u left out: %s\n", index, error.what());
        }
    }
    return table;
}

} // namespace

std::string hwxSelGetLog(bool withCodes)
{
    return selXmlInterface.getTable(withCodes);
}

std::string hwxGetSelFilteredList()
{
    return selXmlInterface.GetSelFilteredList();
}

void hwxSelClear()
{
    selXmlInterface.ClearSelLog();
}

SelXmlInterface::SelXmlInterface() = default;

SelXmlInterface::~SelXmlInterface() = default;

std::string SelXmlInterface::getTable(bool withCodes)
{
    const XmlObject table = readTable(*this, withCodes);
    table.SaveToFile(kTableFile);
    return table.GetXmlString();
}

std::string SelXmlInterface::GetSelFilteredList()
{
    XmlObject table = makeStructure(sensorxml::ipmisel, sensorxml::ipmiselDesc);
    if (std::string ignoreList = LoadSelIgnoreList(); ignoreList.empty()) {
        for (unsigned index = 0; index < selLog.GetRecordCount(); ++index)
            fillWithRecord(*table.AddObject(XmlObject()), index, false);
    } else {
        PopulateSelList();
        PopulateSelIgnoreList(ignoreList);
        Eliminate();
        for (unsigned index = 0; index < selList.size(); ++index)
            fillWithFilteredRecords(*table.AddObject(XmlObject()), index);
    }
    return table.GetXmlString();
}

void SelXmlInterface::ClearSelLog()
{
    selLog.ClearSelLog();
}

void SelXmlInterface::fillWithRecord(XmlObject& record, unsigned index, bool withCodes)
{
    labelRecord(record, index);
    fillWithStruct(record, index, withCodes);
}

void SelXmlInterface::fillWithStruct(XmlObject& record, unsigned index, bool withCodes)
{
    addFields(record, selLog.GetRecord(index), withCodes ? kAllFields : kPlainFields);
}

void SelXmlInterface::fillWithFilteredRecords(XmlObject& record, unsigned index)
{
    labelRecord(record, index);
    addFields(record, index < selList.size() ? &selList[index] : nullptr, kPlainFields);
}
