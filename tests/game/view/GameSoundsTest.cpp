// The game's sounds and music are synthesised by tools/sounds/; every sound the code plays must be packaged and
// decodable, and the sounds heard alike loud.
#include "eng/audio/AudioClip.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

/// Sound resource path ("audio/buttonclick", "music/Cure") -> the first source file that names it.
std::map<std::string, std::string> SoundsTheCodeNames(const fs::path& root)
{
    // Matches only a complete string literal that starts with audio/ or music/. A path put
    // together at run time, or one with a further slash or an extra character such as a space, is
    // not found.
    static const std::regex sound("\"((audio|music)/[A-Za-z0-9_.-]+)\"");
    std::map<std::string, std::string> named;
    for (const char* folder : { "game", "apps", "eng", "foundation" })
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            // Other files are passed over, and so are directories unless their name ends the same
            // way.
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // emplace keeps an existing entry, so a sound named in several files stays linked to
            // the first one visited. Group 1 is the path without its quotes.
            for (std::sregex_iterator it(source.begin(), source.end(), sound), end; it != end; ++it)
                named.emplace((*it)[1].str(), fs::relative(file, root).string());
        }
    return named;
}

TEST(GameSounds, EverySoundTheGameNamesIsPackagedAsAMonoClip)
{
    const fs::path root(VESKO_SOURCE_DIR);
    const test_support::ScopedPackagedData game_data(root / "data");
    // Drops clips that earlier tests may have loaded, so the ones checked here are read under the
    // packaged data; the call at the end keeps them from reaching later tests.
    eng::AudioClip::ForgetLoaded();
    const std::map<std::string, std::string> named = SoundsTheCodeNames(root);
    // Sounds the scan must find, so a scan that finds nothing fails.
    for (const char* some : { "audio/buttonclick", "audio/Soldier_deploy_Drop-v5", "audio/Endgame_win-v2",
             "audio/Market_Chatting-v1", "audio/countdown_beep" })
        EXPECT_TRUE(named.contains(some)) << some;
    EXPECT_TRUE(named.contains("music/Cure")) << "the menus' music";
    for (const auto& [sound, file] : named) {
        EXPECT_TRUE(fs::is_regular_file(root / "data" / (sound + ".wav")))
            << "'" << sound << "' named in " << file << " is not packaged";
        // Loading is checked apart from the file's presence, since a packaged file may still fail
        // to decode.
        const std::shared_ptr<const eng::AudioClip> clip = eng::AudioClip::Load(sound);
        ASSERT_NE(clip, nullptr) << "'" << sound << "' named in " << file << " does not load";
        EXPECT_EQ(clip->channels(), 1) << sound;
        if (sound.starts_with("music/")) {
            // A loop long enough not to be heard repeating at once, at half the effects' rate to stay small.
            EXPECT_EQ(clip->frequency(), 22050) << sound;
            EXPECT_GE(clip->length(), 12.0f) << sound;
            EXPECT_LE(clip->length(), 40.0f) << sound;
            // Music has its own rate and length, so the limits for effects below must not be
            // applied to it.
            continue;
        }
        EXPECT_EQ(clip->frequency(), 44100) << sound;
        EXPECT_GT(clip->length(), 0.03f) << sound;
        EXPECT_LE(clip->length(), 3.0f) << sound;
    }
    eng::AudioClip::ForgetLoaded();
}

