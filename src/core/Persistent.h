// Objects that can be written to an object stream and created again from it by the name of their class.
#pragma once

#include "support/Export.h"

#include <set>
#include <string>

class ptstream;
class PersistentByProxy;

/// Which way ReadAndWrite moves the fields. Every value but 0 writes.
enum direction : int { directionRead = 0, directionWrite = 1 };

class VEX_EXPORT Persistent {
public:
    virtual ~Persistent() = default;

    /// The version that is written before each body of this class.
    virtual unsigned int Version() const;

    /// Reads the fields from an iptstream, or writes them to an optstream, in one fixed order. `version` is the one
    /// read from the stream, and 0 when writing.
    virtual void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) = 0;

    /// Becomes a copy of `other` when that is another object of the same class, and does nothing otherwise.
    virtual void CopyFromPointer(const Persistent* other) = 0;

    /// The name under which the class is registered and streamed.
    virtual const char* GetRealClassName() const = 0;

    /// A copy for the caller to delete.
    virtual Persistent* CreateCopy() const = 0;
};

/// Stands for a PersistentByProxy in a stream's table of objects. It does not own it.
class VEX_EXPORT StreamProxy : public Persistent {
public:
    explicit StreamProxy(PersistentByProxy* proxy = nullptr) : m_proxy(proxy) {}

    PersistentByProxy* GetProxy() const { return m_proxy; }

    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;
    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

private:
    PersistentByProxy* m_proxy;
};

/// The base of a client's class that is streamed without being a Persistent itself. The operations mean what they
/// mean there.
class VEX_EXPORT PersistentByProxy {
public:
    PersistentByProxy() = default;
    // A copy is another object to the streams, so it keeps its own owner.
    PersistentByProxy(const PersistentByProxy&) {}
    PersistentByProxy& operator=(const PersistentByProxy&) { return *this; }
    virtual ~PersistentByProxy() = default;

    virtual unsigned int Version() const;
    virtual void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) = 0;
    virtual void CopyFromPointer(const PersistentByProxy* other) = 0;
    virtual const char* GetRealClassName() const = 0;

    /// The object by whose address the streams know this one.
    Persistent& GetProxyOwner() const { return m_proxyOwner; }

private:
    mutable StreamProxy m_proxyOwner{this};
};

/// How to create the objects of one class. Either function may be null.
class VEX_EXPORT ClassRegistration {
public:
    ClassRegistration(const std::string& name, Persistent* (*createFunction)(),
                      PersistentByProxy* (*createProxyFunction)());

    bool operator<(const ClassRegistration& other) const { return className < other.className; }

    std::string className;
    Persistent* (*create)();
    PersistentByProxy* (*createProxy)();
};

/// The classes that a stream can name. It has no lock: register while the program loads, and only look up later.
class VEX_EXPORT PersistentClassRegistry {
public:
    /// The first registration of a name stays.
    static void RegisterPersistentClass(const ClassRegistration& registration);

    /// The registry's own entry of exactly that name, or null.
    static const ClassRegistration* FindClassRegistration(const std::string& className);

private:
    static std::set<ClassRegistration>* PersistentClasses;
};

/// One static object of this type registers T. It constructs a T while the program loads, so T's default constructor
/// must touch no file and no hardware.
template <typename T>
class ClassRegistrar {
public:
    ClassRegistrar()
    {
        const T sample;
        PersistentClassRegistry::RegisterPersistentClass({sample.T::GetRealClassName(), CreateObject, nullptr});
    }

    /// A new T for the caller to delete.
    static Persistent* CreateObject() { return new T; }
};
