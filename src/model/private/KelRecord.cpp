#include "model/KelRecord.h"

#include "model/internal/Ownership.h"

using namespace vex;

unsigned KELClassImpl::nRecordTypes()
{
    return static_cast<unsigned>(m_recordTypes.size());
}

Enumeration<KELRecordType*> KELClassImpl::getRecordTypes()
{
    return enumerateOwned(m_recordTypes);
}

KELRecordType* KELClassImpl::lookUpRecordType(unsigned code)
{
    return findOwned(m_recordTypes, code);
}

void KELClassImpl::addRecordType(KELRecordTypeImpl* type)
{
    type->setClass(this);
    adopt(m_recordTypes[type->getCode()], type);
}
