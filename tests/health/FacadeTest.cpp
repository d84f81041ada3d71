// The facade's life, and the worlds that it may find itself in.
#include "tests/health/HealthTest.h"

#include "core/DataRepository.h"
#include "health/ResilientMemory.h"
#include "health/RomVariables.h"
#include "model/Mappers.h"
#include "model/Types.h"

#include <cstring>

namespace vex::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Tests compare against this exactly, line end included. When records can be read despite the
// caption, the element has children and this text no longer matches.
constexpr const char* kNoLog = "<structure caption=\"Kestrel Event Log (Not available)\"/>\n";

/// What holds wherever hwxIsHealthAvailable is false.
void expectUnavailable()
{
    // Asked first, since the functions below depend on the answer. They must stay silent and
    // neutral and not attempt a request.
    EXPECT_FALSE(hwxIsHealthAvailable());
    EXPECT_FALSE(hwxIsHyperthreadingEnabled());
    EXPECT_EQ(hwxGetAPICInfo() + hwxGetASRInfo(), "");
    EXPECT_EQ(debugOutputOf([] { hwxKelAppend("lost"); }), "");

    // The sevens show that searched is reset to 0 even though no search takes place.
    _CORRECTED_MEMORY_INFO info{7, 7, 7};
    EXPECT_FALSE(hwxWasMemoryCorrected(&info));
    EXPECT_EQ(info.searched, 0u);
}

/// What holds wherever no device opens.
void expectNoDevices()
{
    // Having no device implies being unavailable, so the weaker set of checks is included here.
    // The reverse doesn't hold: a driver that is switched off passes those checks while its
    // devices still open.
    expectUnavailable();
    EXPECT_EQ(hwxKelGetLog(false), kNoLog);
    // Neither call returns anything; they only have to come back without a device.
    hwxKelIncrementCount(1);
    hwxKelChangeSeverity(1, KEL::SeverityOk);

    unsigned char byte = 0;
    char name[] = "VNSBKT";
    int length = 1;
    _SPDCRUVALUE spd{};
    _RESMEM_DIMM_CONFIG config{};
    // Each function is paired with the end of the debug output it must leave. The beginning is not
    // compared.
    const std::pair<std::function<bool()>, const char*> cases[] = {
        {hwxIsUIDAvail, "unable to open driver\n"},
        {[] { return hwxSetUIDState(true); }, "unable to open driver\n"},
        {[&] { return hwxGetHealthLEDStatus(0, &byte); }, "...HealthDriverFacade::hwxGetHealthLEDStatus\n"},
        {[&] { return hwxGetSdrInfo(&byte, 1); }, "...HealthDriverFacade::hwxGetSdrInfo\n"},
        {[&] { return hwxGetSdrExtension(&byte, 1, &byte, 1); }, "...HealthDriverFacade::hwxGetSdrExtension\n"},
        {[&] { return hwxPutSPDValue(&spd); }, "...HealthDriverFacade::hwxGetSPDInfo\n"},
        {[&] { return hwxGetResDimmConfig(1, 1, &config); }, "...HealthDriverFacade::hwxGetSPDInfo\n"},
    };
    // The call is made inside the captured block, so the result and the output checked come from
    // the same call.
    for (const auto& c : cases)
        EXPECT_THAT(debugOutputOf([&] { EXPECT_FALSE(c.first()); }), EndsWith(c.second));
    EXPECT_FALSE(hwxCkztSetEccThreshold(1));
    EXPECT_FALSE(setEv(name, name, &length));
    // The length is both input and output: it went in as 1 and is set to 0 on failure.
    EXPECT_EQ(length, 0);
}

TEST(HealthWorlds, WithTheDriverAvailabilityIsDecidedOnce)
{
    // Availability is remembered for the life of a process, so an answer found by another test
    // would spoil this one, and this one would spoil later tests.
    RUN_IN_OWN_PROCESS();
    {
        // The driver lives only inside this block. Both questions are answered with one opening,
        // and the answer outlasts the driver itself.
        const HealthDriver driver;
        EXPECT_TRUE(hwxIsHealthAvailable());
        EXPECT_TRUE(hwxIsHealthAvailable());
        EXPECT_EQ(driver.timesOpened(), 1);
    }
    EXPECT_TRUE(hwxIsHealthAvailable());
    EXPECT_FALSE(hwxIsHealthDriverWrongVersion());
}

TEST(HealthWorlds, WithoutTheDriverEveryAnswerIsNeutral)
{
    RUN_IN_OWN_PROCESS();
    expectNoDevices();
    EXPECT_FALSE(hwxIsHealthDriverWrongVersion());
    EXPECT_EQ(getFacade()->tempCount(), 0);

    const std::vector<std::string> values = propertiesOf(XmlObject(hwxGetResilientMemoryInfo()));
    // The 25 properties of the report are two counts and 23 flags; without a driver the counts are
    // 0 and the flags "No".
    EXPECT_THAT(values, Contains(EndsWith("=0")).Times(2));
    EXPECT_THAT(values, Contains(EndsWith("=No")).Times(23));
}

