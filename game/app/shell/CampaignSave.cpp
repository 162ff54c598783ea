// The campaign's own file: its record, the atomic write after every change and the reading that refuses a
// damaged or foreign file with its cause.
#include "game/app/shell/Campaign.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"

#include "foundation/core/Benchmark.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <algorithm>
#include <filesystem>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

// Holds the replacement loader that `SetLoader` installs. It starts empty, and an empty function
// tests false, which is how `LoadFromSave` knows to read the file itself. A local static is built
// on first use, so a call during static initialisation elsewhere still finds it constructed.
Campaign::Loader& TheLoader()
{
    static Campaign::Loader s_loader;
    return s_loader;
}

// The counterpart for `Save`; while it is empty, saving goes to the file through `Write`.
Campaign::Saver& TheSaver()
{
    static Campaign::Saver s_saver;
    return s_saver;
}

/// The check value of a chapter of the body.
uint32_t ChapterCheck(Context& context, const Context::ChapterBundle& chapter, int64_t bodyOffset, int64_t end)
{
    korvun::engine::MemoryStream& stream = context.Stream();
    // The stream is shared with the pass that is reading or writing, so its position is put back
    // after the bytes are fetched. Otherwise the next field would go to, or come from, the end of
    // the record.
    const int64_t back = stream.Position();
    // Chapter positions count from the start of the body. With a body at 40, a chapter start of 10
    // and an `end` of 90, reading begins at 50 and takes 40 bytes. `end` is already a stream
    // position, unlike `chapter.start`.
    const int64_t first = bodyOffset + chapter.start;
    // An `end` before the start gives length 0 instead of a negative number that would become a
    // huge size in the cast below.
    const int64_t length = std::max<int64_t>(0, end - first);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    stream.SetPosition(first);
    const size_t read = stream.Read(bytes);
    stream.SetPosition(back);
    if (read != bytes.size()) throw DataFormatError("the campaign record lies outside the file");
    return Campaign::RecordCheck(bytes);
}

// Returns the first chapter with this name, or null. The pointer leads into `context.chapters`, so
// it holds only while that vector is left unchanged.
const Context::ChapterBundle* FindChapter(const Context& context, std::string_view name)
{
    const auto found = std::find_if(context.chapters.begin(), context.chapters.end(),
        [&](const Context::ChapterBundle& chapter) { return chapter.name == name; });
    return found == context.chapters.end() ? nullptr : &*found;
}

// One routine serves both directions, so the order of these lines is the file layout. A field
// moved or inserted here shifts everything after it in existing saves.
void SerializePreset(Context& context, Gauntlet::Preset& preset)
{
    context.Serialize(preset.guid);
    context.Serialize(preset.map_number);
    context.Serialize(preset.player_perk_major);
    context.Serialize(preset.player_perk_minor);
    context.Serialize(preset.rebel_perk);
    context.Serialize(preset.cave_chance);
    context.Serialize(preset.depot_chance);
    context.Serialize(preset.gov_precontrol);
    context.Serialize(preset.rebel_precontrol);
}

// Loading resolves `presetUsed` through `campaign`, so the campaign's presets must be complete
// before the first gauntlet is read.
void SerializeGauntlet(Context& context, Phase phase, Gauntlet& gauntlet, const Campaign& campaign)
{
    context.Serialize(gauntlet.guid);
    context.Serialize(gauntlet.completed);
    Perk::Serialize(context, phase, gauntlet.perks);
    context.Serialize(gauntlet.gauntletName);
    context.Serialize(gauntlet.random_variation);
    context.Serialize(gauntlet.flip_map);
    // The launcher is stored by its ident, not by its place in a table. A gauntlet without one is
    // written as flood plains, so it comes back with a launcher instead of null.
    std::string map = gauntlet.launcher != nullptr ? gauntlet.launcher->ident : Launcher::FloodPlains().ident;
    context.Serialize(map);
    if (phase == Phase::Loading) {
        // An ident this build does not know is logged and replaced, so after loading `launcher` is
        // not null.
        gauntlet.launcher = Launcher::GetByIdent(map);
        if (gauntlet.launcher == nullptr) {
            Log::Error("Unable to load launcher '{0}' for gauntlet. Using default instead.", map);
            gauntlet.launcher = &Launcher::FloodPlains();
        }
    }
    // The condition counts only while saving; while loading, the stored flag decides whether the
    // body runs. A gauntlet without a score card therefore costs just the flag.
    context.IfTrueDuringSave(gauntlet.scoreCard != nullptr, [&] {
        if (phase == Phase::Loading) {
            gauntlet.scoreCard = std::make_shared<const ScoreCard>(context);
            return;
        }
        // The card is shared as const, while `Serialize` needs an object it may change, so a copy
        // is written.
        ScoreCard written = *gauntlet.scoreCard;
        written.Serialize(context, phase);
    });
    // Only the guid is stored, so that after loading the gauntlet refers to the campaign's preset
    // instead of a second one. A guid that matches nothing leaves null and a warning, and the load
    // goes on.
    context.IfTrueDuringSave(gauntlet.presetUsed != nullptr, [&] {
        korvun::engine::Guid used = phase == Phase::Saving ? gauntlet.presetUsed->guid : korvun::engine::Guid {};
        context.Serialize(used);
        if (phase == Phase::Saving) return;
        gauntlet.presetUsed = campaign.FindPreset(used);
        if (gauntlet.presetUsed == nullptr)
            Log::Warning(
                "Couldn't load preset with guid '{0}' for guantlet instance. Using null instead.", used.ToString());
    });
}

} // namespace

