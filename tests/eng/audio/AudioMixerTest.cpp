/*
 * Parses mixers from JSON and checks the tree of groups, their levels in decibels and the
 * parameters through which a game changes them. Most tests share one small mixer of three nested
 * groups, in which the innermost exposes no parameter. Faulty text is checked for the cause it is
 * refused with. The last test loads the mixer the game itself uses and holds its names and nesting
 * to a table.
 */
#include "eng/audio/AudioMixer.h"

#include "eng/core/Console.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each group is the child of the one before it, so the volumes add up along the chain: Quiet ends
// at 0 - 6 - 20 = -26 dB.
constexpr const char* kTwoLevels = R"({ "groups": [
    { "name": "Master", "parent": "", "volume": 0, "exposedVolume": "MasterVol" },
    { "name": "Music", "parent": "Master", "volume": -6, "exposedVolume": "MusicVol" },
    { "name": "Quiet", "parent": "Music", "volume": -20, "exposedVolume": "" } ] })";

std::shared_ptr<eng::AudioMixer> Mixer(const char* text)
{
    // A fatal assertion cannot be used in a function that returns a value, so a failed parse is
    // recorded and null returned; callers assert on that before using the mixer.
    auto parsed = eng::AudioMixer::Parse("Test", text);
    EXPECT_FALSE(parsed.HasError()) << parsed.ErrorText();
    return parsed.HasError() ? nullptr : parsed.Value();
}

TEST(AudioMixerTest, GroupsFormATreeWhoseLevelsMultiply)
{
    auto mixer = Mixer(kTwoLevels);
    ASSERT_TRUE(mixer);
    auto quiet = mixer->FindGroup("Quiet");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->Path(), "Master/Music/Quiet");
    EXPECT_EQ(quiet->Parent()->name(), "Music");
    // Decibels add where gains multiply: -26 dB is a factor of about 0.05.
    EXPECT_NEAR(quiet->Gain(), std::pow(10.0f, -26.0f / 20.0f), 1e-6);
    // -80 dB counts as silence: the gain is exactly 0, not the tiny factor the formula would give,
    // and it silences the groups below as well.
    EXPECT_TRUE(mixer->SetFloat("MasterVol", -80.0f));
    EXPECT_EQ(quiet->Gain(), 0.0f);
    EXPECT_FALSE(mixer->FindGroup("quiet")) << "group names match exactly";
}

