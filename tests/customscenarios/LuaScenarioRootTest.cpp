/*
 * Reads a scenario script file from JSON text and writes a new one back, pinning the defaults for
 * members the text leaves out. The first test mixes given and absent members in events and
 * decisions, and the second fixes the exact text of an untouched root.
 */
#include "customscenarios/LuaScenarioRoot.h"
#include "eng/io/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using com::korvunworks::foundation::LuaScenarioRoot;

TEST(ScenarioScriptFile, EntriesTheFileLeavesBareGetTheEventLimitsDefaults)
{
    // The delimiter j is needed because the text contains x()" and a plain raw string would end at
    // that point.
    const std::string text = R"j({"version":2,"events":[{"name":"flood","local":"z.water < 1"}],)j"
                             R"j("decisions":[{"name":"dam","maxfire":3,"options":[{"title":"Build"},)j"
                             R"j({"title":"Wait","outcome":"x()"}]}]})j";
    LuaScenarioRoot root;
    ASSERT_FALSE(eng::FromJsonText(root, text).HasError());
    EXPECT_EQ(root.version, 2);
    ASSERT_EQ(root.events.size(), 1u);
    EXPECT_EQ(root.events[0].local, "z.water < 1");
    EXPECT_EQ(root.events[0].global, "");
    // An event left bare may fire once, while the decision's explicit 3 below must survive the
    // defaults.
    EXPECT_EQ(root.events[0].maxfire, 1);
    EXPECT_EQ(root.events[0].recent_event_and_dec_counter, 1);
    EXPECT_TRUE(root.events[0].reset_event_counter);
    EXPECT_EQ(root.events[0].spacing, 0);
    EXPECT_EQ(root.events[0].repeat_interval, 0);
    ASSERT_EQ(root.decisions.size(), 1u);
    EXPECT_EQ(root.decisions[0].name, "dam");
    EXPECT_EQ(root.decisions[0].maxfire, 3);
    EXPECT_EQ(root.decisions[0].deadline, 20);
    EXPECT_TRUE(root.decisions[0].reset_event_counter);
    ASSERT_EQ(root.decisions[0].options.size(), 2u);
    EXPECT_EQ(root.decisions[0].options[1].outcome, "x()");
}

TEST(ScenarioScriptFile, NewFileIsOfVersionZeroWithNoEntries)
{
    const LuaScenarioRoot root;
    // Comparing text also pins the member order and shows that empty lists are written out rather
    // than skipped.
    EXPECT_EQ(eng::ToJsonText(root), R"({"version":0,"events":[],"decisions":[]})");
}

} // namespace
