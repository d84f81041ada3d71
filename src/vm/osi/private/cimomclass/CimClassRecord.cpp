#include "vm/osi/CimClient.h"

#include <algorithm>

CIMOMClassImp::CIMOMClassImp() = default;

CIMOMClassImp::CIMOMClassImp(const std::string& className) : m_className(className) {}

CIMOMClassImp::CIMOMClassImp(const CIMOMClassImp& other) = default;

CIMOMClassImp::~CIMOMClassImp() = default;

void CIMOMClassImp::NeedHierarchy(bool withSubClasses) const
{
    if (!m_hierarchyObtained)
        ObtainClassHierarchy(withSubClasses);
}

const std::set<CIMOMClass>& CIMOMClassImp::SubClasses() const
{
    NeedHierarchy(false);
    return m_subClasses;
}

std::string CIMOMClassImp::GetClassName() const
{
    return m_className;
}

bool CIMOMClassImp::IsDerivedFrom(const std::string& name) const
{
    const CIMOMClass parent = GetParentClass();
    return !m_className.empty() && (parent.GetClassName() == name || parent.IsDerivedFrom(name));
}

bool CIMOMClassImp::IsParentOf(const std::string& name) const
{
    NeedHierarchy(true);
    return m_subClasses.contains(CIMOMClass(name, false)) ||
           std::ranges::any_of(m_subClasses, [&](const CIMOMClass& subClass) { return subClass.IsParentOf(name); });
}

CIMOMClass CIMOMClassImp::GetParentClass() const
{
    NeedHierarchy(false);
    return m_parent ? *m_parent : CIMOMClass();
}

bool CIMOMClassImp::HasSubClasses() const
{
    return !SubClasses().empty();
}

std::size_t CIMOMClassImp::GetNumberOfSubClasses() const
{
    return SubClasses().size();
}

CIMOMClass::const_iterator CIMOMClassImp::BeginSubClasses() const
{
    return SubClasses().begin();
}

CIMOMClass::const_iterator CIMOMClassImp::EndSubClasses() const
{
    return SubClasses().end();
}

CIMOMClass::const_iterator CIMOMClassImp::BeginSubClasses()
{
    return SubClasses().begin();
}

CIMOMClass::const_iterator CIMOMClassImp::EndSubClasses()
{
    return SubClasses().end();
}

void LinuxCIMOMClassImp::ObtainClassHierarchy(bool) const
{
    m_hierarchyObtained = true;
}

bool LinuxCIMOMClassImp::Exists() const
{
    return true;
}
