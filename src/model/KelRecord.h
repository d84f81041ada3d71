// The classes, record types and records of the management event log.
//
// A class owns its record types, a record type its structure definition, and a record its values but not its type.
// Nothing here throws or takes a lock.
#pragma once

#include "model/Data.h"
#include "model/Enumeration.h"
#include "model/MetaData.h"
#include "support/Export.h"

#include <map>
#include <memory>
#include <string>

class KELRecordType;

// Interfaces

/// The record types of one area, such as "Main Memory".
class VEX_EXPORT KELClass {
public:
    virtual unsigned getID() = 0;
    virtual std::string getName() = 0;
    virtual unsigned nRecordTypes() = 0;
    /// In ascending order of their codes.
    virtual Enumeration<KELRecordType*> getRecordTypes() = 0;
    /// The record type of that code, or null.
    virtual KELRecordType* lookUpRecordType(unsigned code) = 0;
    virtual ~KELClass() = default;
};

/// One kind of event. Its name is that of its structure.
class VEX_EXPORT KELRecordType {
public:
    /// Null until it has joined a class.
    virtual KELClass* getClass() = 0;
    virtual unsigned getCode() = 0;
    virtual StructMetaData* getStruct() = 0;
    virtual ~KELRecordType() = default;
};

/// One entry of the log.
class VEX_EXPORT KELRecord {
public:
    /// 0xFFFFFFFF unless a client has set it.
    virtual unsigned getIndex() = 0;
    /// The number under which the driver keeps the record.
    virtual unsigned getEventNumber() const = 0;
    virtual StructData* getStruct() = 0;
    virtual KELRecordType* getType() = 0;
    virtual ~KELRecord() = default;
};

// Implementations

class VEX_EXPORT KELRecordTypeImpl : public KELRecordType {
public:
    /// Takes over the structure.
    KELRecordTypeImpl(unsigned code, StructMetaData* structure) : m_code(code), m_structure(structure) {}

    KELClass* getClass() override { return m_class; }
    unsigned getCode() override { return m_code; }
    StructMetaData* getStruct() override { return m_structure.get(); }
    virtual void setClass(KELClass* eventClass) { m_class = eventClass; }

private:
    unsigned m_code;
    std::unique_ptr<StructMetaData> m_structure;
    KELClass* m_class = nullptr;
};

class VEX_EXPORT KELClassImpl : public KELClass {
public:
    KELClassImpl(unsigned id, std::string name) : m_id(id), m_name(std::move(name)) {}

    unsigned getID() override { return m_id; }
    std::string getName() override { return m_name; }
    unsigned nRecordTypes() override;
    Enumeration<KELRecordType*> getRecordTypes() override;
    KELRecordType* lookUpRecordType(unsigned code) override;

    /// Takes over the record type and becomes its class. An earlier one of the same code is dropped but not deleted.
    virtual void addRecordType(KELRecordTypeImpl* type);

private:
    unsigned m_id;
    std::string m_name;
    std::map<unsigned, std::unique_ptr<KELRecordType>> m_recordTypes;
};

class VEX_EXPORT KELRecordImpl : public virtual KELRecord {
public:
    /// Takes over the data.
    KELRecordImpl(KELRecordType* type, StructData* data, unsigned eventNumber)
        : m_eventNumber(eventNumber), m_type(type), m_data(data)
    {}

    unsigned getIndex() override { return m_index; }
    unsigned getEventNumber() const override { return m_eventNumber; }
    StructData* getStruct() override { return m_data.get(); }
    KELRecordType* getType() override { return m_type; }
    virtual void setIndex(unsigned index) { m_index = index; }

private:
    unsigned m_index = 0xFFFFFFFF;
    unsigned m_eventNumber;
    KELRecordType* m_type;
    std::unique_ptr<StructData> m_data;
};
