#include "health/KelXmlInterface.h"

#include "base/Ascii.h"
#include "base/ScopeExit.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "health/HealthDriverFacade.h"
#include "health/HealthFunctions.h"

#include <climits>
#include <optional>
#include <stdexcept>

using namespace vex;

KelXmlInterface kelXmlInterface;
Mutex getTable_m;

namespace {

/// The facade, if there is one, with its mutex held in `lock`.
HealthDriverFacade* lockFacade(std::optional<MutexLock>& lock)
{
    getTable_m.Lock(kLockTimeOut, __LINE__, nullptr);
    const ScopeExit unlock([] { getTable_m.Unlock(); });

    HealthDriverFacade* facade = getFacade();
    if (facade)
        lock.emplace(facade->getGlobalMutex(), kLockTimeOut, __LINE__);
    return facade;
}

} // namespace

// The table

std::string KelXmlInterface::getTable(bool withoutRecords)
{
    std::optional<MutexLock> lock;
    HealthDriverFacade* facade = lockFacade(lock);

    unsigned count = 0;
    if (facade) {
        facade->readLog();
        count = facade->recordCount();
    }

    // The tree of a full log outgrows the processor's caches, and writing and freeing it then takes longer than
    // building it. So the table holds only its last record, and those before it are written as they are replaced.
    XmlObject table = makeElement(xmldef::structure);
    std::string earlierRecords;
    for (unsigned index = 0; index < count && !withoutRecords; ++index) {
        try {
            XmlObject element;
            fillWithRecord(element, static_cast<int>(index));
            if (!table.GetObjects().empty()) {
                earlierRecords += table.GetObjects().back().GetXmlString();
                table.RemoveAllObjects();
            }
            table.AddObject(std::move(element));
        } catch (const std::exception&) {
            // One bad record must not cost the others.
        }
    }

    if (dynamic_cast<HealthDriverFacadeImpl*>(facade) && hwxIsHealthAvailable())
        table.SetAttribute(xmldef::name, "kelLog");
    else
        table.SetAttribute(xmldef::caption, "Kestrel Event Log (" + Translate("Not available") + ')');

    // The table's start tag is its first line: its values hold no line feed, since they are written escaped.
    std::string text = table.GetXmlString();
    return text.insert(text.find('\n') + 1, earlierRecords);
}

void KelXmlInterface::fillWithRecord(XmlObject& element, int index)
{
    HealthDriverFacade* facade = getFacade();
    KELRecord* record = facade ? facade->getKELRecord(index) : nullptr;
    element.SetTag(xmldef::structure);

    KELRecordType* type = record ? record->getType() : nullptr;
    if (!type)
        throw std::runtime_error("not recognized type");
    KELClass* eventClass = type->getClass();
    if (!eventClass)
        throw std::runtime_error("not recognized class");

    const std::string className = eventClass->getName();
    const std::string typeName = type->getStruct()->getName();
    const std::string eventNumber = std::to_string(record->getEventNumber());
    element.SetAttribute(xmldef::name, "kelRecord" + eventNumber);
    element.SetAttribute(xmldef::caption, Translate(className) + ' ' + Translate(typeName));
    element.SetAttribute(xmldef::eventNumber, eventNumber);
    element.SetAttribute(xmldef::class_x, className);
    element.SetAttribute(xmldef::code, typeName);
    element.AddAttribute(xmldef::index, index);
    fillWithStruct(element, record->getStruct());
}

void KelXmlInterface::fillWithStruct(XmlObject& element, StructData* data)
{
    for (auto properties = data->getProperties(); properties.hasMoreElements();) {
        PropertyData* property = properties.nextElement();
        Data* value = property->data();
        if (auto* nested = dynamic_cast<StructData*>(value)) {
            fillWithStruct(element, nested);
            continue;
        }

        std::string name = property->metaData()->name();
        std::string text = value ? value->getStringValue() : "";
        trimWhiteSpace(name);
        trimWhiteSpace(text);
        element.AddProperty(name, Translate(name), text);
    }
}

// Descriptions of types

void KelXmlInterface::addType(XmlObject& element, MetaData* type)
{
    XmlObject description = makeElement("parameterType");
    description.SetAttribute(xmldef::name, removeWhitespace(type->getName()));

    if (auto* enumeration = dynamic_cast<EnumMetaData*>(type)) {
        description.SetAttribute(xmldef::type, xmldef::enum_x);
        addEnum(description, enumeration);
    } else if (auto* integer = dynamic_cast<IntegerMetaData*>(type)) {
        description.SetAttribute(xmldef::type, xmldef::int_x);
        addInt(description, integer);
    } else {
        return;
    }
    element.AddObject(std::move(description));
}

void KelXmlInterface::addInt(XmlObject& element, IntegerMetaData* type)
{
    if (const long min = type->getMin(); min != INT_MIN)
        element.SetAttribute(xmldef::min, std::to_string(min));
    if (const long max = type->getMax(); max != INT_MAX)
        element.SetAttribute(xmldef::max, std::to_string(max));
}

void KelXmlInterface::addEnum(XmlObject& element, EnumMetaData* type)
{
    for (unsigned index = 0; index < type->valueCount(); ++index) {
        const std::string name = type->nameOfIndex(index);
        XmlObject option = makeElement("option");
        option.SetAttribute(xmldef::value, removeWhitespace(name));
        option.SetContent(name);
        element.AddObject(std::move(option));
    }
}

// From XML to records

void KelXmlInterface::addParam(XmlObject&, MetaData*) {}

void KelXmlInterface::addParams(XmlObject&, KELRecordType*, std::set<MetaData*>&) {}

void KelXmlInterface::setAttr(MetaData*, PropertyData*, std::string&) {}

KELRecord* KelXmlInterface::createRecordFromXML(const XmlObject&)
{
    return nullptr;
}

int KelXmlInterface::writeData(std::string)
{
    return 0;
}

std::string KelXmlInterface::verifyData(std::string)
{
    return {};
}

std::string KelXmlInterface::getMetaData()
{
    return {};
}

InvalidParameterException::InvalidParameterException(std::string name) : m_name(std::move(name)) {}

std::string InvalidParameterException::paramName() const
{
    return m_name;
}

// White space

void trimWhiteSpace(std::string& text)
{
    text = std::string(ascii::trim(text));
}

std::string removeWhitespace(std::string text)
{
    std::erase_if(text, ascii::isSpace);
    return text;
}
