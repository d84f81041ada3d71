#include "core/DataRepository.h"

#include "support/Mutex.h"

namespace {

// Made at load and not on first use, so that both outlive the static objects of the library's clients.
Mutex repositoryMutex;
DataRepository ownRepository;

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
    return dataRepositoryProvider ? dataRepositoryProvider() : &ownRepository;
}

void setDataRepositoryProvider(DataRepository* (*provider)())
{
    dataRepositoryProvider = provider;
}
