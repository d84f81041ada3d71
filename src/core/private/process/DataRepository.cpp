#include "core/DataRepository.h"

#include "support/Mutex.h"

namespace {

Mutex repositoryMutex;

// Made on first use and never destroyed, so that what a program does at its exit may still find its objects.
DataRepository* ownRepository = nullptr;

// Only a program that supplies its own MutexLock sees this.
constexpr int kLockLine = 79;

} // namespace

DataRepository* (*dataRepositoryProvider)() = nullptr;

void* DataRepository::lookupEntry(const std::string& name)
{
    const auto entry = m_entries.find(name);
    return entry == m_entries.end() ? nullptr : entry->second;
}

void DataRepository::addEntry(const std::string& name, void* object)
{
    m_entries.insert_or_assign(name, object);
}

void DataRepository::removeEntry(const std::string& name)
{
    m_entries.erase(name);
}

DataRepository::~DataRepository() = default;

DataRepository* getDataRepository()
{
    const MutexLock lock(repositoryMutex, vex::kLockTimeOut, kLockLine);
    if (dataRepositoryProvider)
        return dataRepositoryProvider();
    if (!ownRepository)
        ownRepository = new DataRepository;
    return ownRepository;
}

void setDataRepositoryProvider(DataRepository* (*provider)())
{
    dataRepositoryProvider = provider;
}
