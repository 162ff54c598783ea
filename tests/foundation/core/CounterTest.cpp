/*
 * Checks a counter whose total is raised and lowered under names, with a tally per name beside the
 * total. Watch connects the fixture to OnChange, and its two lists then show what a listener was
 * told and what total it could read at that moment. Saving carries the total without the names, so
 * a loaded counter can hold a total and tallies that disagree, and one test uses this to drive the
 * total below zero. Log output is caught by a LogCapture made before the call under test.
 */
#include "foundation/core/Counter.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
namespace {

using test_support::LogCapture;

/// A counter with a listener that records every change it hears.
class CounterTest : public ::testing::Test {
protected:
    void Watch(Counter& counter)
    {
        // The total is read inside the callback, which shows that the counter has already changed
        // when listeners are told. Changes made before Watch is called are not in the lists.
        m_connection = counter.OnChange.Connect([this](Counter& changed, int32_t change) {
            heard.push_back(change);
            totals.push_back(changed.Count());
        });
    }

    // Filled in step with totals: entries at the same index belong to the same change.
    std::vector<int32_t> heard;
    std::vector<int32_t> totals;

private:
    // Held by the fixture so that it outlives Watch, since the tests change the counter after
    // Watch has returned.
    eng::Connection m_connection;
};

/// Collects what a counter reports for the debug views.
class RecordingVisitor : public Log::IVisitor {
public:
    // Each overload joins key and value with its own mark, so a recorded line also tells which
    // overload was called: "a=0" came as text, "hideUI#1" as an integer.
    void Log(std::string_view key, std::optional<std::string_view> value) override
    {
        lines.push_back(std::string(key) + "=" + std::string(value.value_or("null")));
    }
    void Log(std::string_view key, double value) override
    {
        lines.push_back(std::string(key) + "~" + std::to_string(value));
    }
    void Log(std::string_view key, int64_t value) override
    {
        lines.push_back(std::string(key) + "#" + std::to_string(value));
    }
    void Log(std::string_view key, bool value) override { lines.push_back(std::string(key) + (value ? "!t" : "!f")); }
    void Log(std::string_view key, const FormatArg*) override { lines.push_back(std::string(key) + "?"); }

    std::vector<std::string> lines;
};

TEST_F(CounterTest, NamesHoldTheirOwnRetains)
{
    Counter counter(0, "hideUI");
    Watch(counter);
    counter.Retain("a");
    counter.Retain("b");
    counter.Release("a");
    EXPECT_EQ(counter.Count(), 1);
    // The total runs 1, 2, 1. Releasing "a" does not free the counter while "b" still holds it.
    EXPECT_FALSE(counter.Available());
    EXPECT_FALSE(counter.IsNamedRetainRetained("a"));
    EXPECT_TRUE(counter.IsNamedRetainRetained("b"));
    EXPECT_EQ(heard, (std::vector<int32_t> { 1, 1, -1 }));
    EXPECT_EQ(totals, (std::vector<int32_t> { 1, 2, 1 }));
}

TEST_F(CounterTest, ReleasingANameThatHoldsNothingIsIgnoredSilently)
{
    // Made before the release, so that a message from it would be caught.
    LogCapture log;
    Counter counter(0, "open windows");
    Watch(counter);
    counter.Release("c");
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CounterTest, NoNameMeansDefault)
{
    Counter counter(0, "EventPopup");
    counter.Retain();
    // A call without a name shares the tally of "default", so a release under that name undoes the
    // nameless retain.
    EXPECT_TRUE(counter.IsNamedRetainRetained());
    EXPECT_TRUE(counter.IsNamedRetainRetained("default"));
    counter.Release("default");
    EXPECT_FALSE(counter.IsNamedRetainRetained());
    EXPECT_TRUE(counter.Available());
}

TEST_F(CounterTest, RepeatedRetainsUnderOneName)
{
    Counter counter(0, "showOutlines");
    counter.Retain("a");
    counter.Retain("a");
    counter.Release("a");
    // Two retains less one release leave 1: a name holds a count, not a flag.
    EXPECT_TRUE(counter.IsNamedRetainRetained("a"));
    EXPECT_EQ(counter.Count(), 1);
}

TEST_F(CounterTest, InitialTotalBelongsToNoName)
{
    Counter counter(2, "camera_keys_zoom");
    Watch(counter);
    EXPECT_EQ(counter.Count(), 2);
    EXPECT_FALSE(counter.Available());
    // The starting 2 belongs to no name, so this release finds nothing to give back and the total
    // stays.
    counter.Release("x");
    EXPECT_EQ(counter.Count(), 2);
    counter.SetToZero();
    EXPECT_TRUE(counter.Available());
    // SetToZero reports minus the former total as one change, and the ignored release reported
    // nothing.
    EXPECT_EQ(heard, (std::vector<int32_t> { -2 }));
}

TEST_F(CounterTest, SetToZeroOnZeroStillTellsListeners)
{
    Counter counter(0, "c");
    Watch(counter);
    counter.SetToZero();
    // Listeners must cope with a change of 0.
    EXPECT_EQ(heard, (std::vector<int32_t> { 0 }));
}

TEST_F(CounterTest, ReleaseBelowALoadedTotalIsLoggedAndResetToZero)
{
    // Saved only to get a record with total 0. Loading it over a counter retained once sets the
    // total to 0 while "a" keeps its tally of 1.
    Counter zero(0, "z");
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    zero.Serialize(save, Phase::Saving);

    Counter counter(0, "camera_keys_panning");
    counter.Retain("a");
    LoadContext load(save);
    counter.Serialize(load, Phase::Loading);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_TRUE(counter.IsNamedRetainRetained("a")) << "loading restores the total only";

    // Connected after loading, so the list holds what the release reports and nothing earlier.
    Watch(counter);
    LogCapture log;
    counter.Release("a");
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_FALSE(counter.IsNamedRetainRetained("a"));
    // The total would become 0 - 1 = -1 and is put back to 0, but listeners hear the -1 of the
    // release, not the net change of 0.
    EXPECT_EQ(heard, (std::vector<int32_t> { -1 }));
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> { "A counter instance with ident 'camera_keys_panning' dropped below zero for "
                                    "name 'a'. This means more release calls took place than retain. Count is "
                                    "reset to 0. " }));
}

TEST_F(CounterTest, RecordIsTheTotalAlone)
{
    Counter counter(1, "c");
    counter.Retain("a");
    counter.Retain("b");
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    counter.Serialize(save, Phase::Saving);
    // The starting 1 and two retains give 3, stored as one int32 with the low byte first; neither
    // ident nor names are in the record.
    EXPECT_EQ(save.Body().Bytes(), (std::vector<uint8_t> { 3, 0, 0, 0 }));

    Counter loaded(0, "c");
    LoadContext load(save);
    loaded.Serialize(load, Phase::Loading);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_FALSE(loaded.IsNamedRetainRetained("a"));
}

TEST_F(CounterTest, LogToLoggerListsTheTotalThenEveryName)
{
    Counter counter(0, "hideUI");
    counter.Retain("a");
    counter.Retain("b");
    counter.Release("a");
    RecordingVisitor visitor;
    counter.LogToLogger(visitor);
    // The total comes first under the counter's ident. "a" is still listed with 0 after its
    // release, so a used name does not vanish from the output.
    EXPECT_EQ(visitor.lines, (std::vector<std::string> { "hideUI#1", "a=0", "b=1" }));
}

} // namespace
} // namespace korvun::engine
