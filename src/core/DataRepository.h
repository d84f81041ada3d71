// Long-lived objects, found by name. Modules that are loaded into one process share theirs by sharing a repository.
#pragma once

#include "support/Export.h"

#include <map>
#include <string>

/// Maps names, which are case-sensitive, to objects that it never owns.
///
/// It has no lock: callers that may add the same name from two threads hold one of their own around look-up and add.
class VEX_EXPORT DataRepository {
public:
    /// The object stored under the name, or null.
    virtual void* lookupEntry(const std::string& name);

    /// Stores the object in place of any other of that name.
    virtual void addEntry(const std::string& name, void* object);

    virtual void removeEntry(const std::string& name);

    // Last, because other modules find the operations by their slots.
    virtual ~DataRepository();

private:
    std::map<std::string, void*> m_entries;
};

/// What setDataRepositoryProvider installed, or null.
VEX_EXPORT extern DataRepository* (*dataRepositoryProvider)();

/// Whatever the provider answers, which may be null. Without a provider, the library's own repository.
///
/// Any thread may call it. The provider is called under a lock, so it must not call this function.
VEX_EXPORT DataRepository* getDataRepository();

/// Installs a provider, before other threads use the library. Null brings back the library's own repository with the
/// entries that it had.
VEX_EXPORT void setDataRepositoryProvider(DataRepository* (*provider)());
