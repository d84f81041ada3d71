// The input is an error catalog and a translation catalog, with a zero byte between them.
#include "core/ErrorCatalogs.h"
#include "core/Errors.h"
#include "core/MessageFormatter.h"
#include "core/internal/TranslatedFormat.h"
#include "tests/fuzz/Fuzzing.h"

#include <sstream>

using namespace vex::test;

namespace {

void load(const char* name)
{
    try {
        TranslatorAddCatalog(name);
    } catch (const std::runtime_error& error) {
        // A malformed catalog is an expected outcome, and loading goes on with the next one.
        require(std::string_view(error.what()).starts_with("XML Parsing Error"), "only the parser throws");
    }
}

std::string crossReferenceAfter(const char* earlier, const char* later)
{
    TranslatorInitialize("de", false);
    load(earlier);
    load(later);

    VexError error("M", "", "");
    error.CrossReference("D", "T");
    XmlObject element = error.MakeXmlObject();
    // The time would make two otherwise equal errors differ.
    element.DeleteAttribute("time");
    return element.GetXmlString();
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(data, data + size));
    std::string errors, texts;
    // The inner call reads up to the first zero byte and the outer one up to the second. Without a
    // zero byte the translation catalog is empty, and anything after a second one is ignored.
    std::getline(std::getline(input, errors, '\0'), texts, '\0');
    fuzzMachine().writeFile("errors.err.xml", errors);
    fuzzMachine().writeFile("texts.de.xml", texts);

    require(crossReferenceAfter("errors", "texts") == crossReferenceAfter("texts", "errors"),
            "the order of the catalogs does not matter");
    // The catalog may translate the format into anything, but the number must still appear in the
    // result.
    require(vex::formatTranslated("%d %s", 42, "fans").find("42") != std::string::npos, "a format keeps its values");

    const std::string argument = "fans";
    // The translation of {0} comes from the input as well, so the formatter meets arbitrary
    // patterns. Its result is not checked.
    MessageFormatter(Translate("{0}")).FormatMessage(&argument, 1);
    return 0;
}
