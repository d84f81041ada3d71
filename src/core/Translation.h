// Texts in the user's language. Until TranslatorInitialize is called, every text stays English and unchanged.
//
// A translation catalog is the file NAME.LANGUAGE.xml:
//
//     <catalog>
//       <entry><key>English text</key><value>Translation</value></entry>
//     </catalog>
//
// There is no lock. Initialise and load the catalogs at start-up; after that, any thread may translate.
#pragma once

#include "support/Export.h"

#include <string>
#include <utility>

/// Chooses the language, such as "de" or "ja", and drops every translation and error catalog loaded so far.
VEX_EXPORT void TranslatorInitialize(const std::string& language, bool useShiftJis);

/// Loads the translation catalog of that name and then its error catalog (see ErrorCatalogs.h). The first translation
/// of a text wins. A missing file adds nothing. A malformed one throws std::runtime_error and adds nothing either.
VEX_EXPORT void TranslatorAddCatalog(const std::string& name);

/// The translation of exactly this text, or else the text. Once the translator is initialised, every apostrophe of
/// the result is a backquote.
VEX_EXPORT std::string Translate(const std::string& text);

/// The empty text until the translator is initialised.
VEX_EXPORT std::string GetTranslatorLanguageCode();

/// What stands behind the functions above.
class VEX_EXPORT StringTranslator {
public:
    /// An English text and its translation. The translator owns it until the next Initialize or, when the translation
    /// is empty, until a catalog brings one.
    using Entry = std::pair<std::string, std::string>;

    /// Also empties the error catalogs, which point at the entries.
    static void Initialize(const std::string& language, bool useShiftJis);

    /// Loads the translation catalog alone. It does nothing before Initialize.
    static void AddCatalog(const std::string& name);

    /// Null when no catalog translates the text.
    static const Entry* FindTranslation(const std::string& text);

    /// An entry without a translation, for the error catalogs to point at. Null before Initialize.
    static const Entry* AddUntranslatedMessage(const std::string& text);

    static std::string Translate(const std::string& text);
    static std::string GetLanguageCode();

    /// Whether any Initialize so far asked for Shift-JIS. It is there for front ends; the library does not read it.
    static bool m_usingShiftJis;
};
