#include "core/Errors.h"
#include "core/ErrorCatalogs.h"
#include "tests/core/Catalogs.h"

namespace vex::test {
namespace {

constexpr char kErrorCatalog[] = R"(<errors>
  <device class="Fan" name="Blower">
    <test name="Spin">
      <error message="unknown" code="1"/>
      <error message="stalled" repair="replace" code="100"/>
      <error message="stalled" code="2"/>
      <error message="noisy" repair="blank"/>
    </test>
    <test name="Spin"><error message="hot" code="3"/></test>
    <test name="frontEnd"><error message="stalled" code="200"/></test>
  </device>
  <device class="Disk"><test name="Read"/></device>
  <device class="frontEnd"><test name="frontEnd"><error message="stalled" code="300"/></test></device>
  <message name="stalled">Fan stalled</message>
  <message name="noisy">Fan noisy</message>
  <message name="hot">Too hot</message>
  <repair name="replace">Replace the fan</repair>
  <repair name="blank"/>
</errors>)";

void loadErrorCatalog(const std::string& name, const char* text)
{
    theMachine().writeFile(name + ".err.xml", text);
    TranslatorAddCatalog(name);
}

// "message|code|repair" of the error after the cross-reference.
std::string crossReferenced(const char* message, const char* device, const char* test)
{
    VexError error(message, "", "");
    error.CrossReference(device, test);
    const XmlObject element = error.MakeXmlObject();
    return error.GetCaption() + '|' + element.GetAttributeValue("errorCode") + '|' +
           element.GetXpathValue("repairAction");
}

TEST(Errors, RenderOnlyWhatTheyHold)
{
    static_assert(!std::is_base_of_v<std::exception, VexError>);
    EXPECT_EQ(VexWarning("Hot", "").GetXml(), "<warning caption=\"Hot\"/>\n");
    EXPECT_EQ(VexWarning("Hot", "90 > 85").GetXml(), "<warning caption=\"Hot\">90 &gt; 85</warning>\n");
    EXPECT_THAT(FrontendError("Hot", "").GetXml(),
                testing::MatchesRegex("<error caption=\"Hot\" time=\".{24}\" errorCode=\"000000\"/>\n"));
    EXPECT_EQ(FrontendError("Hot", "").GetTagName(), "error");
}

TEST(Errors, CarryTheLocalTimeOfTheirRendering)
{
    const ScopedVariable zone("TZ", "EAST-3");
    const VexError error("Hot", "", "");

    // The simulated calendar starts on Tuesday, 14 November 2023, at 22:13:20 in Greenwich.
    theMachine().sleepFor(std::chrono::days(16));
    EXPECT_EQ(error.MakeXmlObject().GetAttributeValue("time"), "Fri Dec  1 01:13:20 2023");
}

TEST(Errors, ReachTheUserTranslatedWhicheverCatalogCameFirst)
{
    theMachine().writeFile("errors.err.xml", kErrorCatalog);
    writeTranslations("texts.fr.xml", {{"Fan stalled", "L'helice est bloquee"}, {"Replace the fan", "Changez-la"}});

    for (const auto& [earlier, later] : {std::pair("errors", "texts"), std::pair("texts", "errors")}) {
        TranslatorInitialize("fr", false);
        TranslatorAddCatalog(earlier);
        TranslatorAddCatalog(later);
        EXPECT_EQ(ErrorCrossReference::FindErrorMessage("stalled"), StringTranslator::FindTranslation("Fan stalled"));
        EXPECT_EQ(ErrorCrossReference::FindErrorRepair("replace")->second, "Changez-la");

        try {
            throw VexError("Fan stalled", "Fan 2", "42");
        } catch (VexWarning& caught) {
            dynamic_cast<VexError&>(caught).CrossReference("Fan", "Spin");
            EXPECT_EQ(caught.GetCaption(), "L'helice est bloquee");
            EXPECT_THAT(caught.GetXml(), testing::MatchesRegex(
                                             "<error caption=\"L`helice est bloquee\" time=\".{24}\" errorCode=\"100\" "
                                             "Seed=\"42\">Fan 2 *<repairAction>Changez-la</repairAction>\n</error>\n"));
        }
    }

    const VexWarning warning("Replace the fan", "Fan stalled");
    EXPECT_EQ(warning.GetCaption(), "Replace the fan");
    EXPECT_EQ(warning.GetXml(), "<warning caption=\"Changez-la\">Fan stalled</warning>\n");
}

TEST(ErrorCatalogs, FindAnErrorByDeviceTestAndMessage)
{
    TranslatorInitialize("en", false);
    loadErrorCatalog("a", kErrorCatalog);

    const struct {
        const char* message;
        const char* device;
        const char* test;
        const char* result;
    } cases[] = {
        {"Fan stalled", "Fan", "Spin", "Fan stalled|100|Replace the fan"},
        {"Fan stalled", "Fan", "spin", "Fan stalled|200|"},
        {"Fan stalled", "Blower", "Spin", "Fan stalled|300|"},
        {"Fan stalled", "Disk", "Spin", "Fan stalled|000000|"},
        {"Fan noisy", "Fan", "Spin", "Fan noisy|000000|"},
        {"Too hot", "Fan", "Spin", "Too hot|000000|"},
        {"", "Fan", "Spin", "|000000|"},
    };
    for (const auto& [message, device, test, result] : cases)
        EXPECT_EQ(crossReferenced(message, device, test), result) << device << ' ' << test;
}

TEST(ErrorCatalogs, KeepTheFirstOfEachNameAndLendItToLaterCatalogs)
{
    TranslatorInitialize("en", false);
    loadErrorCatalog("a", kErrorCatalog);
    loadErrorCatalog("b", R"(<e>
        <message name="hot">Far too hot</message>
        <device class="Disk"><test name="Write"><error message="hot" code="400"/></test></device>
        <device class="Cpu"><test name="Burn"><error message="hot" repair="replace" code="500"/></test></device>
    </e>)");

    EXPECT_EQ(crossReferenced("Too hot", "Disk", "Write"), "Too hot|000000|");
    EXPECT_EQ(crossReferenced("Too hot", "Cpu", "Burn"), "Too hot|500|Replace the fan");
}

TEST(ErrorCatalogs, StayUsableAfterAnEmptyOrMalformedFile)
{
    TranslatorInitialize("en", false);
    loadErrorCatalog("a", kErrorCatalog);
    loadErrorCatalog("empty", "");
    EXPECT_THROW(loadErrorCatalog("bad", "<e><device class='Cpu'/><device x=></e>"), std::runtime_error);
    theMachine().writeFile("behindBadTexts.en.xml", "<c x=>");
    EXPECT_THROW(loadErrorCatalog("behindBadTexts", "<e><device class='Cpu'/></e>"), std::runtime_error);

    EXPECT_EQ(ErrorCrossReference::FindDevice("Cpu"), nullptr);
    EXPECT_EQ(crossReferenced("Fan stalled", "Fan", "Spin"), "Fan stalled|100|Replace the fan");
}

TEST(ErrorCatalogs, GoWithTheTranslatorsEntries)
{
    TranslatorInitialize("en", false);
    loadErrorCatalog("a", kErrorCatalog);
    StringTranslator::Initialize("de", false);

    EXPECT_EQ(crossReferenced("Fan stalled", "Fan", "Spin"), "Fan stalled|000000|");
    EXPECT_EQ(ErrorCrossReference::FindErrorMessage("stalled"), nullptr);
    EXPECT_EQ(ErrorCrossReference::FindErrorRepair("replace"), nullptr);
}

TEST(ErrorCatalogs, TakeNothingUntilTheyAreInitialised)
{
    RUN_IN_OWN_PROCESS();
    StringTranslator::Initialize("en", false);
    loadErrorCatalog("a", kErrorCatalog);

    EXPECT_EQ(crossReferenced("Fan stalled", "Fan", "Spin"), "Fan stalled|000000|");
    EXPECT_EQ(ErrorCrossReference::AddErrorMessage("hot", "Too hot"), nullptr);
    EXPECT_EQ(ErrorCrossReference::AddDevice(xmlerr::Device("Fan")), nullptr);
}

} // namespace
} // namespace vex::test
