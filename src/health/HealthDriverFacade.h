// The one door to the health driver. Each operation opens the device that it needs and closes it again; when that does
// not open, the answer is 0 or false and nothing changes.
//
// Threads: any may change the log or ask for a count. The catalogue and the record cache are used under the mutex of
// getGlobalMutex, from readLog to the last use of a record. The sensor objects of one kind are used by one thread at a
// time.
#pragma once

#include "health/EventLog.h"
#include "health/OsDevice.h"
#include "health/Sensors.h"
#include "model/DefinitionStream.h"
#include "model/KelRecord.h"
#include "support/Export.h"
#include "support/Mutex.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// It owns every object that it answers. Modules that share a facade find the operations by their slots, so their
/// order stays as it is.
class VEX_EXPORT HealthDriverFacade {
public:
    /// Replaces the cached records by those of the log. When the device does not open, the cache stays as it is.
    virtual void readLog() = 0;
    /// See hwxKelChangeSeverity.
    virtual void changeSeverity(unsigned number, KEL::SEVERITY severity) = 0;
    virtual unsigned recordCount() = 0;
    /// A cached record, valid until the next readLog, or null beyond the cache.
    virtual KELRecord* getKELRecord(int index) = 0;

    /// The classes of the event log, by ascending id. The class "Unknown" of unknown records is not among them.
    virtual unsigned classCount() = 0;
    virtual Enumeration<KELClass*> getClasses() = 0;
    /// Null for an unknown id, and for any until an operation on records or classes has built the catalogue.
    virtual KELClass* classById(unsigned id) = 0;

    virtual unsigned typeCount() = 0;
    virtual Enumeration<MetaData*> getTypes() = 0;

    /// An update refreshes the object of that index and answers it, the same one every time. It throws
    /// std::out_of_range unless the index is below the highest count that an update has seen.
    virtual int fanSlotCount() = 0;
    virtual FanSlot* updateFanSlot(unsigned index) = 0;
    virtual int tempCount() = 0;
    virtual Temp* updateTemp(unsigned index) = 0;
    virtual bool isPowerSupplyHotPluggable(int slot) = 0;
    virtual int powerSlotCount() = 0;
    virtual PowerSlot* updatePowerSlot(unsigned index) = 0;

    /// Appends a record that holds a text, cut as hwxKelAppend cuts it, unless hwxIsHealthAvailable is false.
    virtual void appendKELRecord(int classId, int code, std::string text, int severity) = 0;
    /// See hwxKelIncrementCount.
    virtual void incrementKELCount(int number) = 0;

    virtual ResilientMemory* updateResilientMemoryInfo() = 0;

    /// No operation takes it by itself.
    virtual Mutex& getGlobalMutex() = 0;

    virtual ~HealthDriverFacade() = default;
};

/// All that does not depend on the operating system. Callers that need a device reach it by dynamic_cast.
class VEX_EXPORT HealthDriverFacadeImpl : public HealthDriverFacade {
public:
    /// The first of the process makes the catalogue `types`, which outlives them all.
    HealthDriverFacadeImpl();
    ~HealthDriverFacadeImpl() override;

    void readLog() override;
    void changeSeverity(unsigned number, KEL::SEVERITY severity) override;
    unsigned recordCount() override;
    KELRecord* getKELRecord(int index) override;
    unsigned classCount() override;
    Enumeration<KELClass*> getClasses() override;
    KELClass* classById(unsigned id) override;
    unsigned typeCount() override;
    Enumeration<MetaData*> getTypes() override;
    int fanSlotCount() override;
    FanSlot* updateFanSlot(unsigned index) override;
    int tempCount() override;
    Temp* updateTemp(unsigned index) override;
    bool isPowerSupplyHotPluggable(int slot) override;
    int powerSlotCount() override;
    PowerSlot* updatePowerSlot(unsigned index) override;
    void appendKELRecord(int classId, int code, std::string text, int severity) override;
    void incrementKELCount(int number) override;
    ResilientMemory* updateResilientMemoryInfo() override;
    Mutex& getGlobalMutex() override;

    /// Does nothing: every change goes to the driver at once.
    virtual void writeLog();
    /// An empty record for the caller to delete, or null when the catalogue lacks the class or the code.
    virtual KELRecordImpl* createKELRecord(unsigned classId, unsigned code);
    /// A device to be handed back to closeDevice, or null. This class has none.
    virtual OsDevice* openDevice(DeviceType type);
    /// Closes and deletes a device that openDevice answered. Null does nothing.
    virtual void closeDevice(OsDevice* device) = 0;
    /// Takes over every class of the stream.
    virtual void updateClasses(DefinitionStream* stream);
    /// Takes over the class. An earlier one of the same id is dropped but not deleted.
    virtual void addClass(KELClass* eventClass);

    /// Builds the catalogue of classes and record types, unless it is built.
    void initKEL();

    /// The size of the log in bytes, at most 65535. `*size` is written also on failure.
    bool GetKELLogSize(OsDevice* device, int* size);
    /// Reads into a request whose record length says how much room it has. For a number that the log does not hold,
    /// the driver may answer the next record.
    bool readRecord(OsDevice* device, _DRIVER_REQUEST* request, int number);
    /// The same as a typed record for the caller to delete, or null.
    KELRecordImpl* readRecord(OsDevice* device, int number);
    /// Writes back what readRecord put into the request, stamped with the present time.
    bool writeRecord(OsDevice* device, _DRIVER_REQUEST* request, int number);

    /// Gives the structure an empty value for each property of the definition, in the order of their names.
    static void fillStruct(StructDataImpl* data, StructMetaData* definition);

private:
    KELRecordType* findRecordType(unsigned classId, unsigned code);
    std::unique_ptr<KELRecordImpl> decodeRecord(_DRIVER_REQUEST& request);

    std::map<int, std::unique_ptr<KELClass>> m_classes;
    std::vector<std::unique_ptr<KELRecordImpl>> m_records;
    std::vector<std::unique_ptr<FanSlotImpl>> m_fanSlots;
    std::vector<std::unique_ptr<TempImpl>> m_temps;
    std::vector<std::unique_ptr<PowerSlotImpl>> m_powerSlots;
    std::unique_ptr<ResilientMemoryImpl> m_resilientMemory;
    std::unique_ptr<KELClass> m_fallbackClass;
    /// Null until the catalogue is built.
    KELRecordType* m_fallbackRecordType = nullptr;
    Mutex m_globalMutex;
};

class VEX_EXPORT LinuxHealthDriverFacadeImpl : public HealthDriverFacadeImpl {
public:
    OsDevice* openDevice(DeviceType type) override;
    void closeDevice(OsDevice* device) override;
};

/// The entry "healthDriverFacade" of the data repository, whoever made it. The first call that finds none makes it, and
/// it is never deleted. Null only when a provider answers no repository. Any thread may call this.
VEX_EXPORT HealthDriverFacade* getFacade();

/// A new facade for this operating system.
VEX_EXPORT HealthDriverFacade* createFacade();
