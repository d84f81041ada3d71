// The entries of the health driver's data tables, as structures of typed values. The facade makes and refreshes them.
//
// A query reads the values of the last refresh, which are all 0 before the first. A refresh that fails leaves them as
// they were. An object is used by one thread at a time.
#pragma once

#include "model/Data.h"
#include "support/Export.h"

#include <memory>
#include <string>

// Interfaces

class VEX_EXPORT Updatable {
public:
    /// Reads the entry of that index from the driver.
    virtual void update(unsigned index) = 0;
    virtual ~Updatable() = default;
};

/// A temperature sensor: "Present", "Temperature Valid", "Temperature", "Threshold Valid" and "Threshold".
class VEX_EXPORT Temp : public virtual StructData {
public:
    virtual bool isDataAvailable() = 0;
    virtual bool isTemperatureValid() = 0;
    /// Never for a reading of 0 or 255, nor while the reading or the threshold is not valid.
    virtual bool isOverThreshold() = 0;
    virtual bool isSensorAvailable() = 0;
    /// The same with the threshold lowered by `offset`.
    virtual bool isOverThresholdWithOffset(int offset) = 0;
    /// Reads the sensor of that index into this object, whichever it stood for. The outputs are written, and the
    /// answer is true, only when that sensor has data.
    virtual bool getTemps(unsigned index, unsigned char* temperature, unsigned char* threshold) = 0;
    /// Sensors count from 1 here. It always fails on Linux.
    virtual bool setThreshold(unsigned sensor, unsigned threshold) = 0;
    /// The sensor's whole location designator.
    virtual int combinedZoneData() = 0;
};

/// A fan slot: "Device State", "ID" and "Location Designator", then "Fan Speed" and "Speed". It has no type.
class VEX_EXPORT FanSlot : public virtual StructData {
public:
    /// 1 when the fan has one, else 0.
    virtual int redundantPartner() = 0;
    virtual bool isStatusOK() = 0;
    virtual bool isPresent() = 0;
    /// Always 0.
    virtual int inWhichPowerSupply() = 0;
    virtual int zoneLocation() = 0;
    /// 0 unknown, 1 normal, 2 high, 3 off.
    virtual int speedState() = 0;
};

/// The slot of a power supply: "Present" and "Severity".
class VEX_EXPORT PowerSlot : public virtual StructData {
public:
    virtual bool isPresent() = 0;
    virtual bool isHealthy() = 0;
};

/// The two counts and 23 flags of the memory's protection.
class VEX_EXPORT ResilientMemory : public virtual StructData {};

// Implementations. The static definitions are made by the first object of their class and kept for the process.

class VEX_EXPORT TempImpl : public StructDataImpl, public virtual Temp, public virtual Updatable {
public:
    TempImpl();

    void update(unsigned index) override;
    bool isDataAvailable() override;
    bool isTemperatureValid() override;
    bool isOverThreshold() override;
    bool isSensorAvailable() override;
    bool isOverThresholdWithOffset(int offset) override;
    bool getTemps(unsigned index, unsigned char* temperature, unsigned char* threshold) override;
    bool setThreshold(unsigned sensor, unsigned threshold) override;
    int combinedZoneData() override;

    static StructMetaData* mdCommon;

private:
    std::unique_ptr<StructMetaData> m_definition;
    std::unique_ptr<StructDataImpl> m_common;
};

class VEX_EXPORT FanSlotImpl : public virtual FanSlot, public virtual Updatable {
public:
    FanSlotImpl();

    MetaData* metaData() override { return nullptr; }
    std::string getStringValue() override { return {}; }
    Enumeration<PropertyData*> getProperties() override;
    PropertyData* getProperty(std::string name) override;

    void update(unsigned index) override;
    int redundantPartner() override;
    bool isStatusOK() override;
    bool isPresent() override;
    int inWhichPowerSupply() override { return 0; }
    int zoneLocation() override;
    int speedState() override;

    static StructMetaData* mdCommon;
    static StructMetaData* mdFanBasic;

private:
    std::unique_ptr<StructDataImpl> m_common;
    std::unique_ptr<StructDataImpl> m_fanBasic;
};

class VEX_EXPORT PowerSlotImpl : public StructDataImpl, public virtual PowerSlot, public virtual Updatable {
public:
    PowerSlotImpl();

    void update(unsigned index) override;
    bool isPresent() override;
    bool isHealthy() override;

    static StructMetaData* mdCommon;

private:
    std::unique_ptr<StructMetaData> m_definition;
    std::unique_ptr<StructDataImpl> m_common;
};

class VEX_EXPORT ResilientMemoryImpl : public StructDataImpl, public virtual ResilientMemory {
public:
    ResilientMemoryImpl();

    virtual void update();

private:
    std::unique_ptr<StructMetaData> m_definition;
};
