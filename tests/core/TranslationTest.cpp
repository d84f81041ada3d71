#include "core/Translation.h"
#include "core/MessageFormatter.h"
#include "tests/core/Catalogs.h"

namespace vex::test {
namespace {

TEST(Translation, LeavesEverythingAloneUntilItIsInitialised)
{
    RUN_IN_OWN_PROCESS();
    writeTranslations("a..xml", {{"Fan's speed", "Drehzahl"}});
    theMachine().writeFile("a.err.xml", "<malformed");
    TranslatorAddCatalog("a");

    EXPECT_EQ(Translate("Fan's speed"), "Fan's speed");
    EXPECT_EQ(GetTranslatorLanguageCode(), "");
    EXPECT_EQ(StringTranslator::AddUntranslatedMessage("Fan"), nullptr);
    EXPECT_FALSE(StringTranslator::m_usingShiftJis);
}

TEST(Translation, TakesTheFirstTranslationOfExactlyThatText)
{
    writeTranslations("a.fr.xml", {{"Fan", "Ventilateur"}, {"Slot", ""}, {"", "Rien"}, {"Unit", "L'unite d'air"}});
    writeTranslations("b.fr.xml", {{"Fan", "Fanatique"}, {"Board", "Carte"}});
    writeTranslations("b.de.xml", {{"Slot", "Steckplatz"}});
    TranslatorInitialize("fr", false);
    TranslatorAddCatalog("a");
    TranslatorAddCatalog("b");

    EXPECT_EQ(Translate("Fan"), "Ventilateur");
    EXPECT_EQ(Translate("Board"), "Carte");
    for (const char* untranslated : {"fan", "Fan ", "Slot", ""})
        EXPECT_EQ(Translate(untranslated), untranslated);
    EXPECT_EQ(Translate("Unit"), "L`unite d`air");
    EXPECT_EQ(Translate("''Tis'"), "``Tis`");
}

TEST(Translation, StartsAfreshWithAnotherLanguageButRemembersShiftJis)
{
    writeTranslations("a.ja.xml", {{"Year", "\x94\x4E"}});
    TranslatorInitialize("ja", true);
    TranslatorAddCatalog("a");
    EXPECT_EQ(Translate("Year"), "\x94\x4E");

    TranslatorInitialize("de", false);
    EXPECT_EQ(Translate("Year"), "Year");
    EXPECT_EQ(GetTranslatorLanguageCode(), "de");
    EXPECT_TRUE(StringTranslator::m_usingShiftJis);
}

TEST(Translation, KeepsWhatIsLoadedWhenACatalogIsMissingEmptyOrMalformed)
{
    writeTranslations("good.de.xml", {{"Fan", "Luefter"}});
    theMachine().writeFile("empty.de.xml", "");
    theMachine().writeFile("bad.de.xml", "<c><e><key>Slot</key><value>Steckplatz</value></e><e x=></c>");
    TranslatorInitialize("de", false);
    TranslatorAddCatalog("good");

    TranslatorAddCatalog("missing");
    TranslatorAddCatalog("empty");
    EXPECT_THROW(TranslatorAddCatalog("bad"), std::runtime_error);
    EXPECT_EQ(Translate("Fan"), "Luefter");
    EXPECT_EQ(Translate("Slot"), "Slot");
}

TEST(MessageFormatter, FillsPlaceholdersAndCopiesWhatIsNone)
{
    const std::string arguments[] = {"A", "{0}"};
    const std::pair<const char*, const char*> cases[] = {
        {"{1} of {0}{0}", "{0} of AA"},
        {"{ 0\t}", "A"},
        {"{2}{-1}{}{x}{0x}", "{2}{-1}{}{x}{0x}"},
        {"{0x1}{0x0}", "{0x1}{0x0}"}, // decimal only
        {"{4294967296}{99999999999999999999}{-99999999999999999999}",
         "{4294967296}{99999999999999999999}{-99999999999999999999}"},
        {R"(\{0}\\{0}\)", R"({0}\A)"},
        {"{{0}}", "{A}"},
        {"a{0 b{", "a0 b"},
        {"", ""},
    };
    for (const auto& [format, message] : cases)
        EXPECT_EQ(MessageFormatter(format).FormatMessage(arguments, 2), message) << format;

    EXPECT_EQ(debugOutputOf([] { MessageFormatter("{x}{0}").FormatMessage(nullptr, 0); }),
              "parselong invalid argument x\n");
}

} // namespace
} // namespace vex::test
