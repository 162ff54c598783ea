/*
 * Checks the collection helpers on vectors, arrays, lists, maps and deques: tests, searches,
 * extremes, folds, sums, transforms and resizing. Besides the results, many cases fix how a helper
 * gets there: the visiting order, where it stops, how often it calls back and what it answers for
 * an empty collection. Lambdas that record or count their calls make this visible. The fixture
 * captures console output, because extremes of an empty collection report an error there and then
 * return a default.
 */
#include "foundation/core/Extensions.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::FoundationServices;

/// Extremes of empty collections log through the base provider's console logger, captured here.
class ExtensionsTest : public testing::Test {
protected:
    // Declared before the services, so the capture is built first and destroyed last, and covers
    // their whole lifetime.
    eng::ConsoleCapture console;
    test_support::ScopedFoundationServices m_services { nullptr };
};

const auto kAboveOne = [](int value) { return value > 1; };

TEST_F(ExtensionsTest, TestsOverAllElementsAndTheirEmptyAnswers)
{
    const std::vector<int> empty;
    EXPECT_TRUE(Extensions::Every(empty, kAboveOne));
    EXPECT_FALSE(Extensions::Some(empty, kAboveOne));
    // With no elements Every holds, and None as its opposite is therefore false, even though no
    // element passes the test.
    EXPECT_FALSE(Extensions::None(empty, kAboveOne));
    EXPECT_EQ(Extensions::Tally(empty, kAboveOne), 0);

    // None is "not every": true as soon as one element fails.
    EXPECT_TRUE(Extensions::None(std::vector<int> { 1, 2, 3 }, kAboveOne));
    EXPECT_FALSE(Extensions::None(std::vector<int> { 2, 3 }, kAboveOne));
    EXPECT_EQ(Extensions::Tally(std::array<int, 4> { 1, 2, 3, 4 }, kAboveOne), 3);
}

TEST_F(ExtensionsTest, TestsStopAtTheDecidingElementButTallySeesEveryOne)
{
    std::vector<int> seen;
    // Records each value it is asked about, so the length of seen shows where a helper stopped.
    auto watching = [&](int value) {
        seen.push_back(value);
        return value > 1;
    };
    const std::vector<int> list { 1, 2, 3 };
    // The first value, 1, already fails the test and settles the answer. Some has to go on to 2,
    // the first that passes, while Tally needs the full list for its count.
    Extensions::Every(list, watching);
    EXPECT_EQ(seen, (std::vector<int> { 1 }));
    seen.clear();
    Extensions::Some(list, watching);
    EXPECT_EQ(seen, (std::vector<int> { 1, 2 }));
    seen.clear();
    Extensions::Tally(list, watching);
    EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3 }));
}

TEST_F(ExtensionsTest, SearchesCompareFloatsAsTheGameDoes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 4> values { 1.0f, nan, -0.0f, nan };
    // NaN matches NaN here, which the built-in == would deny, and the first of the two is
    // reported.
    EXPECT_EQ(Extensions::IndexOf(values, nan), 1);
    // Zero matches negative zero at position 2, so comparing the raw bits would not do either.
    EXPECT_EQ(Extensions::IndexOf(values, 0.0f), 2);
    EXPECT_TRUE(Extensions::Contains(values, nan));
    EXPECT_EQ(Extensions::IndexOf(values, 5.0f), -1);
    // The predicate form applies the lambda as it is: 1.0 fails, NaN < 0.5 is false, and -0.0
    // passes at position 2.
    EXPECT_EQ(Extensions::IndexOf(values, [](float v) { return v < 0.5f; }), 2);

    struct Zone {
        int id;
    };
    Zone a { 1 }, b { 2 };
    const std::vector<Zone*> zones { &a, &b };
    // Pointers are compared by address, not by the Zone they point to.
    EXPECT_EQ(Extensions::IndexOf(zones, &b), 1);
    EXPECT_FALSE(Extensions::Contains(zones, static_cast<Zone*>(nullptr)));
    // Without a match, Find on a vector returns the element type's default, here a null pointer.
    // Callers of a vector<int> could not tell that default from a found 0.
    EXPECT_EQ(Extensions::Find(zones, [](const Zone* z) { return z->id == 3; }), nullptr);
    EXPECT_EQ(Extensions::Find(std::vector<int> { 4, 5, 6 }, [](int v) { return v > 4; }), 5);
}

TEST_F(ExtensionsTest, LinkedListSearchesWalkFromEitherEnd)
{
    struct Unit {
        std::string kind;
        int serial;
    };
    std::list<Unit> units { { "a", 1 }, { "b", 2 }, { "a", 3 } };
    auto is_a = [](const Unit& u) { return u.kind == "a"; };
    // On a std::list Find returns an iterator, so a miss is end() and must be checked before it is
    // dereferenced.
    EXPECT_EQ(Extensions::Find(units, is_a)->serial, 1);
    EXPECT_EQ(Extensions::FindFirstNode(units, is_a)->serial, 1);
    // Two units are of kind "a"; the search from the back meets serial 3 before serial 1.
    EXPECT_EQ(Extensions::FindLastNode(units, is_a)->serial, 3);
    EXPECT_EQ(Extensions::Find(units, [](const Unit& u) { return u.kind == "z"; }), units.end());
    EXPECT_EQ(Extensions::FindLastNode(units, [](const Unit& u) { return u.kind == "z"; }), units.end());
    EXPECT_EQ(Extensions::IndexOf(units, [](const Unit& u) { return u.kind == "b"; }), 1);
    EXPECT_EQ(Extensions::IndexOf(std::list<int> { 7, 8, 8 }, 8), 1);
    EXPECT_EQ(Extensions::IndexOf(std::list<int> { 7 }, 9), -1);
}

