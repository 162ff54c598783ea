#include "foundation/core/Optional.h"

#include <gtest/gtest.h>

#include <string>

namespace com::korvunworks::foundation {
namespace {

struct ZoneForTest {
    int id = 0;
};

TEST(Optional, NullReferenceIsEmpty)
{
    ZoneForTest fallback { 9 };
    Optional<ZoneForTest*> empty(nullptr);
    EXPECT_FALSE(empty.HasValue());
    ZoneForTest dummy;
    ZoneForTest* out = &dummy;
    EXPECT_FALSE(empty.TryGet(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(empty.GetValueOrDefault(&fallback), &fallback);

    Optional<ZoneForTest*> declared;
    EXPECT_FALSE(declared.HasValue());
}

TEST(Optional, HeldReferenceWinsOverTheDefault)
{
    ZoneForTest zone { 3 };
    ZoneForTest fallback { 9 };
    Optional<ZoneForTest*> held = &zone; // converts
    EXPECT_TRUE(held.HasValue());
    ZoneForTest* out = nullptr;
    EXPECT_TRUE(held.TryGet(out));
    EXPECT_EQ(out, &zone);
    EXPECT_EQ(held.GetValueOrDefault(&fallback), &zone);
    EXPECT_EQ(held.GetValueOrDefault(nullptr), &zone);
}

TEST(Optional, TextsHoldTheEmptyTextAsAValue)
{
    Optional<std::string> warning = std::string();
    EXPECT_TRUE(warning.HasValue());
    Optional<std::string> none;
    std::string out = "stale";
    EXPECT_FALSE(none.TryGet(out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(none.GetValueOrDefault("default"), "default");
    EXPECT_EQ(Optional<std::string>("set").GetValueOrDefault("default"), "set");
}

} // namespace
} // namespace com::korvunworks::foundation
