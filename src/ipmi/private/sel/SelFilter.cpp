// The ignore list, by which an operator hides known events.
#include "ipmi/SelXmlInterface.h"

#include "ipmi/private/sel/SummaryFields.h"

#include <algorithm>

using namespace vex::ipmi;

namespace {

constexpr char kIgnoreFile[] = "selfilter.xml";

bool textMatches(const std::string& text, const std::string& ignored)
{
    return !ignored.empty() && text == ignored;
}

bool hides(const SelSummary& entry, const SelSummary& summary)
{
    bool matched = false;
    for (const SummaryField& field : kPlainFields) {
        const std::string& ignored = entry.*field.text;
        if (textMatches(summary.*field.text, ignored))
            matched = true;
        else if (!ignored.empty())
            return false;
    }
    return matched;
}

} // namespace

std::string SelXmlInterface::LoadSelIgnoreList()
{
    XmlObject document;
    return document.LoadFromFile(kIgnoreFile) ? document.GetXmlString() : std::string();
}

void SelXmlInterface::PopulateSelList()
{
    selList.assign(selLog.GetRecordCount(), {});
    for (unsigned index = 0; index < selList.size(); ++index) {
        for (const SummaryField& field : kPlainFields)
            selList[index].*field.text = selLog.GetRecord(index)->*field.text;
    }
}

void SelXmlInterface::PopulateSelIgnoreList(std::string& text)
{
    const XmlObject document(text);
    selIgnoreList.clear();
    for (const XmlObject* element : document.FindObjects("SEL")) {
        SelSummary& entry = selIgnoreList.emplace_back();
        for (const SummaryField& field : kPlainFields)
            entry.*field.text = element->GetProperty(field.name);
    }
}

void SelXmlInterface::Eliminate()
{
    std::erase_if(selList, [this](const SelSummary& summary) {
        return std::ranges::any_of(selIgnoreList, [&](const SelSummary& entry) { return hides(entry, summary); });
    });
}

bool SelXmlInterface::SensorNamesMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->sensorName, entry->sensorName);
}

bool SelXmlInterface::SensorTypesMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->sensorType, entry->sensorType);
}

bool SelXmlInterface::SelDescriptionMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->description, entry->description);
}

bool SelXmlInterface::SelInitialOccurrenceMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->initialOccurrence, entry->initialOccurrence);
}

bool SelXmlInterface::SelLastOccurrenceMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->lastOccurrence, entry->lastOccurrence);
}

bool SelXmlInterface::SelCountMatch(SelSummary* summary, SelSummary* entry)
{
    return textMatches(summary->count, entry->count);
}
