// The types of property values, and the definitions of properties. A dynamic_cast tells what kind of type one is.
//
// Nothing here throws or takes a lock. Once a definition is complete, any number of threads may read it.
#pragma once

#include "model/Enumeration.h"
#include "support/Export.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Data;
class Mapper;

// Interfaces

class VEX_EXPORT MetaData {
public:
    virtual std::string getName() = 0;
    virtual ~MetaData() = default;
};

/// The definition of a property: its name and its type.
class VEX_EXPORT PropertyMetaData {
public:
    virtual MetaData* type() = 0;
    virtual std::string name() = 0;
    virtual ~PropertyMetaData() = default;
};

/// A definition that also knows where its value lies in the driver's bytes.
class VEX_EXPORT PropertyMetaDataInternal : public PropertyMetaData {
public:
    virtual Mapper* mapper() = 0;
};

class VEX_EXPORT StructMetaData : public virtual MetaData {
public:
    virtual unsigned propertyCount() = 0;
    /// In ascending order of their names, byte by byte.
    virtual Enumeration<PropertyMetaData*> getProperties() = 0;
    /// The definition of exactly that name, or null.
    virtual PropertyMetaData* getProperty(std::string name) = 0;
};

/// A table of named integers. It is no IntegerMetaData, although its values are IntegerData.
class VEX_EXPORT EnumMetaData : public virtual MetaData {
public:
    virtual unsigned valueCount() = 0;
    /// "ParseError" beyond the table.
    virtual std::string nameOfIndex(unsigned index) = 0;
    /// 0 beyond the table.
    virtual int valOfIndex(unsigned index) = 0;
    /// The first entry with that value, or 0xFFFFFFFF.
    virtual unsigned indexOfVal(int value) = 0;
};

/// The bounds describe the type; no value is held to them.
class VEX_EXPORT IntegerMetaData : public virtual MetaData {
public:
    virtual long getMin() = 0;
    virtual long getMax() = 0;
};

class VEX_EXPORT StringMetaData : public virtual MetaData {};

class VEX_EXPORT TimeStampMetaData : public virtual MetaData {};

class VEX_EXPORT PropertyFactory {
public:
    /// A new, empty value of this type, for the caller to delete.
    virtual Data* makeProperty() = 0;
    virtual ~PropertyFactory() = default;
};

// Implementations

class VEX_EXPORT StructMetaDataImpl : public StructMetaData {
public:
    explicit StructMetaDataImpl(std::string name);

    std::string getName() override;
    unsigned propertyCount() override;
    Enumeration<PropertyMetaData*> getProperties() override;
    PropertyMetaData* getProperty(std::string name) override;

    /// Takes over the definition. An earlier one of the same name is dropped but not deleted.
    virtual void addProperty(PropertyMetaData* definition);

private:
    std::map<std::string, std::unique_ptr<PropertyMetaData>> m_properties;
    std::string m_name;
};

class VEX_EXPORT IntegerMetaDataImpl : public IntegerMetaData, public PropertyFactory {
public:
    IntegerMetaDataImpl(std::string name, long min, long max);

    std::string getName() override;
    long getMin() override;
    long getMax() override;
    Data* makeProperty() override;

private:
    std::string m_name;
    long m_min;
    long m_max;
};

class VEX_EXPORT EnumMetaDataImpl : public EnumMetaData, public PropertyFactory {
public:
    struct Value {
        Value(std::string entryName, int entryValue);

        std::string name;
        int value;
    };

    /// Takes over the entries of a table that ends with a null pointer. The array stays the caller's.
    EnumMetaDataImpl(std::string name, Value** table);

    std::string getName() override;
    unsigned valueCount() override;
    std::string nameOfIndex(unsigned index) override;
    int valOfIndex(unsigned index) override;
    unsigned indexOfVal(int value) override;
    Data* makeProperty() override;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Value>> m_values;
};

/// Always named "string".
class VEX_EXPORT StringMetaDataImpl : public StringMetaData, public PropertyFactory {
public:
    std::string getName() override;
    Data* makeProperty() override;
};

/// Always named "timeStamp".
class VEX_EXPORT TimeStampMetaDataImpl : public TimeStampMetaData, public PropertyFactory {
public:
    std::string getName() override;
    Data* makeProperty() override;
};

class VEX_EXPORT PropertyMetaDataImpl : public PropertyMetaDataInternal {
public:
    /// Takes over the mapper, but not the type.
    PropertyMetaDataImpl(MetaData* type, std::string name, Mapper* mapper);
    ~PropertyMetaDataImpl() override;

    MetaData* type() override;
    std::string name() override;
    Mapper* mapper() override;

private:
    MetaData* m_type;
    std::string m_name;
    std::unique_ptr<Mapper> m_mapper;
};

/// Stands for a definition that several structures share. Each deletes its own proxy, which leaves the target alone.
class VEX_EXPORT DeletableProxy : public PropertyMetaDataInternal {
public:
    explicit DeletableProxy(PropertyMetaDataInternal* target);

    MetaData* type() override;
    std::string name() override;
    Mapper* mapper() override;

private:
    PropertyMetaDataInternal* m_target;
};
