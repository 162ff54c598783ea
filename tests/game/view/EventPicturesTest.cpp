// The event and decision pictures are drawn by tools/sprites/event_pictures.py from content/events/pictures.txt;
// every picture the game names (its events, decisions, zone projects, perks, units, layouts and sheets) must be
// packaged.
#include "game/app/perks/Perk.h"
#include "game/world/WorldController.h"

#include "foundation/data/CSVContainer.h"
#include "tests/support/Bytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error; a scan over it then
// finds no names.
std::string TextOf(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The arguments of the call whose opening bracket ends at `open`, split at its top-level commas.
std::vector<std::string> CallArguments(const std::string& text, size_t open)
{
    // The list starts with one empty argument, so a call with empty brackets still returns one
    // entry. Depth starts at 1 because the opening bracket lies before `open`.
    std::vector<std::string> arguments(1);
    int depth = 1;
    for (size_t i = open; i < text.size() && depth > 0; ++i) {
        const char c = text[i];
        // A string is copied whole, quotes included, so commas and brackets inside it split
        // nothing. A backslash skips two characters, which keeps an escaped quote from ending it.
        // The text a, f(b, c), "x, y") gives three arguments: a, f(b, c) and "x, y", the later two
        // with their leading space.
        if (c == '"') {
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            arguments.back() += text.substr(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (depth == 0) break;
        if (c == ',' && depth == 1)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return arguments;
}

/// The plain string literals of an argument ("unflag", or both sides of a choice between two pictures).
std::vector<std::string> Literals(const std::string& argument)
{
    std::vector<std::string> found;
    // Backslashes are excluded, so only literals without escapes are taken. An argument such as
    // far ? "hq" : "fort" yields both names, and both must then be packaged.
    static const std::regex literal("\"([^\"\\\\]*)\"");
    for (std::sregex_iterator it(argument.begin(), argument.end(), literal), end; it != end; ++it)
        if (!(*it)[1].str().empty()) found.push_back((*it)[1].str());
    return found;
}

/// Picture name -> the first source file that names it.
using Named = std::map<std::string, std::string>;

/// The pictures the game's code hands to its dialogs, tips and decisions, and the initiative and perk icons,
/// overlays and corner badges it names (the zones' projects, the governors' tanks, the scenario perks).
Named PicturesTheCodeNames(const fs::path& root)
{
    struct Call {
        const char* name;
        size_t picture; ///< Which argument is the picture.
    };
    // Indexes count from 0, so ShowDialog and ShowTip carry the picture as their third argument
    // and the other two as their first.
    static constexpr Call kCalls[] { { "ShowDialog", 2 }, { "ShowTip", 2 }, { "DecisionIcon", 0 },
        { "ShowUnmetConcern", 0 } };
    static const std::regex icon("\"((PC/)?tech(icons|overlays)/[A-Za-z0-9_]+)\"");
    Named named;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "game")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = TextOf(entry.path());
        const std::string file = entry.path().filename().string();
        for (const Call& call : kCalls) {
            // The word boundary keeps a longer name that ends in the same letters from matching,
            // and the bracket must follow the name directly.
            const std::regex opening(std::string("\\b") + call.name + "\\(");
            for (std::sregex_iterator it(text.begin(), text.end(), opening), end; it != end; ++it) {
                const std::vector<std::string> arguments
                    = CallArguments(text, static_cast<size_t>(it->position() + it->length()));
                if (call.picture >= arguments.size()) continue;
                // A picture name held in a variable has no literal here and adds nothing. emplace
                // keeps the first file for a name, which serves only the failure message.
                for (const std::string& picture : Literals(arguments[call.picture]))
                    named.emplace(picture, file);
            }
        }
        // Icon paths are taken from the whole source, whether or not one of the listed calls uses
        // them; the first group is the full path, with its PC/ prefix if it has one.
        for (std::sregex_iterator it(text.begin(), text.end(), icon), end; it != end; ++it)
            named.emplace((*it)[1].str(), file);
    }
    return named;
}

/// The pictures of every perk the game builds itself: the scenarios' insurgent and player perks, whose ids are the
/// powers of two from 1 up, and the insurgents' assault.
Named PicturesOfTheBuiltPerks()
{
    Named named;
    const auto add = [&named](const std::unique_ptr<Perk>& perk, const std::string& what) {
        if (perk == nullptr) return;
        for (const std::string& picture : { perk->tech_icon, perk->tech_overlay, perk->tech_corner })
            if (!picture.empty()) named.emplace(picture, what + " '" + perk->title + "'");
    };
    for (const auto& build : { &WorldController::GetScenarioPerk, &WorldController::GetScenarioPlayerPerk })
        for (int bit = 0; bit < 31; ++bit) {
            // Bits 0 to 30 keep 1 << bit within a positive int. The walk relies on ids without
            // gaps: the first null ends that builder's list.
            const std::unique_ptr<Perk> perk = build(1 << bit);
            if (perk == nullptr) break;
            add(perk, "the scenario perk");
        }
    add(Perk::CreateInsurgentSurgePerk(), "the perk");
    return named;
}

/// The sprites the layouts name.
Named PicturesTheLayoutsName(const fs::path& data)
{
    // Allows any number of spaces after the colon. An empty sprite name does not match, so unset
    // sprites are not asked for.
    static const std::regex sprite("\"sprite\": *\"([^\"]+)\"");
    Named named;
    for (const fs::path& folder : { data / "prefabs", data / "PC" / "prefabs" })
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string text = TextOf(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), sprite), end; it != end; ++it)
                named.emplace((*it)[1].str(), entry.path().filename().string());
        }
    return named;
}

