/*
 * Checks arrays that own their elements through pointers, using small integers as contents. One
 * helper fills an array, another reads it back by value, and the tests compare contents, order or
 * capacity after growth, moves between arrays, misuse and destruction.
 */
#include "lib_base/arrays.h"

#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

#include <vector>

using namespace testing;

namespace {

tAutoArray<int> arrayOf(std::initializer_list<int> values)
{
    tAutoArray<int> array;
    for (const int value : values)
        array.Emplace(value);
    return array;
}

std::vector<int> valuesOf(const tArray<int>& array)
{
    std::vector<int> values;
    for (const int* value : array)
        values.push_back(*value);
    return values;
}

} // namespace

TEST(Array, GrowsByTheCommonRule)
{
    tArray<int> array;
    std::vector<int> capacities;
    while (array.Count() < 200) {
        const bool full = array.Count() == array.Capacity();
        array.Add(nullptr);
        if (full)
            capacities.push_back(array.Capacity());
    }
    // An array that is full at 0 gets room for 2. Steps are 2 up to 10, then 16 up to 74, then a
    // quarter rounded down: 74 + 18 = 92, 92 + 23 = 115.
    EXPECT_THAT(capacities, ElementsAre(2, 4, 6, 8, 10, 26, 42, 58, 74, 92, 115, 143, 178, 222));
    // At 131072 the step is still a quarter; one more and it drops to a tenth, 131073 / 10 =
    // 13107.
    EXPECT_EQ(grownCapacity(131072), 131072 + 32768);
    EXPECT_EQ(grownCapacity(131073), 131073 + 13107);
}

TEST(Array, ElementsComeAndGoInTheMiddle)
{
    tAutoArray<int> array = arrayOf({1, 2, 3, 4});
    tAutoArray<int> other = arrayOf({5, 6, 7});
    // The removal runs before the insertion, so index 3 is then the end of 2, 3, 4. The splice
    // moves 6 and 7, what `other` holds from index 1 on, to index 1.
    array.Insert(3, array.Remove(0));
    array.Splice(1, other, 1);
    EXPECT_THAT(valuesOf(array), ElementsAre(2, 6, 7, 3, 4, 1));
    EXPECT_THAT(valuesOf(other), ElementsAre(5));
    array.Delete(2, 3);
    EXPECT_THAT(valuesOf(array), ElementsAre(2, 6, 1));
}

TEST(Array, MisuseIsAnAssertionThatChangesNothing)
{
    tAutoArray<int> array = arrayOf({1, 2});
    EXPECT_EQ(assertionOf([&] { array[2]; }), "");
    // With two elements, index 2 would append; index 3 would leave a gap.
    EXPECT_EQ(assertionOf([&] { array.Insert(3, std::make_unique<int>()); }), "");
    EXPECT_EQ(assertionOf([&] { array.Delete(1, 2); }), "");
    EXPECT_EQ(assertionOf([&] { array.SetCapacity(1); }), "");
    EXPECT_THAT(valuesOf(array), ElementsAre(1, 2));
}

TEST(AutoArray, TakesEachElementOutBeforeDeletingItLastFirst)
{
    struct Witness {
        ~Witness() { counts.push_back({id, array.Count()}); }
        int id;
        const tArray<Witness>& array;
        std::vector<std::pair<int, int>>& counts;
    };
    std::vector<std::pair<int, int>> counts;
    tAutoArray<Witness> array;
    array.Emplace(1, array, counts);
    array.Add(nullptr);
    array.Emplace(3, array, counts);
    array.Clear();
    // Taking out 3 leaves a count of 2, the null slot goes without a witness, and taking out 1
    // leaves 0.
    EXPECT_THAT(counts, ElementsAre(Pair(3, 2), Pair(1, 0)));
    EXPECT_EQ(array.Capacity(), 0);
}

// The sanitizer would stop at the misuse that this test commits on purpose.
#ifndef __SANITIZE_ADDRESS__
TEST(AutoArray, ASecondDestructionOnlyWarns)
{
    using Array = tAutoArray<int>;
    alignas(Array) std::byte room[sizeof(Array)];
    Array* volatile array = new (room) Array(arrayOf({1}));
    array->Array::~Array();
    EXPECT_EQ(outputOf([&] { array->Array::~Array(); }),
              "\n[WARN ][SERVER] Double delete on tAutoArray - Ignored\n");
}
#endif
