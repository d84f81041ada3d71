#include "core/DataRepository.h"
#include "core/RunEnvironment.h"
#include "tests/machine/TestBed.h"

namespace vex::test {
namespace {

void writeConfig(const std::string& children)
{
    theMachine().writeFile("diagconfig.xml", "<config>" + children + "</config>");
}

// Whether the run is survey-only with neither variable, with TALOS, with ZQDIAGS_CD and with both.
std::string surveyOnlyByVariables()
{
    std::string answers;
    for (const char* cd : {static_cast<const char*>(nullptr), "1"}) {
        for (const char* talos : {static_cast<const char*>(nullptr), "1"}) {
            const ScopedVariable cdVariable("ZQDIAGS_CD", cd);
            const ScopedVariable talosVariable("TALOS", talos);
            answers += hwxIsSurveyOnly() ? 'y' : 'n';
        }
    }
    return answers;
}

TEST(DataRepository, KeepsTheLastObjectOfEachName)
{
    int a = 0;
    int b = 0;
    DataRepository repository;
    repository.addEntry("fan", &a);
    repository.addEntry("fan", &b);
    repository.removeEntry("Fan");
    EXPECT_EQ(repository.lookupEntry("fan"), &b);
    EXPECT_EQ(repository.lookupEntry("Fan"), nullptr);

    repository.removeEntry("fan");
    EXPECT_EQ(repository.lookupEntry("fan"), nullptr);
}

TEST(DataRepository, ComesFromTheProviderWhileThereIsOne)
{
    static DataRepository shared;
    getDataRepository()->addEntry("kept", &shared);

    setDataRepositoryProvider([] { return &shared; });
    EXPECT_EQ(getDataRepository(), &shared);
    setDataRepositoryProvider([]() -> DataRepository* { return nullptr; });
    EXPECT_EQ(getDataRepository(), nullptr);
    setDataRepositoryProvider([]() -> DataRepository* { throw std::runtime_error("none"); });
    EXPECT_THROW(getDataRepository(), std::runtime_error);

    setDataRepositoryProvider(nullptr);
    EXPECT_EQ(getDataRepository()->lookupEntry("kept"), &shared);
}

TEST(RunEnvironment, CountsAnEmptyVariableAsSet)
{
    const ScopedVariable noCd("ZQDIAGS_CD", nullptr);
    const ScopedVariable noTalos("TALOS", nullptr);
    const auto answers = [] { return std::tuple(hwxIsOnline(), hwxIsDiagsCD(), hwxIsTalos(), hwxIsWinPE()); };
    EXPECT_EQ(answers(), std::tuple(true, false, false, false));
    {
        const ScopedVariable cd("ZQDIAGS_CD", "");
        EXPECT_EQ(answers(), std::tuple(false, true, false, false));
    }
    const ScopedVariable talos("TALOS", "");
    EXPECT_EQ(answers(), std::tuple(false, false, true, false));
}

TEST(RunEnvironment, HasDefaultsWithoutAFileAndNeverLooksAgain)
{
    RUN_IN_OWN_PROCESS();
    EXPECT_FALSE(hwxIsFactory());

    writeConfig("<factory/><pellam/><vm healthDriver='0'/><mode surveyOnly='1' envior='factory'/>");
    EXPECT_FALSE(hwxIsFactory());
    EXPECT_FALSE(hwxIsPellam());
    EXPECT_TRUE(hwxUseHealthDriver());
    EXPECT_EQ(surveyOnlyByVariables(), "nnnn");
}

TEST(RunEnvironment, PutsTheFactoryBeforeEveryOtherMode)
{
    RUN_IN_OWN_PROCESS();
    writeConfig("<factory/><pellam/><vm healthDriver='0'/><mode surveyOnly='1' envior='factory'/>");
    EXPECT_TRUE(hwxIsFactory());
    EXPECT_TRUE(hwxIsPellam());
    EXPECT_FALSE(hwxUseHealthDriver());
    EXPECT_EQ(surveyOnlyByVariables(), "yyyy");
    EXPECT_TRUE(hwxIsOnline());
}

TEST(RunEnvironment, AnswersFromAMalformedFileAndReadsItAgain)
{
    RUN_IN_OWN_PROCESS();
    const std::string fault = "<broken x=>";
    const std::pair<const char*, const char*> cases[] = {
        {"<mode surveyOnly='1' envior='online'/>", "ynnn"},  {"<mode surveyOnly='1' envior='talos'/>", "nynn"},
        {"<mode surveyOnly='1' envior='diagscd'/>", "nnyy"}, {"<mode surveyOnly='1' envior='Online'/>", "nnnn"},
        {"<mode surveyOnly='01' envior='online'/>", "nnnn"},
    };
    for (const auto& [mode, answers] : cases) {
        writeConfig(mode + fault);
        EXPECT_EQ(surveyOnlyByVariables(), answers) << mode;
    }

    writeConfig("<factory/><vm healthDriver='00'/>" + fault);
    EXPECT_THAT(debugOutputOf([] { EXPECT_TRUE(hwxIsFactory()); }), testing::HasSubstr("XML Parsing Error"));
    EXPECT_TRUE(hwxUseHealthDriver());

    theMachine().writeFile("diagconfig.xml", "");
    EXPECT_FALSE(hwxIsFactory());
}

} // namespace
} // namespace vex::test
