#include "core/TypeList.h"
#include "tests/machine/TestBed.h"

#include <cstring>

namespace vex::test {
namespace {

constexpr char kCorruption[] = "Error: memory corruption.";
constexpr char kOutOfBounds[] = "Error: Index out of bounds.";

// A list begins with its marker and its capacity.
template <typename T>
unsigned char* rawBytesOf(TTypeList<T>& list)
{
    return reinterpret_cast<unsigned char*>(&list);
}

template <typename T>
unsigned int capacityOf(TTypeList<T>& list)
{
    unsigned int capacity = 0;
    std::memcpy(&capacity, rawBytesOf(list) + 4, sizeof capacity);
    return capacity;
}

std::string thrownBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const char* text) {
        return text;
    }
    return "nothing";
}

TEST(TypeList, GrowsByAQuarterAndKeepsItsOrder)
{
    TTypeList<unsigned int> list;
    EXPECT_EQ(thrownBy([&] { list.List(0); }), kOutOfBounds);
    for (unsigned int i = 0; i < 81; ++i) {
        EXPECT_EQ(capacityOf(list), i <= 64 ? 64u : 80u);
        list.Add(i);
    }

    list.Remove(81);
    list.Remove(80);
    list.Remove(0);
    ASSERT_EQ(list.Count(), 79u);
    for (unsigned int i = 0; i < 79; ++i)
        EXPECT_EQ(list[i], i + 1);
    EXPECT_EQ(thrownBy([&] { list[79]; }), kOutOfBounds);

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(capacityOf(list), 100u);
}

TEST(TypeList, AddsItsOwnElementWhileGrowingAndCanBeMoved)
{
    const std::string text(40, 'x');
    TTypeList<std::string> list;
    list.Add(text);
    while (list.Count() < 65)
        list.Add(list[0]);

    const TTypeList<std::string> taken(std::move(list));
    EXPECT_EQ(taken[0], text);
    EXPECT_EQ(taken[64], text);

    list.Add("again");
    EXPECT_EQ(list.Count(), 1u);
}

TEST(TypeList, ChangesNothingWhileItsMarkerIsWrong)
{
    TTypeList<int> list;
    while (list.Count() < 64)
        list.Add(7);

    rawBytesOf(list)[0] ^= 1;
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(thrownBy([&] { list.List(0); }), kCorruption);
    EXPECT_EQ(thrownBy([&] { list.Add(8); }), kCorruption);
    list.Remove(0);
    list.IncreaseListSize();

    rawBytesOf(list)[0] ^= 1;
    EXPECT_EQ(list.Count(), 64u);
    EXPECT_EQ(capacityOf(list), 64u);
}

TEST(TypeList, DeletesWhatItPointsAtOnlyWhenAsked)
{
    const auto counted = std::make_shared<int>();
    TTypeList<std::shared_ptr<int>*> list;
    list.Add(nullptr);
    list.Add(new std::shared_ptr<int>(counted));
    EXPECT_EQ(counted.use_count(), 2);

    DeleteAllListItems(list);
    EXPECT_EQ(counted.use_count(), 1);
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace
} // namespace vex::test
