// The devices, tests and errors that an error catalog consists of.
#include "core/ErrorCatalogs.h"

namespace xmlerr {

namespace {

const std::string& bestText(const StringTranslator::Entry* entry)
{
    if (!entry)
        return Error::emptyString;
    return entry->second.empty() ? entry->first : entry->second;
}

} // namespace

const std::string Error::emptyString;

Error::Error(const StringTranslator::Entry* message, const StringTranslator::Entry* repair, const std::string& code)
    : m_message(message), m_repair(repair), m_code(code)
{}

const std::string& Error::GetMessage() const
{
    return bestText(m_message);
}

const std::string& Error::GetRepair() const
{
    return bestText(m_repair);
}

bool Error::operator<(const Error& other) const
{
    return other.m_message && (!m_message || m_message->first < other.m_message->first);
}

bool Error::operator==(const Error& other) const
{
    return !(*this < other) && !(other < *this);
}

const Error* Test::FindError(const std::string& text) const
{
    const StringTranslator::Entry message(text, "");
    const auto error = m_errors.find(Error(&message, nullptr, ""));
    return error == m_errors.end() ? nullptr : &*error;
}

const Test* Device::FindTest(const std::string& name) const
{
    const auto test = m_tests.find(Test(name));
    return test == m_tests.end() ? nullptr : &*test;
}

} // namespace xmlerr
