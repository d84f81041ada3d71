// What stands behind hwxKelGetLog.
#pragma once

#include "core/XmlObject.h"
#include "model/KelRecord.h"
#include "support/Export.h"
#include "support/Mutex.h"

#include <set>
#include <string>

class VEX_EXPORT KelXmlInterface {
public:
    /// See hwxKelGetLog. It holds the facade's mutex throughout. A record that cannot be rendered is left out.
    std::string getTable(bool withoutRecords);

    /// Makes the element that of a record in the facade's cache; the caller holds the facade's mutex. Throws
    /// std::runtime_error when there is no such record, or it has no type or class.
    void fillWithRecord(XmlObject& element, int index);

    /// Appends a property for each value. Those of a nested structure stand in its place.
    void fillWithStruct(XmlObject& element, StructData* data);

    /// Appends a <parameterType> that describes an enumeration or an integer type, and nothing for another kind.
    void addType(XmlObject& element, MetaData* type);
    /// Sets `min` and `max`, except where they are the limits of int.
    void addInt(XmlObject& element, IntegerMetaData* type);
    /// Appends an <option> for each entry.
    void addEnum(XmlObject& element, EnumMetaData* type);

    /// The way from XML to records. It is not built: these do nothing and answer nothing.
    void addParam(XmlObject& element, MetaData* type);
    void addParams(XmlObject& element, KELRecordType* recordType, std::set<MetaData*>& usedTypes);
    void setAttr(MetaData* type, PropertyData* property, std::string& text);
    KELRecord* createRecordFromXML(const XmlObject& element);
    int writeData(std::string xml);
    std::string verifyData(std::string xml);
    std::string getMetaData();
};

VEX_EXPORT extern KelXmlInterface kelXmlInterface;

/// Held by getTable until it has the facade's mutex.
VEX_EXPORT extern Mutex getTable_m;

/// For clients; the library never throws it.
class VEX_EXPORT InvalidParameterException {
public:
    explicit InvalidParameterException(std::string name);

    std::string paramName() const;

private:
    std::string m_name;
};

/// Removes blanks, tabs and line ends from both ends of the text.
VEX_EXPORT void trimWhiteSpace(std::string& text);

/// The text without any of them.
VEX_EXPORT std::string removeWhitespace(std::string text);
