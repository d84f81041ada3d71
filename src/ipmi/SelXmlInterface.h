// The System Event Log as a report: a structure "IpmiSel" with one structure "log0" for each SelSummary.
//
// The three functions share selXmlInterface and take no lock: one thread at a time may call them.
#pragma once

#include "ipmi/IPMISelLog.h"
#include "support/Export.h"

#include <string>
#include <vector>

/// Reads the log and answers its table, which is also saved as "ipmisellog.xml" in the working directory. `withCodes`
/// adds the raw codes to each record. Without the IPMI driver the caption says "Not available"; a log that cannot be
/// read looks like an empty one. It throws as hwxGetIPMISummary does.
VEX_EXPORT std::string hwxSelGetLog(bool withCodes);

/// What the last hwxSelGetLog read, without codes and without the events that "selfilter.xml" in the working directory
/// hides. A malformed file throws as the parser does.
///
/// Each child <SEL> of that file's root is an ignore entry, with properties named as in the table. It hides the events
/// that have exactly the values that it gives; one that gives none hides nothing.
VEX_EXPORT std::string hwxGetSelFilteredList();

/// Erases the log. Whether that worked shows only when it is read again.
VEX_EXPORT void hwxSelClear();

class VEX_EXPORT SelXmlInterface {
public:
    SelXmlInterface();
    virtual ~SelXmlInterface();

    // What the three functions above do

    std::string getTable(bool withCodes);
    std::string GetSelFilteredList();
    void ClearSelLog();

    // The records of a table

    /// Makes `record` that of the summary which selLog has at the index.
    void fillWithRecord(XmlObject& record, unsigned index, bool withCodes);
    /// Appends only the properties. Where there is no summary, their values are empty.
    void fillWithStruct(XmlObject& record, unsigned index, bool withCodes);
    /// Makes `record` that of the summary which selList has at the index.
    void fillWithFilteredRecords(XmlObject& record, unsigned index);

    // The filter, in the order of its steps

    /// The ignore list as XML, read afresh, or the empty text when there is none.
    virtual std::string LoadSelIgnoreList();
    /// Fills selList with the summaries of selLog, without their codes.
    void PopulateSelList();
    /// Fills selIgnoreList. A malformed text throws and leaves it as it was.
    void PopulateSelIgnoreList(std::string& text);
    /// Removes from selList what any entry of selIgnoreList hides.
    void Eliminate();

    // Whether the ignore entry gives the field, and the summary has exactly that text in it

    bool SensorNamesMatch(SelSummary* summary, SelSummary* entry);
    bool SensorTypesMatch(SelSummary* summary, SelSummary* entry);
    bool SelDescriptionMatch(SelSummary* summary, SelSummary* entry);
    bool SelInitialOccurrenceMatch(SelSummary* summary, SelSummary* entry);
    bool SelLastOccurrenceMatch(SelSummary* summary, SelSummary* entry);
    bool SelCountMatch(SelSummary* summary, SelSummary* entry);

    IPMISelLog selLog;
    std::vector<SelSummary> selIgnoreList;
    std::vector<SelSummary> selList;
};

VEX_EXPORT extern SelXmlInterface selXmlInterface;