/// How loud a clip is heard: the mean level of its loudest tenth of 50 ms windows (all of it when shorter), in dB
/// of full scale.
double HeardLoudness(const eng::AudioClip& clip)
{
    const std::span<const float> samples = clip.Data();
    // A twentieth of a second in samples: 2205 at 44100 Hz, 1102 at 22050 Hz. At least 1, or the
    // loop below would not advance.
    const size_t window = std::max<size_t>(1, static_cast<size_t>(clip.frequency() / 20));
    std::vector<double> levels;
    // The test for zero lets a clip shorter than one window in for a single pass. In longer clips
    // an incomplete last window is left out, so a short tail cannot count as a window of its own.
    for (size_t start = 0; start == 0 || start + window <= samples.size(); start += window) {
        const size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        // Root mean square of the window. The divisor is at least 1, so an empty clip gives a
        // level of 0 and not a division by zero.
        levels.push_back(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, end - start))));
        if (end == samples.size()) break;
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // 60 windows average their loudest 6; fewer than 20 leave just the single loudest. Silence
    // around a sound therefore hardly lowers its result.
    const size_t loudest = std::max<size_t>(1, levels.size() / 10);
    double sum = 0;
    for (size_t i = 0; i < loudest; ++i)
        sum += levels[i];
    // Full scale is 0 dB and a mean level of 0.2 is about -14 dB. The floor of 1e-9 turns silence
    // into -180 dB, where the logarithm of zero would be minus infinity.
    return 20 * std::log10(std::max(1e-9, sum / static_cast<double>(loudest)));
}

TEST(GameSounds, EveryEffectIsHeardAlikeLoudAndTheMusicUnderThem)
{
    const fs::path root(VESKO_SOURCE_DIR);
    const test_support::ScopedPackagedData game_data(root / "data");
    eng::AudioClip::ForgetLoaded();
    // Starting values outside the accepted band of -18 to -13 dB, so the first clip within it
    // replaces both.
    double quietest = 0;
    double loudest = -100;
    size_t effects = 0;
    // Walks the packaged folder and not the names in the code, so an effect that no source file
    // names is measured as well.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "data" / "audio")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string sound = "audio/" + entry.path().stem().string();
        const std::shared_ptr<const eng::AudioClip> clip = eng::AudioClip::Load(sound);
        ASSERT_NE(clip, nullptr) << sound;
        const double heard = HeardLoudness(*clip);
        // A short click may stop below its mark when its peak reaches full scale first.
        EXPECT_GE(heard, -18.0) << sound;
        EXPECT_LE(heard, -13.0) << sound;
        quietest = std::min(quietest, heard);
        loudest = std::max(loudest, heard);
        ++effects;
    }
    // Without this count an empty folder would pass, as the starting values give a spread of -100.
    EXPECT_GT(effects, 50u);
    // Narrower than the 5 dB band that each clip is held to: one at -18 and another at -13 would
    // both pass alone but fail together.
    EXPECT_LE(loudest - quietest, 3.0) << "from " << quietest << " to " << loudest << " dB";
    const std::shared_ptr<const eng::AudioClip> music = eng::AudioClip::Load("music/Cure");
    ASSERT_NE(music, nullptr);
    // The music is measured against the quietest effect found: if that is at -16 dB, the music may
    // reach -19 dB at most.
    EXPECT_LE(HeardLoudness(*music), quietest - 3.0) << "the music stays under every effect";
    eng::AudioClip::ForgetLoaded();
}

// Runs the scripts into a temporary folder and compares the result with the committed files, so
// changing a script without its sounds, or a sound without its script, fails.
TEST(GameSounds, EveryCommittedSoundIsWhatTheSynthesizerWrites)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const fs::path out = folder.Path() / "data";
    // The scripts share one output folder, so the comparison has to wait until each of them has
    // run.
    for (const char* script : { "interface_clicks.py", "game_sounds.py", "music.py" }) {
        SCOPED_TRACE(script);
        const test_support::ProgramRun run = test_support::RunProgram(
            { "/usr/bin/python3", (root / "tools" / "sounds" / script).string(), out.string() },
            folder.Path() / "output.txt");
        // Stops at the first script that fails, with its output as the message; comparing a partly
        // written folder would only add noise.
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }
    const std::set<std::string> written
        = test_support::ExpectFolderIsWhatTheScriptDrew(out / "audio", root / "data" / "audio");
    for (const char* some : { "buttonclick.wav", "Airstrike_hit-v2.wav", "Helicopter_flyby-v3.wav" })
        EXPECT_TRUE(written.contains(some)) << some;
    // The music folder is compared as a whole set, so a second piece needs an entry here.
    EXPECT_EQ(test_support::ExpectFolderIsWhatTheScriptDrew(out / "music", root / "data" / "music"),
        std::set<std::string> { "Cure.wav" });
}

} // namespace
} // namespace korvun::game::test
