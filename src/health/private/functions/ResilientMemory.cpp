#include "health/ResilientMemory.h"

#include "base/ByteView.h"
#include "core/DebugOutput.h"
#include "core/Translation.h"
#include "health/HealthFunctions.h"
#include "health/private/DataTables.h"
#include "health/private/Fields.h"
#include "health/private/HealthReport.h"

using namespace vex;

namespace {

constexpr std::uint32_t kAllBoards = 0xFFFFFFFF;
constexpr std::size_t kFeatureByte = 5;
constexpr std::uint8_t kCountsAreFinal = 0x02;

constexpr unsigned kMainMemoryClass = 3;
constexpr unsigned kCorrectedCode = 1;

/// The data-table node for one function, which its complaints name.
class MemoryTables {
public:
    explicit MemoryTables(const char* function) : MemoryTables(function, deviceFacade()) {}

    template <typename Reply>
    bool read(DataTable<Reply> table, Reply& reply, std::uint32_t index = 0, std::uint32_t subIndex = 0,
              int line = __builtin_LINE()) const
    {
        const bool succeeded = readTableInto(m_device, table, reply, index, subIndex);
        if (!succeeded && m_device)
            dbgprintf("Bad ioctl call - Not supported!...%s line %d\n", m_function, line);
        return succeeded;
    }

private:
    MemoryTables(const char* function, HealthDriverFacadeImpl* facade)
        : m_function(function), m_device(facade, DeviceType::DataTables)
    {
        if (!facade)
            dbgprintf("Unable to open driver...%s\n", function);
    }

    const char* m_function;
    ScopedHealthDevice m_device;
};

/// The values of the record when it tells of a corrected memory error that is worth attention, else null.
StructData* seriousCorrection(KELRecord* record)
{
    KELRecordType* type = record ? record->getType() : nullptr;
    KELClass* eventClass = type ? type->getClass() : nullptr;
    if (!eventClass || eventClass->getID() != kMainMemoryClass || type->getCode() != kCorrectedCode)
        return nullptr;

    StructData* values = record->getStruct();
    const int severity = values ? integerOf(*values, "Severity") : KEL::SeverityOk;
    return severity == KEL::SeverityFailed || severity == KEL::SeverityCaution ? values : nullptr;
}

} // namespace

bool hwxGetAmpConfiguration(_RESMEM_CONFIG* config)
{
    return config && MemoryTables(__func__).read(table::kMemoryConfig, *config);
}

bool hwxGetResMemStatus(_RESMEM_STATUS* status)
{
    return status && MemoryTables(__func__).read(table::kMemoryStatus, *status);
}

bool hwxGetResMemDimmStatus(_RESMEM_DIMM_STATUS* status, unsigned char cartridge, unsigned char dimm)
{
    return status && MemoryTables(__func__).read(table::kDimmStatus, *status, cartridge, dimm);
}

bool hwxGetResMemCartStatus(_RESMEM_CART_STATUS* status, unsigned char cartridge)
{
    if (!status)
        return false;
    const MemoryTables tables(__func__);
    _RESMEM_CONFIG config{};
    if (!tables.read(table::kMemoryConfig, config))
        return false;

    dbgprintf("Max number of cartridges: %lu\n", static_cast<unsigned long>(config.numberOfCartridges));
    return cartridge <= config.numberOfCartridges && tables.read(table::kCartridgeStatus, *status, cartridge);
}

int hwxGetResDimmConfig(int cartridge, int dimm, _RESMEM_DIMM_CONFIG* config)
{
    if (!config)
        return 0;
    const ScopedHealthDevice device(DeviceType::DataTables);
    if (!device.opened("unable to open driver...HealthDriverFacade::hwxGetSPDInfo\n"))
        return 0;

    const auto reply =
        readTable(device, table::kDimmConfig, static_cast<std::uint32_t>(cartridge), static_cast<std::uint32_t>(dimm));
    if (reply)
        *config = *reply;
    return reply.has_value();
}

bool hwxGetResCardAndDimmCount(int& cartridges, int& dimms, int& third)
{
    const MemoryTables tables(__func__);

    std::array<std::uint8_t, 6> features{};
    const bool countsAreFinal =
        tables.read(table::kMemoryFeatures, features) && features[kFeatureByte] & kCountsAreFinal;
    // Before the counts: a caller may pass one variable for more than one of them.
    if (countsAreFinal)
        third = 0;

    if (_RESMEM_CONFIG config{}; tables.read(table::kMemoryConfig, config) && config.numberOfModules != 0) {
        dimms = static_cast<int>(config.numberOfModules);
        cartridges = static_cast<int>(config.numberOfCartridges);
    }

    if (std::array<std::uint8_t, 152> reply{};
        !countsAreFinal && tables.read(table::kMemoryBoards, reply, kAllBoards)) {
        const ByteView boards(reply);
        third = boards.dword(0) == 0 && boards.dword(4) != 0 ? -1 : 0;
        if (third == -1 && cartridges == 1)
            cartridges = 0;
    }
    return countsAreFinal;
}

std::string hwxGetResilientMemoryInfo()
{
    XmlObject report = makeHealthReport("Resilient Memory Info");
    HealthDriverFacade* facade = getFacade();
    ResilientMemory* memory = facade ? facade->updateResilientMemoryInfo() : nullptr;
    if (!memory)
        return report.GetXmlString();

    for (auto properties = memory->getProperties(); properties.hasMoreElements();) {
        PropertyData* property = properties.nextElement();
        const std::string name = property->metaData()->name();
        const std::string number = property->data()->getStringValue();
        const bool isCount = name == "Number of modules" || name == "Number of cartridges";
        addHealthProperty(report, name, isCount ? number : Translate(number == "0" ? "No" : "Yes"));
    }
    return report.GetXmlString();
}

bool hwxWasMemoryCorrected(_CORRECTED_MEMORY_INFO* info)
{
    if (!info)
        return false;
    HealthDriverFacade* facade = hwxIsHealthAvailable() ? getFacade() : nullptr;
    info->searched = facade ? 1 : 0;
    if (!facade)
        return false;

    const MutexLock lock(facade->getGlobalMutex(), kLockTimeOut, __LINE__);
    facade->readLog();
    const auto count = static_cast<int>(facade->recordCount());
    for (int index = 0; index < count; ++index) {
        StructData* values = seriousCorrection(facade->getKELRecord(index));
        if (!values)
            continue;
        info->module = integerOf(*values, "Module");
        info->slot = integerOf(*values, "Slot");
        // Our own catalogue reads both as unsigned; a class that a client has registered may not.
        if ((info->module == -1 && info->slot == -1) || (info->module > 0 && info->slot >= 0))
            return true;
    }
    return false;
}
