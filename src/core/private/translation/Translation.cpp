#include "core/Translation.h"

#include "core/ErrorCatalogs.h"
#include "core/XmlObject.h"

#include <string_view>
#include <unordered_set>

namespace {

using Entry = StringTranslator::Entry;

// Hashes and compares entries by their English text, which can then be looked up without a copy.
struct ByEnglishText {
    using is_transparent = void;

    static std::string_view english(const Entry& entry) { return entry.first; }
    static std::string_view english(const std::string& text) { return text; }

    std::size_t operator()(const auto& key) const { return std::hash<std::string_view>()(english(key)); }
    bool operator()(const auto& a, const auto& b) const { return english(a) == english(b); }
};

// An entry keeps its address while it is in its set, which the error catalogs rely on.
using Entries = std::unordered_set<Entry, ByEnglishText, ByEnglishText>;

bool initialised = false;
std::string languageCode;
Entries stringMap;
Entries untranslatedMessages;

void addTranslation(std::string english, std::string translation)
{
    const auto [entry, isNew] = stringMap.emplace(std::move(english), std::move(translation));
    const auto untranslated = untranslatedMessages.find(entry->first);
    if (isNew && untranslated != untranslatedMessages.end()) {
        ErrorCrossReference::ReplaceReferences(&*entry, &*untranslated);
        untranslatedMessages.erase(untranslated);
    }
}

} // namespace

bool StringTranslator::m_usingShiftJis = false;

void StringTranslator::Initialize(const std::string& language, bool useShiftJis)
{
    languageCode = language;
    ErrorCrossReference::Clear();
    untranslatedMessages.clear();
    stringMap.clear();
    m_usingShiftJis = m_usingShiftJis || useShiftJis;
    initialised = true;
}

void StringTranslator::AddCatalog(const std::string& name)
{
    if (!initialised)
        return;

    XmlObject catalog;
    catalog.LoadFromFile(name + '.' + languageCode + ".xml");
    for (const XmlObject& entry : catalog.GetObjects()) {
        std::string english = entry.GetXpathValue("key");
        std::string translation = entry.GetXpathValue("value");
        if (!english.empty() && !translation.empty())
            addTranslation(std::move(english), std::move(translation));
    }
}

const Entry* StringTranslator::FindTranslation(const std::string& text)
{
    if (!initialised)
        return nullptr;
    const auto entry = stringMap.find(text);
    return entry == stringMap.end() ? nullptr : &*entry;
}

const Entry* StringTranslator::AddUntranslatedMessage(const std::string& text)
{
    return initialised ? &*untranslatedMessages.emplace(text, std::string()).first : nullptr;
}

std::string StringTranslator::Translate(const std::string& text)
{
    const Entry* entry = FindTranslation(text);
    std::string result = entry ? entry->second : text;
    if (initialised) {
        for (std::size_t at = result.find('\''); at != std::string::npos; at = result.find('\'', at + 1))
            result[at] = '`';
    }
    return result;
}

std::string StringTranslator::GetLanguageCode()
{
    return initialised ? languageCode : std::string();
}

void TranslatorInitialize(const std::string& language, bool useShiftJis)
{
    StringTranslator::Initialize(language, useShiftJis);
    ErrorCrossReference::Initialize();
}

void TranslatorAddCatalog(const std::string& name)
{
    StringTranslator::AddCatalog(name);
    ErrorCrossReference::AddCatalog(name);
}

std::string Translate(const std::string& text)
{
    return StringTranslator::Translate(text);
}

std::string GetTranslatorLanguageCode()
{
    return StringTranslator::GetLanguageCode();
}
