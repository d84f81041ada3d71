/*
 * Converts text between Shift-JIS, JIS, UTF-8 and single code points and checks the borders of
 * each range. Whole strings go through a mapping table, which is also walked row by row, while JIS
 * codes and UTF-8 sequences are computed.
 */
#include "core/CharacterSets.h"
#include "core/Translation.h"
#include "tests/core/Catalogs.h"

namespace vex::test {
namespace {

TEST(ShiftJis, ConvertsToUtf8)
{
    // A lone 0x5C is the yen sign and 0x7E the overline, so a real backslash needs the pair 0x81
    // 0x5F. A pair missing from the table becomes the character of its own number, as 0x87 0x40
    // becomes U+8740, and a lead byte at the end is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Az\t", "Az\t"},
        {"\x94\x4E!", "\u5E74!"},
        {"\\~\x81\x5F", "\u00A5\u203E\\"},
        {"\x81\x40\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA", "\u3000\u301C\u2016\u2212\u00A2\u00A3\u00AC"},
        {"\x88\x9F\xEA\xA4", "\u4E9C\u7199"},
        {"\xA1x\xDFy\x7Fz", "\uFF61x\uFF9Fy\x7Fz"},
        {"\x87\x40\x80\x41\xA0\x41\xFF\xFF", "\u8740\u8041\uA041\uFFFF"},
        {"a\x94", "a"},
    };
    for (const auto& [shiftJis, utf8] : cases)
        EXPECT_EQ(UTF8(shiftJis), utf8);

    writeTranslations("a.ja.xml", {{"Year", "\x94\x4E"}});
    TranslatorInitialize("ja", true);
    TranslatorAddCatalog("a");
    EXPECT_EQ(SHIFT_JIS_TRANSLATE("Year"), "\u5E74");
}

TEST(ShiftJis, FindsEveryRowOfItsTable)
{
    int rows = 0;
    for (const ShiftJisMapping* row = SJIS_UUCODE; row->shiftJis != 0; ++row, ++rows)
        ASSERT_EQ(shiftfjis_to_unicode32_lookup(row->shiftJis), row->unicode) << row->shiftJis;
    // These are the printable single bytes, the half-width katakana from 0xA1 to 0xDF, and the
    // characters of JIS X 0208.
    EXPECT_EQ(rows, 95 + 63 + 6879);
}

TEST(ShiftJis, ConvertsToRowsAndCellsOfJis)
{
    // The pairs sit on the gaps of Shift-JIS. The second byte leaves out 0x7F, so 0x7E and 0x80
    // are neighbours, 0x9F begins the next row, and the first byte jumps from 0x9F to 0xE0.
    const std::pair<int, int> cases[] = {
        {0x8140, 0x2121}, {0x817E, 0x215F}, {0x8180, 0x2160}, {0x819E, 0x217E},
        {0x889F, 0x3021}, {0x9FFC, 0x5E7E}, {0xE040, 0x5F21},
    };
    for (const auto& [shiftJis, jis] : cases) {
        int first = shiftJis >> 8;
        int second = shiftJis & 0xFF;
        shiftjis_to_jis(&first, &second);
        EXPECT_EQ(first << 8 | second, jis);
    }
}

TEST(Utf8, CodesTheEndsOfEveryLength)
{
    const std::pair<wchar_t, const char*> cases[] = {
        {0, "00"},
        {0x7F, "7f"},
        {0x80, "c280"},
        {0x7FF, "dfbf"},
        {0x800, "e0a080"},
        {0xFFFF, "efbfbf"},
        {0x10000, "f0908080"},
        {0x1FFFFF, "f7bfbfbf"},
        {0x200000, "f888808080"},
        {0x3FFFFFF, "fbbfbfbfbf"},
        {0x4000000, "fc8480808080"},
        {0x7FFFFFFF, "fdbfbfbfbfbf"},
    };
    for (const auto& [character, digits] : cases) {
        std::string bytes = bytesOf(digits);
        char written[6];
        EXPECT_EQ(std::string(written, utfwctomb(written, character)), bytes);

        wchar_t read = -1;
        // One byte too few is an error, and one too many must not change the length that is
        // returned.
        EXPECT_EQ(utfmbtowc(&read, bytes.data(), bytes.size() - 1), -1) << digits;
        EXPECT_EQ(utfmbtowc(&read, bytes.data(), bytes.size() + 1), std::ssize(bytes)) << digits;
        EXPECT_EQ(read, character);
    }
}

TEST(Utf8, RefusesWhatIsNoCharacter)
{
    wchar_t read = L'?';
    // The first two are longer than needed for 0 and 0x7FF. The others begin with a continuation
    // byte, lack one in second or third place, or begin with 0xFE, which starts no sequence.
    for (const char* digits : {"c080", "e09fbf", "80bfbfbfbfbf", "c241", "e0a0c0", "fe8080808080"}) {
        std::string bytes = bytesOf(digits);
        EXPECT_EQ(utfmbtowc(&read, bytes.data(), bytes.size()), -1) << digits;
    }
    EXPECT_EQ(read, L'?');
    EXPECT_EQ(utfmbtowc(&read, nullptr, 1), 0);

    char written[6];
    EXPECT_EQ(utfwctomb(written, -1), -1);
    EXPECT_EQ(utfwctomb(nullptr, L'a'), 0);

    // Zero gives an empty string here, though utfwctomb writes a byte for it. The upper limit is
    // lower as well: 0x10FFFF instead of 0x7FFFFFFF.
    EXPECT_EQ(UTF32toUTF8(0), "");
    EXPECT_EQ(UTF32toUTF8(0x10FFFF), bytesOf("f48fbfbf"));
    EXPECT_EQ(UTF32toUTF8(0x110000), "BAD UTF-32 data! Outside of UCS-4 scope.\n");
}

} // namespace
} // namespace vex::test
