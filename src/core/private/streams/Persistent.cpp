#include "core/Persistent.h"

unsigned int Persistent::Version() const
{
    return 0;
}

unsigned int PersistentByProxy::Version() const
{
    return 0;
}

void StreamProxy::ReadAndWrite(ptstream&, direction, unsigned int) {}

void StreamProxy::CopyFromPointer(const Persistent* other)
{
    if (const auto* source = dynamic_cast<const StreamProxy*>(other))
        m_proxy = source->m_proxy;
}

const char* StreamProxy::GetRealClassName() const
{
    return "StreamProxy";
}

Persistent* StreamProxy::CreateCopy() const
{
    return new StreamProxy;
}

ClassRegistration::ClassRegistration(const std::string& name, Persistent* (*createFunction)(),
                                     PersistentByProxy* (*createProxyFunction)())
    : className(name), create(createFunction), createProxy(createProxyFunction)
{}

std::set<ClassRegistration>* PersistentClassRegistry::PersistentClasses = nullptr;

void PersistentClassRegistry::RegisterPersistentClass(const ClassRegistration& registration)
{
    // Made by whichever static initialiser comes first, and never destroyed: a handler that the program runs at exit,
    // or a thread that still reads a stream then, may look a class up after the library's static objects are gone.
    if (!PersistentClasses)
        PersistentClasses = new std::set<ClassRegistration>;
    PersistentClasses->insert(registration);
}

const ClassRegistration* PersistentClassRegistry::FindClassRegistration(const std::string& className)
{
    if (!PersistentClasses)
        return nullptr;
    const auto found = PersistentClasses->find({className, nullptr, nullptr});
    return found == PersistentClasses->end() ? nullptr : &*found;
}