// Reads and writes the whole record in one fixed order. The order also carries dependencies:
// presets come before the gauntlets that refer to them, and gauntlets before the current one,
// which is found among them by guid.
void Campaign::Serialize(Context& context, Phase phase)
{
    const bool loading = phase == Phase::Loading;
    context.Serialize(guid);
    context.Serialize(needPlayerPerkMinor);
    context.Serialize(needPlayerPerkMajor);
    context.Serialize(needRebelPerk);
    context.Serialize(campaignName);
    context.Serialize(seenPlayerPerks);
    context.Serialize(hasLost);
    context.Serialize(perkOdds);
    if (loading) {
        // One slot for each ident from 0 to the highest. A highest ident of 150 asks for 151
        // entries; a negative answer counts as 0 and asks for one. A longer stored list is kept,
        // and added slots start at 0.
        const auto wanted = static_cast<size_t>(std::max(Perk::ComputeMaxIdent(), 0)) + 1;
        if (perkOdds.size() < wanted) {
            Log::Info("Increasing the size of perkOdds from {0} to {1}. This happens if new perks are added into the "
                      "game and an older campaign save is loaded.",
                static_cast<int32_t>(perkOdds.size()), static_cast<int32_t>(wanted));
            perkOdds.resize(wanted, 0.0f);
        }
    }
    context.Serialize(difficulty);
    context.Serialize(d_narrative_size);
    context.Serialize(d_narrative_turn);
    context.Serialize(d_narrative_map);
    // The enum travels as an `int32_t`, so its stored width does not depend on its declaration.
    // While saving, the assignment back restores the same value.
    auto decision = static_cast<int32_t>(d_narrative_enabled);
    context.Serialize(decision);
    d_narrative_enabled = static_cast<DecisionNarrative>(decision);
    context.Serialize(e_narrative_map);
    context.Serialize(e_narrative_turn);
    auto event = static_cast<int32_t>(e_narrative_enabled);
    context.Serialize(event);
    e_narrative_enabled = static_cast<EventNarrative>(event);
    context.Serialize(no_advisors_used);
    context.Serialize(the_art_of_war);
    context.Serialize(honesty_is_the_best_policy);
    context.Serialize(arbitrary_deadline);
    context.IfTrueDuringSave(minimapPreset.has_value(), [&] {
        std::string name = minimapPreset.value_or("");
        context.Serialize(name);
        minimapPreset = name;
    });
    // A preset name that was read as empty counts as no preset, so the rest of the game has a
    // single form of "none" to test.
    if (loading) minimapPreset = minimapPreset.value_or("").empty() ? std::nullopt : minimapPreset;

    // While saving this is the real count; while loading it is overwritten by the stored one,
    // which then drives the loop.
    auto preset_count = static_cast<int32_t>(presets.size());
    context.Serialize(preset_count);
    if (loading) {
        presets.clear();
        for (int32_t i = 0; i < preset_count; ++i) {
            auto preset = std::make_shared<Gauntlet::Preset>();
            SerializePreset(context, *preset);
            presets.push_back(std::move(preset));
        }
    } else {
        for (const auto& preset : presets) {
            // Serializing takes a mutable reference even when it only writes, so a copy is handed
            // over and the shared preset stays untouched.
            Gauntlet::Preset written = *preset;
            SerializePreset(context, written);
        }
    }

    auto map_count = static_cast<int32_t>(gauntlets.size());
    context.Serialize(map_count);
    if (loading) {
        gauntlets.clear();
        for (int32_t i = 0; i < map_count; ++i) {
            Log::Debug("Restoring gauntlet {0} of {1}. There are now {2} gauntlets loaded.", i + 1, map_count,
                static_cast<int32_t>(gauntlets.size()) + 1);
            auto map = std::make_shared<Gauntlet>();
            // `*this` is passed half loaded: its presets are already there, which is all that the
            // gauntlet needs from it.
            SerializeGauntlet(context, phase, *map, *this);
            gauntlets.push_back(std::move(map));
        }
    } else {
        for (const auto& map : gauntlets)
            SerializeGauntlet(context, phase, *map, *this);
    }

    // The current gauntlet is a reference by guid into the list just restored. If the guid is not
    // found, the first gauntlet takes its place; with an empty list it stays null.
    const bool has_current = context.IfTrueDuringSave(currentGauntlet != nullptr, [&] {
        korvun::engine::Guid current = currentGauntlet != nullptr ? currentGauntlet->guid : korvun::engine::Guid {};
        context.Serialize(current);
        if (!loading) return;
        currentGauntlet = FindGauntlet(current);
        if (currentGauntlet == nullptr) {
            Log::Warning("Could not find gauntlet with guid '{0}'. Using first instead.", current.ToString());
            currentGauntlet = gauntlets.empty() ? nullptr : gauntlets.front();
        }
    });
    // Reached in both directions. While saving, the flag has already been written as false, so
    // this choice changes the campaign in memory and not the record being written.
    if (!has_current) {
        Log::Error("Saving or loading campign without a selected gauntlet. Using first instead.");
        currentGauntlet = gauntlets.empty() ? nullptr : gauntlets.front();
    }

    // The perk lists start empty, so nothing held before can mix with what is read. It also
    // settles the two removed lists for V15 and older, which do not store them: they remain empty.
    if (loading) {
        playerPerkPool.clear();
        rebelUnlockedPerks.clear();
        playerUnlockedPerks.clear();
        removedPlayerPerks.clear();
        removedRebelPerks.clear();
    }
    Perk::Serialize(context, phase, playerPerkPool);
    Perk::Serialize(context, phase, rebelUnlockedPerks);
    Perk::Serialize(context, phase, playerUnlockedPerks);
    if (context.version > SerializationVersion::V15) {
        Perk::Serialize(context, phase, removedPlayerPerks);
        Perk::Serialize(context, phase, removedRebelPerks);
    }
    context.Serialize(partnersPlayed);
    context.Serialize(staffPlayed);
    context.Serialize(staffSelected);
}