TEST(AudioMixerTest, ExposedParametersAreSetAndReadInDecibels)
{
    auto mixer = Mixer(kTwoLevels);
    ASSERT_TRUE(mixer);
    struct Case {
        float set;
        float read;
    };
    // Values are held to the range from -80 to 20 dB, and NaN becomes -80, so it cannot reach the
    // mixed samples. Setting succeeds in each case; only the value read back shows the limit.
    for (Case c : { Case { -12.5f, -12.5f }, Case { 5.0f, 5.0f }, Case { 40.0f, 20.0f }, Case { -100.0f, -80.0f },
             Case { NAN, -80.0f } }) {
        EXPECT_TRUE(mixer->SetFloat("MusicVol", c.set));
        EXPECT_EQ(mixer->GetFloat("MusicVol"), c.read) << c.set;
    }
    // Clearing brings back the volume written in the mixer's text.
    EXPECT_TRUE(mixer->ClearFloat("MusicVol"));
    EXPECT_EQ(mixer->GetFloat("MusicVol"), -6.0f);
    EXPECT_FALSE(mixer->SetFloat("QuietVol", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("QuietVol"));
    EXPECT_FALSE(mixer->SetFloat("", 0.0f)) << "a group without a parameter is not reachable by the empty name";
    EXPECT_EQ(mixer->ExposedParameters(), (std::vector<std::string> { "MasterVol", "MusicVol" }));
}

TEST(AudioMixerTest, MatchingGroupsFollowThePathFromTheRoot)
{
    auto mixer = Mixer(kTwoLevels);
    ASSERT_TRUE(mixer);
    auto names = [&](std::string_view path) {
        std::vector<std::string> found;
        for (const auto& group : mixer->FindMatchingGroups(path))
            found.push_back(group->name());
        return found;
    };
    // An empty path matches every group, and a full path matches its group and those below it, in
    // listed order. Names must match whole: "Master/Mus" finds nothing.
    EXPECT_EQ(names(""), (std::vector<std::string> { "Master", "Music", "Quiet" }));
    EXPECT_EQ(names("Master/Music"), (std::vector<std::string> { "Music", "Quiet" }));
    EXPECT_EQ(names("Master/Mus"), std::vector<std::string> {});
}

TEST(AudioMixerTest, AGroupKeepsItsMixerAlive)
{
    std::shared_ptr<eng::AudioMixerGroup> music;
    {
        auto mixer = Mixer(kTwoLevels);
        ASSERT_TRUE(mixer);
        music = mixer->FindGroup("Music");
    }
    // The block above released its own pointer to the mixer, so the group alone keeps it usable
    // here.
    EXPECT_EQ(music->audioMixer().name(), "Test");
    EXPECT_TRUE(music->audioMixer().SetFloat("MusicVol", -3.0f));
}

TEST(AudioMixerTest, BrokenMixersAreRefusedWithTheirCause)
{
    struct Case {
        const char* text;
        const char* cause;
    };
    // A parent must be listed before its children, which also rules out cycles. In the case of A,
    // C, B the parent exists, but only after C, and is refused all the same.
    const Case cases[] = {
        { "{", "" },
        { R"({ "groups": [] })", "no groups" },
        { R"({ "groups": [ { "name": "A", "parent": "B" } ] })", "the first group 'A' must be the root" },
        { R"({ "groups": [ { "name": "" } ] })", "group 0 has no name" },
        { R"({ "groups": [ { "name": "A" }, { "name": "A", "parent": "A" } ] })", "two groups are named 'A'" },
        { R"({ "groups": [ { "name": "A" }, { "name": "C", "parent": "B" }, { "name": "B", "parent": "A" } ] })",
            "names parent 'B', which is not a group listed before it" },
        { R"({ "groups": [ { "name": "A", "exposedVolume": "V" }, { "name": "B", "parent": "A", "exposedVolume": "V" } ] })",
            "groups 'A' and 'B' both expose 'V'" },
        { R"({ "groups": [ { "name": 5 } ] })", "name" },
    };
    for (const Case& c : cases) {
        auto parsed = eng::AudioMixer::Parse("Broken", c.text);
        ASSERT_TRUE(parsed.HasError()) << c.text;
        EXPECT_NE(parsed.ErrorText().find("Audio mixer 'Broken'"), std::string::npos) << parsed.ErrorText();
        EXPECT_NE(parsed.ErrorText().find(c.cause), std::string::npos) << c.text << " -> " << parsed.ErrorText();
    }
}

TEST(AudioMixerTest, TheGamesMixerHasItsSevenGroupsAndParameters)
{
    // Captures from before the load, so a failed load can show its first console line as the
    // reason.
    eng::ConsoleCapture console;
    auto mixer = eng::AudioMixer::Load("foundation/audio/MasterMixer");
    ASSERT_TRUE(mixer) << (console.Texts().empty() ? "" : console.Texts()[0]);
    const std::pair<const char*, const char*> channels[]
        = { { "Master", "GlobalMasterVol" }, { "Global SFX", "GlobalSFXVol" }, { "Global BGM", "GlobalBGMVol" },
              { "Dynamic Master", "MasterVol" }, { "SFX", "SFXVol" }, { "UI", "UIVol" }, { "BGM", "BGMVol" } };
    for (auto [group_name, parameter] : channels) {
        auto group = mixer->FindGroup(group_name);
        ASSERT_TRUE(group) << group_name;
        EXPECT_EQ(group->VolumeParameter(), parameter) << group_name;
    }
    // The player's music slider must not reach the effects, and the master reaches everything.
    EXPECT_EQ(mixer->FindGroup("SFX")->Path().find("Global BGM"), std::string::npos);
    // Matching starts at the root, so this counts Master and everything below it: all seven groups
    // of the table hang from one root.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 7u);
}

} // namespace