TEST(HealthWorlds, AnOutdatedLibraryIsNoticedButNotUsed)
{
    RUN_IN_OWN_PROCESS();
    {
        // The output shows the order of the search: the current library is tried first, and only
        // when it can't be opened is the older one looked for, merely to learn that it exists.
        const HealthDriver driver(HealthDriver::Library::Outdated);
        EXPECT_EQ(debugOutputOf(hwxIsHealthAvailable),
                  "constructor of LinuxHealthDriver about to open libzqmgtintrfc64.so.2\n"
                  "LinuxHealthDriver constructor: unable to open libzqmgtintrfc.so.2\n"
                  "LinuxHealthDriver constructor: old health driver found\n");
        expectNoDevices();
        EXPECT_EQ(driver.timesOpened(), 0);
    }
    // Asked after the block, when the library is gone: the finding was remembered. The library
    // itself must not stay loaded, as the next line checks.
    EXPECT_TRUE(hwxIsHealthDriverWrongVersion());
    EXPECT_FALSE(HealthDriver::isLibraryLoaded());
}

TEST(HealthWorlds, ALibraryThatLacksAnEntryPointIsNotUsed)
{
    {
        const HealthDriver driver(HealthDriver::Library::Incomplete);
        EXPECT_TRUE(HealthDriver::isLibraryLoaded());
        // A facade of its own is built and destroyed within this line, so nothing is remembered in
        // the process and the test can share it with others.
        EXPECT_EQ(LinuxHealthDriverFacadeImpl().openDevice(DeviceType::EventLog), nullptr);
        EXPECT_EQ(driver.timesOpened(), 0);
    }
    EXPECT_FALSE(HealthDriver::isLibraryLoaded());
}

TEST(HealthWorlds, ADriverThatIsSwitchedOffStillAnswersWhatDoesNotAskTheSwitch)
{
    RUN_IN_OWN_PROCESS();
    // The setting has to be in place before the first question about availability, because the
    // answer to that is kept.
    theMachine().writeFile("diagconfig.xml", "<config><vm healthDriver='0'/></config>");
    HealthDriver driver;
    driver.addRecord({1, 20, 1});
    driver.setFans({{}, {}});

    // The switch governs the availability check and the functions that ask it. Reading the log and
    // counting the fans go to the device directly, so they still answer below, although the log
    // keeps its caption "Not available".
    expectUnavailable();
    EXPECT_EQ(driver.timesOpened(), 0);

    EXPECT_THAT(hwxKelGetLog(false), StartsWith("<structure caption=\"Kestrel Event Log (Not available)\">\n"
                                                "  <structure name=\"kelRecord1\""));
    EXPECT_EQ(getFacade()->fanSlotCount(), 2);
}

TEST(HealthWorlds, WithoutARepositoryThereIsNoFacade)
{
    RUN_IN_OWN_PROCESS();
    const HealthDriver driver;
    // The replaced provider stays in effect for the rest of the process, another reason to run
    // apart from the other tests.
    setDataRepositoryProvider([]() -> DataRepository* { return nullptr; });

    EXPECT_EQ(getFacade(), nullptr);
    expectNoDevices();
    EXPECT_THAT(XmlObject(hwxGetResilientMemoryInfo()).GetObjects(), IsEmpty());
    _RESMEM_STATUS status{};
    EXPECT_EQ(debugOutputOf([&] { hwxGetResMemStatus(&status); }), "Unable to open driver...hwxGetResMemStatus\n");
    // The catalogue of types comes into being with the first facade, and none could be made here.
    EXPECT_EQ(types, nullptr);
}

using Facade = HealthTest;

TEST_F(Facade, IsKeptInTheRepository)
{
    HealthDriverFacade* first = getFacade();
    EXPECT_EQ(getFacade(), first);
    EXPECT_EQ(getDataRepository()->lookupEntry("healthDriverFacade"), first);
    EXPECT_EQ(first->typeCount(), 22u);
    EXPECT_EQ(elementsOf(first->getTypes()), types->allTypes);
}

TEST_F(Facade, TheTypesOutliveAnyOneFacade)
{
    // Only the pointer is copied, so the comparison below shows that the catalogue was neither
    // rebuilt nor moved.
    const Types* catalogue = types;
    driver.setFans({{}});
    // The second facade uses the shared types and is destroyed at the end of this statement. The
    // fixture's facade must still be able to use them afterwards.
    std::unique_ptr<HealthDriverFacade>(createFacade())->updateFanSlot(0);

    EXPECT_EQ(types, catalogue);
    EXPECT_THAT(valuesIn(*facade.updateFanSlot(0)), Contains("Speed=Normal"));
}

