// A module such as a front end loads. It brings the library into the process, and takes it along when it goes.
#include "tests/host/Heap.h"
#include "tests/host/Reports.h"

extern "C" [[gnu::visibility("default")]] void useTheLibrary()
{
    // The facade, the type catalogue and the data repository that holds them are for other modules too, and so stay
    // until the process ends.
    vex::test::excuseLeaksOf(getFacade);

    TranslatorInitialize("de", false);
    TranslatorAddCatalog("module");
    vex::test::callEveryReport();
}
