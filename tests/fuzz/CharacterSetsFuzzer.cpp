// The input is a text in Shift-JIS and one in UTF-8. Each lies in a block of exactly its size.
#include "core/CharacterSets.h"
#include "tests/fuzz/Fuzzing.h"

#include <algorithm>
#include <vector>

using namespace vex::test;

namespace {

// Answers how many bytes at the front are well-formed.
std::size_t readUtf8(std::vector<char> bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        wchar_t character = 0;
        const int length = utfmbtowc(&character, &bytes[at], bytes.size() - at);
        if (length < 0)
            break;
        char written[6];
        require(utfwctomb(written, character) == length && std::equal(written, written + length, &bytes[at]),
                "a character is written as it was read");
        at += length;
    }
    return at;
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readUtf8({data, data + size});

    const std::uint8_t* end = std::find(data, data + size, 0);
    std::vector<char> text(end - data + 1);
    std::copy(data, end, text.begin());
    const std::string converted = SHIFT_JIS_TRANSLATE_XXX(text.data());
    require(readUtf8({converted.begin(), converted.end()}) == converted.size(), "the conversion is well-formed");
    return 0;
}
