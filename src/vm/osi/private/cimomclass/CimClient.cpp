#include "vm/osi/CimClient.h"

CIMOMClient::CIMOMClient() = default;

CIMOMClient::~CIMOMClient() = default;

void CIMOMClient::ConnectLocal(const std::string&) {}

bool CIMOMClient::IsConnected() const
{
    return true;
}

std::string CIMOMClient::GetNamespace()
{
    return R"(root\CDMV2)";
}

std::string hwxGetCimLogicalDevices()
{
    return {};
}
