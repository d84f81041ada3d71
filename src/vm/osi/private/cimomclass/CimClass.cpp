// The handle, which leaves every question to its record.
#include "vm/osi/CimClient.h"

#include <utility>

namespace {

std::unique_ptr<CIMOMClassImp> copyOf(const CIMOMClassImp& record)
{
    return std::make_unique<LinuxCIMOMClassImp>(dynamic_cast<const LinuxCIMOMClassImp&>(record));
}

} // namespace

CIMOMClass::CIMOMClass() : m_pImplementation(std::make_unique<LinuxCIMOMClassImp>()) {}

CIMOMClass::CIMOMClass(const std::string& className, bool obtainHierarchy)
    : m_pImplementation(std::make_unique<LinuxCIMOMClassImp>(className))
{
    if (obtainHierarchy)
        m_pImplementation->ObtainClassHierarchy(true);
}

CIMOMClass::CIMOMClass(const CIMOMClass& other) : m_pImplementation(copyOf(*other.m_pImplementation)) {}

CIMOMClass& CIMOMClass::operator=(const CIMOMClass& other)
{
    m_pImplementation = copyOf(*other.m_pImplementation);
    return *this;
}

CIMOMClass::~CIMOMClass() = default;

bool CIMOMClass::operator==(const CIMOMClass& other) const
{
    return m_pImplementation->GetClassName() == other.m_pImplementation->GetClassName();
}

bool CIMOMClass::operator<(const CIMOMClass& other) const
{
    return m_pImplementation->GetClassName() < other.m_pImplementation->GetClassName();
}

std::string CIMOMClass::GetClassName() const
{
    return m_pImplementation->GetClassName();
}

bool CIMOMClass::IsDerivedFrom(const std::string& name) const
{
    return m_pImplementation->IsDerivedFrom(name);
}

bool CIMOMClass::IsParentOf(const std::string& name) const
{
    return m_pImplementation->IsParentOf(name);
}

CIMOMClass CIMOMClass::GetParentClass() const
{
    return m_pImplementation->GetParentClass();
}

bool CIMOMClass::HasSubClasses() const
{
    return m_pImplementation->HasSubClasses();
}

std::size_t CIMOMClass::GetNumberOfSubClasses() const
{
    return m_pImplementation->GetNumberOfSubClasses();
}

CIMOMClass::const_iterator CIMOMClass::BeginSubClasses() const
{
    return std::as_const(*m_pImplementation).BeginSubClasses();
}

CIMOMClass::const_iterator CIMOMClass::EndSubClasses() const
{
    return std::as_const(*m_pImplementation).EndSubClasses();
}

CIMOMClass::const_iterator CIMOMClass::BeginSubClasses()
{
    return m_pImplementation->BeginSubClasses();
}

CIMOMClass::const_iterator CIMOMClass::EndSubClasses()
{
    return m_pImplementation->EndSubClasses();
}

bool CIMOMClass::Exists() const
{
    return m_pImplementation->Exists();
}
