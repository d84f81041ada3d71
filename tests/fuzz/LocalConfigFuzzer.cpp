// The input is the text of a configuration file.
#include "tests/fuzz/Fuzzing.h"
#include "vm/osi/private/config/ConfigText.h"

#include <algorithm>

using namespace vex::osi;
using namespace vex::test;

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Names the setting that is changed; the pairs in the loop below each differ from it in just
    // one part.
    constexpr SettingName kChanged{"s", "k"};
    const std::string written = withSetting(text, kChanged, "new");
    const std::string deleted = withoutSetting(text, kChanged);

    // The values are views into written, which must therefore outlive them.
    const std::vector<std::string_view> values = findSetting(written, kChanged);
    // The input may already hold the setting several times, and then each value found must be the
    // new one.
    require(!values.empty() && std::ranges::count(values, "new") == std::ssize(values), "what was written is read");
    require(findSetting(deleted, kChanged).empty(), "what was deleted is gone");
    for (const SettingName other : {SettingName{"s", "j"}, SettingName{"t", "k"}}) {
        // Compares with the original text, so repeated values and their order must survive too.
        require(findSetting(written, other) == findSetting(text, other), "writing keeps the other settings");
        require(findSetting(deleted, other) == findSetting(text, other), "deleting keeps the other settings");
    }
    return 0;
}