TEST_F(ExtensionsTest, CountValuesVisitsEveryEntry)
{
    const std::map<std::string, int> owners { { "Herat", 1 }, { "Khost", 2 }, { "Badghis", 1 } };
    // Counts by value and not by key: Herat and Badghis both map to 1.
    EXPECT_EQ(Extensions::CountValues(owners, 1), 2);
    EXPECT_EQ(Extensions::CountValues(owners, 3), 0);
}

TEST_F(ExtensionsTest, ExtremesFollowTheComparisonAndKeepTheEarliestTie)
{
    const std::vector<int> list { 3, 1, 1, 2 };
    // True means that the candidate replaces the best so far. The strict < keeps the earlier of
    // two equal elements: in 3, 1, 1, 2 the second 1 does not replace the first.
    auto second_smaller = [](int best, int candidate) { return candidate < best; };
    auto first_greater = [](int a, int b) { return a > b; };

    struct Dot {
        int num_persons;
        int id;
    };
    const std::vector<Dot> dots { { 3, 0 }, { 1, 1 }, { 1, 2 }, { 2, 3 } };
    EXPECT_EQ(
        Extensions::Min(dots, [](const Dot& best, const Dot& c) { return c.num_persons < best.num_persons; }).id, 1);
    // Only the comparison decides which extreme: Max with Min's comparison finds the same element.
    EXPECT_EQ(
        Extensions::Max(dots, [](const Dot& best, const Dot& c) { return c.num_persons < best.num_persons; }).id, 1);

    EXPECT_EQ(Extensions::Min(list, second_smaller), 1);
    // ArgMin passes the best first and the candidate second, so "a > b" replaces 3 by 1 at
    // position 1.
    EXPECT_EQ(Extensions::ArgMin(list, first_greater), 1);
    // ArgMax passes the candidate first. For 2, 5, 5 the call 5 > 2 moves the best to position 1,
    // and 5 > 5 leaves it there. Swapping the arguments would give 0.
    EXPECT_EQ(Extensions::ArgMax(std::vector<int> { 2, 5, 5 }, first_greater), 1);
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(ExtensionsTest, ExtremesOfOneElementNeverCompare)
{
    int calls = 0;
    // Returns true on purpose: a stray comparison would raise the counter and could also move the
    // result.
    auto counting = [&](int, int) {
        ++calls;
        return true;
    };
    EXPECT_EQ(Extensions::ArgMin(std::vector<int> { 9 }, counting), 0);
    EXPECT_EQ(Extensions::ArgMax(std::vector<int> { 9 }, counting), 0);
    EXPECT_EQ(Extensions::Min(std::vector<int> { 9 }, counting), 9);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExtensionsTest, ExtremesOfAnEmptyCollectionLogAndAnswerTheDefault)
{
    const std::vector<int> empty;
    auto less = [](int a, int b) { return b < a; };
    EXPECT_EQ(Extensions::Min(empty, less), 0);
    EXPECT_EQ(
        Extensions::Max(std::array<std::string, 0> {}, [](const std::string&, const std::string&) { return true; }),
        "");
    // Positions answer -1 for an empty collection, since 0 would name a first element that does
    // not exist.
    EXPECT_EQ(Extensions::ArgMin(empty, less), -1);
    EXPECT_EQ(Extensions::ArgMax(empty, less), -1);
    // One line per call, in call order. ArgMin and ArgMax use the same wording as Min and Max, so
    // the log does not tell them apart.
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> { "[0000] Error: Cannot find Min in empty collection.",
            "[0000] Error: Cannot find Max in empty collection.", "[0000] Error: Cannot find Min in empty collection.",
            "[0000] Error: Cannot find Max in empty collection." }));
}