/// The icons the sheets name in their picture columns.
Named PicturesTheSheetsName()
{
    struct Sheet {
        const char* id;
        int skiprows;
        std::vector<const char*> columns;
    };
    const std::vector<Sheet> sheets {
        { "initiative data$i4 initiatives", 1, { "tech_icon", "tech_overlay", "tech_corner" } },
        { "initiative data$COOP initiatives", 1, { "tech_icon", "tech_overlay", "tech_corner" } },
        { "initiative data$VERSUS initiatives", 1, { "tech_icon", "tech_overlay", "tech_corner" } },
        { "initiative data$zone actions", 0, { "tech_icon" } },
        { "Perks$perks", 0, { "tech_icon", "tech_overlay", "tech_corner" } },
    };
    Named named;
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.id);
        // Reads from the packaged data folder set at the moment, so the caller must have pointed
        // it at the game's data first.
        const std::optional<korvun::engine::CSVContainer> read
            = korvun::engine::CSVContainer::CreateFromAsset(sheet.id, true, sheet.skiprows);
        // EXPECT is used because a fatal ASSERT cannot return from a function that has a result; a
        // sheet that fails to load is reported and skipped.
        EXPECT_TRUE(read.has_value());
        if (!read) continue;
        for (const char* column : sheet.columns) {
            // Without this check a renamed column would simply give no names, and its pictures
            // would go unchecked.
            EXPECT_GE(read->GetColumnIndex(column), 0) << column;
            for (int row = 0; row < read->Count(); ++row)
                if (std::optional<std::string> icon = read->GetValue(row, column); icon && !icon->empty())
                    named.emplace(*icon, sheet.id);
        }
    }
    return named;
}

TEST(EventPictures, EveryCommittedPictureIsWhatTheScriptDrawsFromItsList)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    // The script writes into a temporary folder, so the committed pictures are only read. A failed
    // run stops the test, with the script's own output in the message.
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "event_pictures.py").string(),
                                       (folder.Path() / "data").string(), (root / "content").string() },
            folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::set<std::string> listed;
    // A name runs to the first space, or to the end of the line if there is none, so a line hq 1 2
    // lists hq.png. Blank lines and those starting with # are passed over.
    std::istringstream list(TextOf(root / "content" / "events" / "pictures.txt"));
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line.substr(0, line.find(' ')) + ".png");
    std::set<std::string> drawn;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() / "data")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        drawn.insert(name);
        EXPECT_EQ(test_support::FileBytes(entry.path()), test_support::FileBytes(root / "data" / name))
            << "run the script and commit";
    }
    // The loop compares only files that were drawn; equal sets also catch a listed picture the
    // script did not draw, and one drawn without being listed.
    EXPECT_EQ(drawn, listed);
}

TEST(EventPictures, EveryPictureTheGameNamesIsPackaged)
{
    const fs::path root(VESKO_SOURCE_DIR);
    // Set before the sources are built, because the sheets are read through it while the list is
    // being filled.
    const test_support::ScopedPackagedData game_data(root / "data");
    struct Source {
        const char* what;
        Named named;
        std::vector<std::string> some; ///< Names the scan must find, so a scan that finds nothing fails.
    };
    const std::vector<Source> sources {
        { "the events, decisions and zone projects", PicturesTheCodeNames(root),
            { "unflag", "hq", "fort", "city", "authority", "newintel", "rebelsymbol", "rebelcamp", "news_interview",
                "techicons/Civilian_Healthcare", "techicons/Civilian_Water", "techicons/civilian_water_off",
                "techicons/military_tank", "techicons/military_tankInt", "techicons/military_facilitator",
                "techoverlays/corner_one" } },
        { "the perks the game builds", PicturesOfTheBuiltPerks(),
            { "techicons/military_tankAttach_small", "techoverlays/corner_plus", "techicons/perk_river_small",
                "techoverlays/full_jaggedLine_off_small", "PC/techicons/perk_insurgentSurge" } },
        { "the layouts", PicturesTheLayoutsName(root / "data"), { "sprites/hud/Panel", "sprites/hud/IntelEye" } },
        { "the sheets", PicturesTheSheetsName(), { "techicons/water", "PC/techicons/perk_auditors" } },
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        for (const std::string& name : source.some)
            EXPECT_TRUE(source.named.contains(name)) << name;
        // A name is its path under data without the ending, so PC/techicons/perk_auditors is
        // looked for as PC/techicons/perk_auditors.png. It must be a regular file; a folder of
        // that name would not do.
        for (const auto& [picture, file] : source.named)
            EXPECT_TRUE(fs::is_regular_file(root / "data" / (picture + ".png")))
                << "'" << picture << "' named in " << file << " is not packaged";
    }
}

} // namespace
} // namespace korvun::game::test
