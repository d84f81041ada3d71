// The life of the facade, and its registry of classes and types.
#include "health/HealthDriverFacade.h"

#include "core/DataRepository.h"
#include "health/private/Fields.h"
#include "model/internal/Ownership.h"

#include <mutex>

using namespace vex;

namespace {

constexpr const char* kRepositoryKey = "healthDriverFacade";

// Other modules may use a facade until the very end of the process, later than its repository lasts. This tells the
// leak checkers of our clients that it is kept on purpose.
void keepForGood(HealthDriverFacade* facade)
{
    static auto* const kept = new std::vector<HealthDriverFacade*>;
    kept->push_back(facade);
}

} // namespace

HealthDriverFacade* createFacade()
{
    return new LinuxHealthDriverFacadeImpl;
}

HealthDriverFacade* getFacade()
{
    DataRepository* repository = getDataRepository();
    if (!repository)
        return nullptr;

    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (void* entry = repository->lookupEntry(kRepositoryKey))
        return static_cast<HealthDriverFacade*>(entry);

    HealthDriverFacade* facade = createFacade();
    keepForGood(facade);
    repository->addEntry(kRepositoryKey, facade);
    return facade;
}

HealthDriverFacadeImpl::HealthDriverFacadeImpl()
{
    typeCatalogue();
}

HealthDriverFacadeImpl::~HealthDriverFacadeImpl() = default;

Mutex& HealthDriverFacadeImpl::getGlobalMutex()
{
    return m_globalMutex;
}

OsDevice* HealthDriverFacadeImpl::openDevice(DeviceType)
{
    return nullptr;
}

unsigned HealthDriverFacadeImpl::typeCount()
{
    return static_cast<unsigned>(typeCatalogue().allTypes.size());
}

Enumeration<MetaData*> HealthDriverFacadeImpl::getTypes()
{
    return createSimpleEnumeration(typeCatalogue().allTypes);
}

unsigned HealthDriverFacadeImpl::classCount()
{
    initKEL();
    return static_cast<unsigned>(m_classes.size());
}

Enumeration<KELClass*> HealthDriverFacadeImpl::getClasses()
{
    initKEL();
    return enumerateOwned(m_classes);
}

KELClass* HealthDriverFacadeImpl::classById(unsigned id)
{
    return findOwned(m_classes, static_cast<int>(id));
}

void HealthDriverFacadeImpl::updateClasses(DefinitionStream* stream)
{
    for (KELClass* eventClass : stream->classes)
        addClass(eventClass);
}

void HealthDriverFacadeImpl::addClass(KELClass* eventClass)
{
    adopt(m_classes[static_cast<int>(eventClass->getID())], eventClass);
}