TEST_F(ExtensionsTest, FoldsRunLeftToRight)
{
    const std::vector<std::string> chapters { "Header", "World", "Zones" };
    EXPECT_EQ(Extensions::Reduce(
                  chapters, [](std::string acc, const std::string& name) { return acc + name + ";"; }, std::string()),
        "Header;World;Zones;");

    std::vector<int> positions;
    // A callback with four parameters also receives the position and the collection itself.
    int total = Extensions::Reduce(
        chapters,
        [&](int acc, const std::string& name, int32_t i, const std::vector<std::string>& all) {
            positions.push_back(i);
            // Comparing addresses proves that the callback sees the original collection and not a
            // copy.
            EXPECT_EQ(&all, &chapters);
            return acc + static_cast<int>(name.size());
        },
        0);
    // The name lengths 6 + 5 + 5, for Header, World and Zones.
    EXPECT_EQ(total, 16);
    EXPECT_EQ(positions, (std::vector<int> { 0, 1, 2 }));

    const std::vector<int> empty;
    // The callback throws if it is called, so the test passes only when the seed comes back
    // untouched.
    EXPECT_EQ(Extensions::Reduce(
                  empty, [](int, int) -> int { throw std::logic_error("called"); }, 41),
        41);
    // Multiplying by ten makes the order readable: 1, then 12, then 123. Folding from the right
    // would give 321.
    EXPECT_EQ(Extensions::Reduce(std::vector<int> { 1, 2, 3 }, [](int acc, int v) { return acc * 10 + v; }), 123);

    std::deque<float> ring { 1.0f, 2.0f, 4.0f };
    ring.push_front(0.5f);
    // Without a seed the fold starts from 0 and also calls back for position 0. The sum is 0 + 1 +
    // 4 + 12 = 17; starting from the first element, 0.5, would give 17.5.
    EXPECT_EQ(
        Extensions::Reduce(ring,
            [](float acc, float v, int32_t i, const std::deque<float>&) { return acc + v * static_cast<float>(i); }),
        0.5f * 0.0f + 1.0f * 1.0f + 2.0f * 2.0f + 4.0f * 3.0f);
}

TEST_F(ExtensionsTest, SumsAddInPositionOrderAndIntegersWrap)
{
    // The smallest int32 is written as -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating it would yield a wider type.
    EXPECT_EQ(Extensions::Sum(std::vector<int32_t> { 2147483647, 1 }), -2147483647 - 1);
    // Floats near 1e8 lie 8 apart, so adding 1 rounds back to 1e8. A sum kept in double would give
    // 1.
    EXPECT_EQ(Extensions::Sum(std::array<float, 3> { 1e8f, 1.0f, -1e8f }), 0.0f); // in order: 1 is lost
    EXPECT_EQ(Extensions::Sum(std::vector<float> {}), 0.0f);
}

TEST_F(ExtensionsTest, TransformsMakeNewCollectionsOrChangeInPlace)
{
    const std::vector<int> list { 1, 2, 3 };
    // The element type of the new vector follows from what the callback returns, here strings made
    // from ints.
    EXPECT_EQ(Extensions::Map(list, [](int v) { return std::to_string(v * 2); }),
        (std::vector<std::string> { "2", "4", "6" }));
    EXPECT_EQ(Extensions::MapToArray(std::array<int, 2> { 5, 6 }, [](int v) { return v + 0.5; }),
        (std::vector<double> { 5.5, 6.5 }));

    std::array<int, 3> in_place { 1, 2, 3 };
    // Writes each result back into the same container, so the callback has to return something the
    // element type can hold.
    Extensions::Transform(in_place, [](int v) { return v * v; });
    EXPECT_EQ(in_place, (std::array<int, 3> { 1, 4, 9 }));

    EXPECT_EQ(Extensions::Filter(list, kAboveOne), (std::vector<int> { 2, 3 }));
    // Filter returns a vector even for an array, because the number of kept elements is not known
    // beforehand.
    std::vector<int> nothing = Extensions::Filter(std::array<int, 2> { 0, 1 }, kAboveOne);
    EXPECT_TRUE(nothing.empty());
}

TEST_F(ExtensionsTest, VisitingPassesPositionsWhenAsked)
{
    std::vector<std::string> seen;
    std::vector<std::string> list { "a", "b" };
    // The callback's parameter list decides the form: with a second int32_t it gets the position,
    // without it just the element.
    Extensions::ForEach(list, [&](const std::string& v, int32_t i) { seen.push_back(v + std::to_string(i)); });
    Extensions::ForEach(list, [&](const std::string& v) { seen.push_back(v); });
    Extensions::Visit(list, [&](const std::string& v) { seen.push_back("visit " + v); });
    EXPECT_EQ(seen, (std::vector<std::string> { "a0", "b1", "a", "b", "visit a", "visit b" }));
}

TEST_F(ExtensionsTest, ResizeCutsTheTailOrPadsWithCopies)
{
    std::vector<int> shrink { 1, 2, 3 };
    Extensions::Resize(shrink, 1, 9);
    EXPECT_EQ(shrink, (std::vector<int> { 1 }));

    std::vector<int> grow { 1 };
    Extensions::Resize(grow, 3, 9);
    EXPECT_EQ(grow, (std::vector<int> { 1, 9, 9 }));
    // Growing allocates exactly the requested size, not the larger block that repeated push_back
    // calls might leave.
    EXPECT_EQ(grow.capacity(), 3u);

    std::vector<int> same { 4, 5 };
    Extensions::Resize(same, 2, 9);
    EXPECT_EQ(same, (std::vector<int> { 4, 5 }));
    // A negative size is refused with an exception; converted to the unsigned size type, -1 would
    // become a huge length.
    EXPECT_THROW(Extensions::Resize(same, -1, 9), std::invalid_argument);
}

} // namespace
} // namespace korvun::engine
