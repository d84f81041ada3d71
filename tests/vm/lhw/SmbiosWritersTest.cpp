#include "vm/lhw/SmbiosWriters.h"

#include "tests/vm/lhw/SmbiosDecoding.h"
#include "vm/lhw/SmbiosVocabulary.h"

using namespace testing;
using namespace vex::test;

namespace {

TEST(SmbiosWriters, WriteEveryFormOfProperty)
{
    std::string list[] = {"", "one"};
    char buffer[] = "a\1b";
    XmlObject parent("<p/>");
    SetPropInfo(parent, "full", "C", "About", " A ", 0);
    SetPropInfo(parent, "raw", "C", std::string(" \t\r\n"), "0");
    SetPropInfo(parent, "blank", "C", static_cast<unsigned char>(255), "  ");
    SetPropInfo(parent, "negative", "C", -2);
    SetPropInfo(parent, "cut", "C", buffer);
    SetPropFromStringList(parent, "gap", "C", list, 2, 0);
    SetPropFromBitStringList(parent, "row", "C", list, 2, 1);
    SetPropFromStringList(parent, "beyond", "C", list, 2, 2);
    SetPropInfoHexStr(parent, "word", "C", static_cast<unsigned short>(0x1A));
    SetPropInfoHexStr(parent, "dword", "C", 0xBCu);
    SetPropInfoHexStr(parent, "qword", "C", 0x23456789ABCDEF0ull);

    EXPECT_EQ(parent.GetXmlString(), R"(<p>
  <property name="full" caption="C" value=" A " description="About" raw="0"/>
  <property name="raw" caption="C" value="Not available" raw="0"/>
  <property name="blank" caption="C" value="255" raw="Not available"/>
  <property name="negative" caption="C" value="18446744073709551614" raw="Not available"/>
  <property name="cut" caption="C" value="a" raw="Not available"/>
  <property name="gap" caption="C" value="Not available" raw="0"/>
  <property name="row" caption="C" value="one" raw="1"/>
  <property name="beyond" caption="C" value="Undetermined" raw="2"/>
  <property name="word" caption="C" value="001Ah" raw="Not available"/>
  <property name="dword" caption="C" value="000000BCh" raw="Not available"/>
  <property name="qword" caption="C" value="023456789ABCDEF0h" raw="Not available"/>
</p>
)");
}

TEST(SmbiosWriters, WriteTheHeaderWithTheTypeThatTheyAreGiven)
{
    unsigned char structure[] = {99, 4, 0xBC, 0x0A};
    XmlObject element;
    PrintTableHeaderInfo(element, structure, "Cache Information", "cacheInfo", 7);
    EXPECT_EQ(element.GetXmlString(), R"(<structure refnum="0ABC" name="cacheInfo0ABC" type="7")"
                                      R"( caption="Cache Information - Type 7" handle="0ABCh"/>)"
                                      "\n");
}

TEST(SmbiosWriters, ReadUnalignedLittleEndianFields)
{
    unsigned char bytes[] = {0, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88};
    EXPECT_EQ(WordAtPos(bytes, 7), 0x8887);
    EXPECT_EQ(DWordAtPos(bytes, 5), 0x88878685);
    EXPECT_EQ(QWordAtPos(bytes, 1), 0x8887868584838281);
}

TEST(SmbiosWriters, TakeAStringAsValidByItsFirstCharacter)
{
    EXPECT_THAT(std::vector({"0", "z9", "A "}), Each(Truly(IsValidString)));
    EXPECT_THAT(std::vector({"", " 1", "-A", "\xE4"}), Each(Not(Truly(IsValidString))));
}

TEST(SmbiosVocabulary, HasTextsThatDifferFromTheirNames)
{
    EXPECT_STREQ(smbdef::pciSummary, "pciSummary");
    EXPECT_STREQ(smbdef::FactPCIregnum, "Factory PCI Register#");
    EXPECT_STREQ(smbdef::iSCSImacDev, "macDev");
}

} // namespace
