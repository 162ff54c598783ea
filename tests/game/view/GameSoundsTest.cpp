// The game's sounds are synthesised by tools/sounds/; every sound the code plays must be packaged and decodable.
#include "eng/audio/AudioClip.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

/// Sound resource path ("audio/buttonclick") -> the first source file that names it.
std::map<std::string, std::string> SoundsTheCodeNames(const fs::path& root)
{
    static const std::regex sound("\"(audio/[A-Za-z0-9_.-]+)\"");
    std::map<std::string, std::string> named;
    for (const char* folder : { "game", "apps", "eng", "foundation" })
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), sound), end; it != end; ++it)
                named.emplace((*it)[1].str(), fs::relative(file, root).string());
        }
    return named;
}

TEST(GameSounds, EverySoundTheGameNamesIsPackagedAsAMonoClip)
{
    const fs::path root(VESKO_SOURCE_DIR);
    const test_support::ScopedPackagedData game_data(root / "data");
    eng::AudioClip::ForgetLoaded();
    const std::map<std::string, std::string> named = SoundsTheCodeNames(root);
    // Sounds the scan must find, so a scan that finds nothing fails.
    for (const char* some : { "audio/buttonclick", "audio/Soldier_deploy_Drop-v5", "audio/Endgame_win-v2",
             "audio/Market_Chatting-v1", "audio/countdown_beep" })
        EXPECT_TRUE(named.contains(some)) << some;
    for (const auto& [sound, file] : named) {
        EXPECT_TRUE(fs::is_regular_file(root / "data" / (sound + ".wav")))
            << "'" << sound << "' named in " << file << " is not packaged";
        const std::shared_ptr<const eng::AudioClip> clip = eng::AudioClip::Load(sound);
        ASSERT_NE(clip, nullptr) << "'" << sound << "' named in " << file << " does not load";
        EXPECT_EQ(clip->channels(), 1) << sound;
        EXPECT_EQ(clip->frequency(), 44100) << sound;
        EXPECT_GT(clip->length(), 0.03f) << sound;
        EXPECT_LE(clip->length(), 3.0f) << sound;
    }
    eng::AudioClip::ForgetLoaded();
}

TEST(GameSounds, EveryCommittedSoundIsWhatTheSynthesizerWrites)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const fs::path out = folder.Path() / "data";
    for (const char* script : { "interface_clicks.py", "game_sounds.py" }) {
        SCOPED_TRACE(script);
        const test_support::ProgramRun run = test_support::RunProgram(
            { "/usr/bin/python3", (root / "tools" / "sounds" / script).string(), out.string() },
            folder.Path() / "output.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }
    const std::set<std::string> written
        = test_support::ExpectFolderIsWhatTheScriptDrew(out / "audio", root / "data" / "audio");
    for (const char* some : { "buttonclick.wav", "Airstrike_hit-v2.wav", "Helicopter_flyby-v3.wav" })
        EXPECT_TRUE(written.contains(some)) << some;
}

} // namespace
} // namespace korvun::game::test