TEST_F(Facade, AClientsClassReplacesOneOfTheCatalogue)
{
    // Without this the catalogue would not exist yet, classById would return null, and there would
    // be nothing to replace.
    facade.initKEL();
    // updateClasses puts the new class in the place of the old one, which the catalogue then no
    // longer holds. The test keeps the old one here so that it is freed.
    const std::unique_ptr<KELClass> replaced(facade.classById(4));
    DefinitionStream stream;
    // Id 4 already exists, so the count stays at 21. The mapper's offset of 40 is where the
    // payload begins: the bytes b8 01 are 0x01B8, the pitch of 440.
    stream << CLASS("Mine", 4) << RECORD("Beep", 2)
           << PROPERTY("Pitch", types->wordType, new IntMapper<unsigned short>(40));
    facade.updateClasses(&stream);
    EXPECT_EQ(facade.classCount(), 21u);

    driver.addRecord({6, 4, 2, bytesOf("b801")});
    OsDevice* device = facade.openDevice(DeviceType::EventLog);
    // The record returned belongs to the caller and remains usable after the device is closed.
    const std::unique_ptr<KELRecord> record(facade.readRecord(device, 6));
    EXPECT_EQ(facade.readRecord(device, 7), nullptr);
    facade.closeDevice(device);
    EXPECT_THAT(valuesIn(*record->getStruct()), Contains("Pitch=440"));
}

/// The facade of another module, whose driver has the requests that the one for Linux lacks.
class ForeignFacade : public HealthTest {
protected:
    // Keeps what it was sent in a string owned by the facade, because the device is opened for a
    // request and is gone by the time the test looks.
    struct Device : LinuxOsDevice {
        Device(const char* path, std::string& received) : LinuxOsDevice(path), m_received(received) {}

        bool submitTsRequest(_DRIVER_REQUEST* request) override
        {
            const _DRIVER_REQUEST::Table& body = request->data.DtRequest;
            m_received.assign(static_cast<const char*>(body.buffer), body.length);
            // Only command 358 counts as accepted, so a threshold sent under another command would
            // be reported as failed.
            return body.command == 358;
        }

        bool submitSdrInfoRequest(_DRIVER_REQUEST* request) override
        {
            // The reply arrives in a new buffer, not in one the caller provided, so hwxGetSdrInfo
            // has to copy from the pointer it finds after the request.
            request->data.DtRequest.buffer = strdup("info");
            return true;
        }

        bool submitSdrExtensionRequest(_DRIVER_REQUEST* request) override
        {
            // Must come before the copy: request and reply share one buffer, and "ext" would
            // overwrite the bytes to be recorded. The return value is ignored on purpose of
            // success being forced below.
            submitTsRequest(request);
            std::memcpy(request->data.DtRequest.buffer, "ext", 3);
            return true;
        }

        std::string& m_received;
    };

    struct Foreign : LinuxHealthDriverFacadeImpl {
        OsDevice* openDevice(DeviceType type) override
        {
            return new Device(type == DeviceType::EventLog ? "/dev/vnthealth/cevt" : "/dev/vnthealth/cdt", received);
        }

        KELRecord* getKELRecord(int index) override
        {
            // Tested first, so that any index can be made to fail. The initial -1 is never asked
            // for by a reader counting from 0.
            if (index == failingIndex)
                throw index;
            // Indexes 1 and 2 hide the real records with two that can't be rendered: one has no
            // type, the other has a type that belongs to no class.
            if (index == 1)
                return &typeless;
            if (index == 2)
                return &classless;
            return LinuxHealthDriverFacadeImpl::getKELRecord(index);
        }

        std::string received;
        int failingIndex = -1;
        KELRecordTypeImpl loneType{1, nullptr};
        KELRecordImpl typeless{nullptr, nullptr, 0};
        KELRecordImpl classless{&loneType, nullptr, 0};
    };

    ForeignFacade() { share(&foreign); }
    // The foreign facade is a member and about to be destroyed, so the repository must get its own
    // facade back first.
    ~ForeignFacade() override { share(m_own); }

    static void share(HealthDriverFacade* shared) { getDataRepository()->addEntry("healthDriverFacade", shared); }

    // Initialised before the constructor's body runs, so this is the real facade and not the
    // foreign one.
    HealthDriverFacade* m_own = getFacade();
    Foreign foreign;
};

