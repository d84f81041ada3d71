#include "core/ErrorCatalogs.h"

#include "core/Errors.h"
#include "core/XmlObject.h"

namespace {

using Entry = StringTranslator::Entry;
using NamedText = ErrorCrossReference::NamedText;
using NamedTexts = std::set<NamedText, paircomparefirst>;

constexpr char kFallbackName[] = "frontEnd";

// Nothing is added while this is off, so the look-ups need not ask.
bool enabled = false;
NamedTexts errorMessages;
NamedTexts errorRepairs;
std::set<xmlerr::Device> devices;

const NamedText* findNamed(const NamedTexts& texts, const std::string& name)
{
    const auto found = texts.find({name, nullptr});
    return found == texts.end() ? nullptr : &*found;
}

const NamedText* addNamed(NamedTexts& texts, const std::string& name, const std::string& text)
{
    if (!enabled)
        return nullptr;
    if (const NamedText* known = findNamed(texts, name))
        return known;

    const Entry* entry = StringTranslator::FindTranslation(text);
    if (!entry)
        entry = StringTranslator::AddUntranslatedMessage(text);
    return entry ? &*texts.emplace(name, entry).first : nullptr;
}

void readTexts(NamedTexts& texts, const XmlObject& catalog, const char* tag)
{
    for (const XmlObject* element : catalog.FindObjects(tag)) {
        if (!element->GetContent().empty())
            addNamed(texts, element->GetAttributeValue(xmldef::name), element->GetContent());
    }
}

xmlerr::Test readTest(const XmlObject& element)
{
    xmlerr::Test test(element.GetAttributeValue(xmldef::name));
    for (const XmlObject* error : element.FindObjects(xmldef::error)) {
        test.AddError({ErrorCrossReference::FindErrorMessage(error->GetAttributeValue("message")),
                       ErrorCrossReference::FindErrorRepair(error->GetAttributeValue("repair")),
                       error->GetAttributeValue(xmldef::code)});
    }
    return test;
}

xmlerr::Device readDevice(const XmlObject& element)
{
    xmlerr::Device device(element.GetAttributeValue(xmldef::class_x));
    for (const XmlObject* test : element.FindObjects("test"))
        device.AddTest(readTest(*test));
    return device;
}

const xmlerr::Error* findError(const std::string& deviceName, const std::string& testName, const std::string& message)
{
    const xmlerr::Device* device = ErrorCrossReference::FindDevice(deviceName);
    if (!device)
        device = ErrorCrossReference::FindDevice(kFallbackName);
    if (!device)
        return nullptr;

    const xmlerr::Test* test = device->FindTest(testName);
    if (!test)
        test = device->FindTest(kFallbackName);
    return test ? test->FindError(message) : nullptr;
}

void assignUnlessEmpty(std::string& field, const std::string& text)
{
    if (!text.empty())
        field = text;
}

} // namespace

void ErrorCrossReference::Initialize()
{
    Clear();
    enabled = true;
}

void ErrorCrossReference::Clear()
{
    errorMessages.clear();
    errorRepairs.clear();
    devices.clear();
}

void ErrorCrossReference::AddCatalog(const std::string& name)
{
    if (!enabled)
        return;

    XmlObject catalog;
    catalog.LoadFromFile(name + ".err.xml");
    readTexts(errorRepairs, catalog, "repair");
    readTexts(errorMessages, catalog, "message");
    for (const XmlObject* device : catalog.FindObjects("device"))
        AddDevice(readDevice(*device));
}

const NamedText* ErrorCrossReference::AddErrorMessage(const std::string& name, const std::string& text)
{
    return addNamed(errorMessages, name, text);
}

const NamedText* ErrorCrossReference::AddErrorRepair(const std::string& name, const std::string& text)
{
    return addNamed(errorRepairs, name, text);
}

const xmlerr::Device* ErrorCrossReference::AddDevice(const xmlerr::Device& device)
{
    return enabled ? &*devices.insert(device).first : nullptr;
}

const Entry* ErrorCrossReference::FindErrorMessage(const std::string& name)
{
    const NamedText* message = findNamed(errorMessages, name);
    return message ? message->second : nullptr;
}

const Entry* ErrorCrossReference::FindErrorRepair(const std::string& name)
{
    const NamedText* repair = findNamed(errorRepairs, name);
    return repair ? repair->second : nullptr;
}

const xmlerr::Device* ErrorCrossReference::FindDevice(const std::string& name)
{
    const auto device = devices.find(xmlerr::Device(name));
    return device == devices.end() ? nullptr : &*device;
}

void ErrorCrossReference::ReplaceReferences(const Entry* newEntry, const Entry* oldEntry)
{
    const auto redirect = [=](const Entry*& reference) {
        if (reference == oldEntry)
            reference = newEntry;
    };

    for (const NamedTexts* texts : {&errorMessages, &errorRepairs}) {
        // Only the name decides an element's place in its set.
        for (const NamedText& text : *texts)
            redirect(const_cast<NamedText&>(text).second);
    }
    for (const xmlerr::Device& device : devices) {
        for (const xmlerr::Test& test : device.m_tests) {
            for (const xmlerr::Error& error : test.m_errors) {
                redirect(error.m_message);
                redirect(error.m_repair);
            }
        }
    }
}

void ErrorCrossReference::VexErrorCrossRef(VexError& error, const std::string& device, const std::string& test)
{
    if (const xmlerr::Error* known = findError(device, test, error.m_message)) {
        assignUnlessEmpty(error.m_message, known->GetMessage());
        assignUnlessEmpty(error.m_errorCode, known->GetCode());
        assignUnlessEmpty(error.m_repairText, known->GetRepair());
    }
}

void VexErrorCrossRef(VexError& error, const std::string& device, const std::string& test)
{
    ErrorCrossReference::VexErrorCrossRef(error, device, test);
}
