// What programs written for a CIM object manager need, answered here without one: the client is always connected, and
// every class exists, has a nameless parent and no subclasses. An object is used by one thread at a time.
#pragma once

#include "support/Export.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

class VEX_EXPORT CIMOMClient {
public:
    CIMOMClient();
    virtual ~CIMOMClient();

    /// Has nothing to do.
    virtual void ConnectLocal(const std::string&);
    virtual bool IsConnected() const;
    /// "root\CDMV2".
    virtual std::string GetNamespace();
};

class CIMOMClassImp;

/// A class, as a value: a copy has a record of its own. Classes are compared and ordered by name.
class VEX_EXPORT CIMOMClass {
public:
    using const_iterator = std::set<CIMOMClass>::const_iterator;

    /// A nameless class.
    CIMOMClass();
    /// Without `obtainHierarchy` the hierarchy is obtained at the first question about it.
    CIMOMClass(const std::string& className, bool obtainHierarchy);
    CIMOMClass(const CIMOMClass& other);
    CIMOMClass& operator=(const CIMOMClass& other);
    virtual ~CIMOMClass();

    bool operator==(const CIMOMClass& other) const;
    bool operator<(const CIMOMClass& other) const;

    virtual std::string GetClassName() const;
    /// Whether an ancestor has that name. A nameless class is derived from nothing.
    virtual bool IsDerivedFrom(const std::string& name) const;
    /// Whether a descendant has that name.
    virtual bool IsParentOf(const std::string& name) const;
    virtual CIMOMClass GetParentClass() const;
    virtual bool HasSubClasses() const;
    virtual std::size_t GetNumberOfSubClasses() const;
    virtual const_iterator BeginSubClasses() const;
    virtual const_iterator EndSubClasses() const;
    virtual const_iterator BeginSubClasses();
    virtual const_iterator EndSubClasses();
    virtual bool Exists() const;

private:
    /// Never null.
    std::unique_ptr<CIMOMClassImp> m_pImplementation;
};

/// The record behind a CIMOMClass. A subclass supplies its platform's way of obtaining the hierarchy.
class VEX_EXPORT CIMOMClassImp {
public:
    CIMOMClassImp();
    explicit CIMOMClassImp(const std::string& className);
    CIMOMClassImp(const CIMOMClassImp& other);

    /// Fills in the parent and the subclasses, and sets m_hierarchyObtained so that it is not asked again.
    virtual void ObtainClassHierarchy(bool withSubClasses) const = 0;
    virtual ~CIMOMClassImp();

    virtual std::string GetClassName() const;
    virtual bool IsDerivedFrom(const std::string& name) const;
    virtual bool IsParentOf(const std::string& name) const;
    virtual CIMOMClass GetParentClass() const;
    virtual bool HasSubClasses() const;
    virtual std::size_t GetNumberOfSubClasses() const;
    virtual CIMOMClass::const_iterator BeginSubClasses() const;
    virtual CIMOMClass::const_iterator EndSubClasses() const;
    virtual CIMOMClass::const_iterator BeginSubClasses();
    virtual CIMOMClass::const_iterator EndSubClasses();
    virtual bool Exists() const = 0;

protected:
    std::string m_className;
    /// None stands for a nameless parent. Holding one would make every record the start of an endless chain.
    mutable std::optional<CIMOMClass> m_parent;
    mutable std::set<CIMOMClass> m_subClasses;
    mutable bool m_hierarchyObtained = false;

private:
    void NeedHierarchy(bool withSubClasses) const;
    const std::set<CIMOMClass>& SubClasses() const;
};

/// On Linux there is no hierarchy to obtain.
class VEX_EXPORT LinuxCIMOMClassImp : public CIMOMClassImp {
public:
    using CIMOMClassImp::CIMOMClassImp;

    void ObtainClassHierarchy(bool withSubClasses) const override;
    bool Exists() const override;
};

/// The empty text: Linux has no CIM devices to report.
VEX_EXPORT std::string hwxGetCimLogicalDevices();
