#include "core/Errors.h"

#include "core/ErrorCatalogs.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "machine/Machine.h"

#include <ctime>

namespace {

std::string currentTimeText()
{
    const std::time_t now = vex::machine::calendarTime();
    char text[26];
    tzset();
    return ctime_r(&now, text) ? StringParseUtility::Trim(text) : std::string();
}

} // namespace

VexWarning::VexWarning(const std::string& message, const std::string& detail) : m_message(message), m_detail(detail) {}

VexWarning::~VexWarning() = default;

XmlObject VexWarning::MakeXmlObject() const
{
    XmlObject element = vex::makeElement(xmldef::warning);
    element.SetAttribute(xmldef::caption, Translate(m_message));
    element.SetContent(m_detail);
    return element;
}

const std::string& VexWarning::GetCaption() const
{
    return m_message;
}

std::string VexWarning::GetXml() const
{
    return MakeXmlObject().GetXmlString();
}

VexError::VexError(const std::string& message, const std::string& detail, const std::string& seed)
    : VexWarning(message, detail), m_seed(seed)
{}

VexError::~VexError() = default;

XmlObject VexError::MakeXmlObject() const
{
    XmlObject element = VexWarning::MakeXmlObject();
    element.SetTag(xmldef::error);
    element.SetAttribute("time", currentTimeText());
    if (!m_errorCode.empty())
        element.SetAttribute(xmldef::errorCode, m_errorCode);
    if (!m_seed.empty())
        element.SetAttribute(xmldef::Seed, m_seed);
    if (!m_repairText.empty())
        element.AddObject(vex::makeElement(xmldef::repairAction))->SetContent(m_repairText);
    return element;
}

std::string VexError::GetTagName() const
{
    return xmldef::error;
}

void VexError::CrossReference(const std::string& device, const std::string& test)
{
    VexErrorCrossRef(*this, device, test);
}

FrontendError::FrontendError(const std::string& message, const std::string& detail) : VexError(message, detail, "") {}

FrontendError::~FrontendError() = default;
