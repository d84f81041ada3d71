// The values of properties. A dynamic_cast tells what kind of value one is.
//
// A structure owns its properties and a property its value. No value owns its type or its definition, and no
// destructor looks at them. Nothing here throws; a value is used by one thread at a time.
#pragma once

#include "model/Enumeration.h"
#include "model/MetaData.h"
#include "support/Export.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Interfaces

class VEX_EXPORT Data {
public:
    virtual MetaData* metaData() = 0;
    virtual std::string getStringValue() = 0;
    virtual ~Data() = default;
};

/// A value together with the definition that it belongs to.
class VEX_EXPORT PropertyData {
public:
    virtual Data* data() = 0;
    virtual PropertyMetaData* metaData() = 0;
    virtual ~PropertyData() = default;
};

class VEX_EXPORT IntegerData : public virtual Data {
public:
    virtual long getValue() = 0;
    virtual void setValue(long value) = 0;
};

class VEX_EXPORT StringData : public virtual Data {
public:
    virtual void setStringValue(std::string text) = 0;
};

/// The year is given in full and the month from 1. No range is checked.
class VEX_EXPORT TimeStampData : public virtual Data {
public:
    virtual int getYear() = 0;
    virtual int getMonth() = 0;
    virtual int getDay() = 0;
    virtual int getHour() = 0;
    virtual int getMinute() = 0;
    virtual void setYear(int year) = 0;
    virtual void setMonth(int month) = 0;
    virtual void setDay(int day) = 0;
    virtual void setHour(int hour) = 0;
    virtual void setMinute(int minute) = 0;
};

class VEX_EXPORT StructData : public virtual Data {
public:
    virtual Enumeration<PropertyData*> getProperties() = 0;
    /// The property of exactly that name, or null.
    virtual PropertyData* getProperty(std::string name) = 0;
};

// Implementations

/// Starts at 0. Its text is decimal.
class VEX_EXPORT IntegerDataImpl : public virtual IntegerData {
public:
    explicit IntegerDataImpl(MetaData* type) : m_type(type) {}

    MetaData* metaData() override { return m_type; }
    std::string getStringValue() override;
    long getValue() override { return m_value; }
    void setValue(long value) override { m_value = value; }

private:
    MetaData* m_type;
    long m_value = 0;
};

/// An integer whose type is an EnumMetaData. Its text is the name of the entry for its low 32 bits, or "ParseError".
class VEX_EXPORT EnumDataImpl : public IntegerDataImpl {
public:
    explicit EnumDataImpl(MetaData* type) : IntegerDataImpl(type) {}

    std::string getStringValue() override;
};

class VEX_EXPORT StringDataImpl : public virtual StringData {
public:
    explicit StringDataImpl(MetaData* type) : m_type(type) {}

    MetaData* metaData() override { return m_type; }
    std::string getStringValue() override { return m_text; }
    void setStringValue(std::string text) override { m_text = std::move(text); }

private:
    MetaData* m_type;
    std::string m_text;
};

/// Starts with all fields at 0. Its text is like "3/07/2009 14:05" and ends in a line feed.
class VEX_EXPORT TimeStampDataImpl : public virtual TimeStampData {
public:
    explicit TimeStampDataImpl(MetaData* type) : m_type(type) {}

    MetaData* metaData() override { return m_type; }
    std::string getStringValue() override;
    int getYear() override { return m_year; }
    int getMonth() override { return m_month; }
    int getDay() override { return m_day; }
    int getHour() override { return m_hour; }
    int getMinute() override { return m_minute; }
    void setYear(int year) override { m_year = year; }
    void setMonth(int month) override { m_month = month; }
    void setDay(int day) override { m_day = day; }
    void setHour(int hour) override { m_hour = hour; }
    void setMinute(int minute) override { m_minute = minute; }

private:
    MetaData* m_type;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
};

/// Starts without properties, and enumerates them in the order in which they were added. Its text is empty.
class VEX_EXPORT StructDataImpl : public virtual StructData {
public:
    explicit StructDataImpl(StructMetaData* type) : m_type(type) {}

    MetaData* metaData() override { return m_type; }
    std::string getStringValue() override { return {}; }
    Enumeration<PropertyData*> getProperties() override;
    PropertyData* getProperty(std::string name) override;

    /// Takes over the property. It gets the place of an earlier one of that definition, which is not deleted.
    virtual void addProperty(PropertyMetaData* definition, PropertyData* property);

protected:
    /// For a class that makes its own type and then sets it.
    StructDataImpl() = default;
    void setType(StructMetaData* type) { m_type = type; }

private:
    std::vector<std::pair<PropertyMetaData*, std::unique_ptr<PropertyData>>> m_properties;
    StructMetaData* m_type = nullptr;
};

class VEX_EXPORT PropertyDataImpl : public virtual PropertyData {
public:
    /// Takes over the value.
    PropertyDataImpl(Data* value, PropertyMetaData* definition) : m_value(value), m_definition(definition) {}

    Data* data() override { return m_value.get(); }
    PropertyMetaData* metaData() override { return m_definition; }

private:
    std::unique_ptr<Data> m_value;
    PropertyMetaData* m_definition;
};