// Builds the complete file in memory and touches `savefile` only after the pass has succeeded, so
// a failure while serializing leaves the previous save in place. Failures, thrown or returned,
// come back as an `Error` that names the file.
Error<> Campaign::Write()
{
    const auto failed
        = [&](const std::string& reason) { return Error<>("Could not save '" + savefile + "': " + reason); };
    try {
        korvun::engine::SaveContext context(SerializationVersion::V47_SIMPLIFICATION, false);
        const Error<> pass = Context::RunPass([&] {
            korvun::engine::Benchmark benchmark("saving");
            context.Chapter(kChapter);
            Serialize(context, Phase::Saving);
            // The check must be taken before the next chapter opens. Until then the record is the
            // last chapter and the stream's length is its end; afterwards the check chapter's own
            // bytes would be counted in.
            const Context::ChapterBundle& written = context.chapters.back();
            // Stored as a signed number and cast back by `Read`, which loses nothing: 4294967295
            // is written as -1 and compares as 4294967295 again.
            auto check = static_cast<int32_t>(ChapterCheck(context, written, 0, context.Stream().Length()));
            context.Chapter(kCheckChapter);
            context.Serialize(check);
        });
        context.Complete();
        if (pass.HasError()) return failed(pass.ErrorText());
        if (Error<> written = context.WriteToFile(savefile); written.HasError()) return failed(written.ErrorText());
        context.Dispose();
        return Error<>::none();
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}

// An installed saver replaces the file entirely, and its outcome counts as success.
bool Campaign::Save()
{
    if (TheSaver()) {
        TheSaver()(*this);
        return true;
    }
    const Error<> written = Write();
    if (!written.HasError()) return true;
    // A full disk is recognised by the error's text, so `Write` must keep the underlying reason
    // inside its message. That case is not logged here, but still returns false.
    if (!App::IsDiskFull(written.ErrorText())) Log::Error("Could not save: {0}", written.ErrorText());
    return false;
}

// There are three outcomes: a campaign, an error with the cause of the refusal, or a success
// holding null when no such file exists. Callers must test the pointer as well as the error.
Error<std::shared_ptr<Campaign>> Campaign::Read(const std::string& filename)
{
    using Result = Error<std::shared_ptr<Campaign>>;
    if (!HasSavedGame(filename)) return Result(std::shared_ptr<Campaign>());
    const auto refused = [&](const std::string& reason) {
        return Result::Failure("The campaign file '" + filename + "' was refused: " + reason);
    };
    try {
        korvun::engine::LoadContext context(filename, std::filesystem::path(filename).is_absolute());
        if (const auto error = context.LoadError(); error.HasError()) return refused(error.ErrorText());
        context.RequireEveryChapter();
        context.RequireChapterEnds(true);
        auto campaign = std::make_shared<Campaign>();
        campaign->savefile = filename;
        const Error<> pass = Context::RunPass([&] {
            // Both chapters are looked up before any is opened, so a file of another kind is
            // refused with a cause the player can understand instead of a failure halfway through
            // the fields.
            const Context::ChapterBundle* record = FindChapter(context, kChapter);
            const Context::ChapterBundle* check = FindChapter(context, kCheckChapter);
            if (record == nullptr)
                throw DataFormatError("it holds no campaign (its chapters are those of another kind of file)");
            if (check == nullptr) throw DataFormatError("it has no check value, so it is not a campaign of this game");
            if (record->end < record->start) throw DataFormatError("its campaign record has no end");
            // Computed from the raw bytes before the record is parsed; `ChapterCheck` returns the
            // stream to where it was. `record->end` counts from the chapter offset, so the offset
            // is added to make it a stream position.
            const uint32_t computed
                = ChapterCheck(context, *record, context.chapterOffset, context.chapterOffset + record->end);
            context.Chapter(kChapter);
            campaign->Serialize(context, Phase::Loading);
            context.Chapter(kCheckChapter);
            int32_t stored = 0;
            context.Serialize(stored);
            // The comparison comes after parsing because the stored value lies in the chapter
            // behind the record. On a mismatch the parsed campaign is dropped and the caller gets
            // only the error.
            if (static_cast<uint32_t>(stored) != computed)
                throw DataFormatError("its check value does not match its contents: the file is damaged");
            context.RequireCurrentChapterEnded();
        });
        context.SeekEOF();
        context.Dispose();
        if (pass.HasError()) return refused(pass.ErrorText());
        return Result(std::move(campaign));
    } catch (const std::exception& e) {
        return refused(e.what());
    }
}

// This is the 32-bit FNV-1a hash: each byte is xored in first, then the product wraps modulo 2^32.
// An empty record gives 2166136261, and the single byte 0x61 gives 0xE40C292C. Existing files
// carry its result, so any change here makes `Read` refuse them.
uint32_t Campaign::RecordCheck(std::span<const uint8_t> record)
{
    uint32_t hash = 2166136261u;
    for (const uint8_t byte : record)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

// Null means either that there is no save or that it was refused; only the refusal is logged. Use
// `Read` where the difference matters.
std::shared_ptr<Campaign> Campaign::LoadFromSave(const std::string& filename)
{
    if (TheLoader()) return TheLoader()(filename);
    Error<std::shared_ptr<Campaign>> read = Read(filename);
    if (read.HasError()) {
        Log::Error("{0}", read.ErrorText());
        return nullptr;
    }
    return read.GetValue();
}

bool Campaign::HasSavedGame(const std::string& filename)
{
    return App::HasSavedGame(filename);
}

// The quicksave goes together with the named file, even when that file did not exist. The answer
// concerns the named file alone and is taken before the deletion.
bool Campaign::DeleteSave(const std::string& file)
{
    const bool existed = HasSavedGame(file);
    if (existed) App::DeleteSavedGame(file);
    const std::string quicksave(Constants::QuickSaveCampaignFilename);
    if (HasSavedGame(quicksave)) App::DeleteSavedGame(quicksave);
    return existed;
}

bool Campaign::CampaignHasSaveOrCompletedGauntlet() const
{
    if (GetNumCompleted() > 0) return true;
    std::error_code failed;
    // With an error code given, a folder that cannot be opened yields an empty range instead of an
    // exception, and the answer is false. The name is searched for anywhere in the file name, so a
    // file with something added before or after it counts too.
    for (const auto& entry : std::filesystem::directory_iterator(Constants::SaveLocation(), failed))
        if (entry.path().filename().string().find(Constants::QuickSaveCampaignFilename) != std::string::npos)
            return true;
    return false;
}

// Passing an empty function brings back reading from the file.
void Campaign::SetLoader(Loader loader)
{
    TheLoader() = std::move(loader);
}

void Campaign::SetSaver(Saver saver)
{
    TheSaver() = std::move(saver);
}

} // namespace korvun::game