TEST_F(ForeignFacade, GetsTheRequestsThatFailOnLinux)
{
    unsigned char request[] = {'a', 'b'}, reply[5] = {1, 1, 1, 1, 1};
    EXPECT_TRUE(TempImpl().setThreshold(3, 70));
    // Sensor 3 is sent as 02, counted from 0, and 46 is the threshold of 70 in hexadecimal.
    EXPECT_EQ(foreign.received, padded(bytesOf("01 01 02 000000000000 46 01"), 17));
    EXPECT_TRUE(hwxGetSdrExtension(request, 2, reply, 4));
    EXPECT_EQ(foreign.received, "ab");
    // Four bytes were asked for, so the fifth keeps its 1. The next call asks for two and replaces
    // only the first two letters.
    EXPECT_THAT(reply, testing::ElementsAre('e', 'x', 't', 0, 1));
    EXPECT_TRUE(hwxGetSdrInfo(reply, 2));
    EXPECT_THAT(reply, testing::ElementsAre('i', 'n', 't', 0, 1));

    // With the usual facade back in place the same calls fail, which shows that the answers above
    // came from the overridden requests.
    share(m_own);
    EXPECT_THAT(debugOutputOf([] { EXPECT_FALSE(TempImpl().setThreshold(3, 70)); }),
                EndsWith("\nthreshold to set sensor 3 = 70\nhigh limit for sensor 2+1 before call = 70\n"
                         "new threshold for sensor 3 failed\n"));
    EXPECT_FALSE(hwxGetSdrExtension(request, 2, reply, 4));
    EXPECT_FALSE(hwxGetSdrInfo(reply, 2));
}

TEST_F(ForeignFacade, OneOfAnotherKindCountsAsHavingNoDevices)
{
    // Implements the interface but does not derive from the Linux facade, so functions that need a
    // device can't get one from it and must behave as if none had opened.
    struct : HealthDriverFacade {
        void readLog() override {}
        void changeSeverity(unsigned, KEL::SEVERITY) override {}
        unsigned recordCount() override { return 0; }
        KELRecord* getKELRecord(int) override { return nullptr; }
        unsigned classCount() override { return 0; }
        Enumeration<KELClass*> getClasses() override { return createNestedEnumeration<KELClass*>(nullptr, 0); }
        KELClass* classById(unsigned) override { return nullptr; }
        unsigned typeCount() override { return 0; }
        Enumeration<MetaData*> getTypes() override { return createNestedEnumeration<MetaData*>(nullptr, 0); }
        int fanSlotCount() override { return 0; }
        FanSlot* updateFanSlot(unsigned) override { return nullptr; }
        int tempCount() override { return 0; }
        Temp* updateTemp(unsigned) override { return nullptr; }
        bool isPowerSupplyHotPluggable(int) override { return false; }
        int powerSlotCount() override { return 0; }
        PowerSlot* updatePowerSlot(unsigned) override { return nullptr; }
        void appendKELRecord(int, int, std::string, int) override {}
        void incrementKELCount(int) override {}
        ResilientMemory* updateResilientMemoryInfo() override { return nullptr; }
        Mutex& getGlobalMutex() override { return mutex; }

        Mutex mutex;
    } other;
    // The local object is still registered when the test ends; the fixture's destructor then
    // restores the real facade.
    share(&other);

    EXPECT_EQ(hwxKelGetLog(false), kNoLog);
    EXPECT_EQ(debugOutputOf(hwxKelClear), "couldn't open /dev/cevt\n");
    EXPECT_THAT(XmlObject(hwxGetResilientMemoryInfo()).GetObjects(), IsEmpty());
    EXPECT_FALSE(hwxCkztSetEccThreshold(1));
}

TEST_F(ForeignFacade, ARecordThatCannotBeRenderedIsLeftOut)
{
    for (const std::uint32_t number : {1, 2, 3, 4})
        driver.addRecord({number, 20, 1});
    const std::string text = hwxKelGetLog(false);

    EXPECT_EQ(XmlObject(text).GetObjects().size(), 2u);
    // The last record keeps index 3, its place in the log, although two before it were left out.
    EXPECT_THAT(text, HasSubstr("code=\"NMI\" index=\"3\""));
}

TEST_F(ForeignFacade, AnErrorOfAnotherKindPassesOutAndFreesTheLocks)
{
    for (const std::uint32_t number : {1, 2, 3, 4})
        driver.addRecord({number, 20, 1});
    // Unlike the records at 1 and 2, whose failure is absorbed, an int is not a kind of error that
    // rendering handles, so it reaches the caller.
    foreign.failingIndex = 3;
    EXPECT_THROW(hwxKelGetLog(false), int);

    // A lock that the error had kept would hold this call for ever.
    foreign.failingIndex = -1;
    EXPECT_EQ(XmlObject(hwxKelGetLog(false)).GetObjects().size(), 2u);
}

} // namespace
} // namespace vex::test
