/*
 * Keeps the process-wide settings record and carries out the writing, opening, renaming and
 * deleting of saved games, next to scene changes, frame pacing and score posting. The settings sit
 * in one slot that is filled on first use and emptied by ForgetSharedSettings. Saving runs from
 * SaveGame or SaveGameWithMeta into WriteSavedGame, and loading starts in OpenSavedGame, which
 * takes the header and launch records in the order in which they were written and leaves the
 * world's chapters for later. Failures travel as error values inside these paths and become a log
 * line and a plain false or null at the calls that answer one.
 */
#include "game/app/shell/App.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/KorvunResolution.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "foundation/core/Benchmark.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/LanguageChoice.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/GameServices.h"

#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/core/Screen.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace korvun::game {

// A function-local static exists from the first call on, whatever the order of static
// initialisation. The reference to the pointer itself lets sharedSettings fill it and
// ForgetSharedSettings empty it; null means not loaded.
std::unique_ptr<GameSettings>& App::Slot()
{
    static std::unique_ptr<GameSettings> s_settings;
    return s_settings;
}

GameSettings& App::sharedSettings()
{
    if (Slot()) return *Slot();
    // A store that the program installed beforehand is kept, and the JSON file is only the
    // fallback. This has to be settled before the cloud calls below.
    if (!NativeCloud::HasStore())
        NativeCloud::SetStore(
            std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store.json"));
    // The slot is filled before the cloud and language steps, so a call back into sharedSettings
    // from one of them returns at the first line instead of building a second record.
    Slot() = std::make_unique<GameSettings>(std::make_unique<korvun::engine::FileStreamStrategy>(
        std::string(Constants::GameSettingsFile), eng::PersistentFolder().string()));
    // What the cloud delivers joins the file's write of the start-up, if any is still to come.
    Slot()->HoldWrites();
    NativeCloud::CloudSync();
    NativeCloud::CloudRetrieveAllValues();
    // A first start's choice of language joins that write too, instead of writing the file again right after.
    korvun::engine::StoreLanguageChoice();
    // A failed write is logged only; the caller still gets the settings as they stand in memory.
    if (const auto saved = Slot()->ReleaseWrites(); saved.HasError())
        korvun::engine::Log::Error("The settings could not be saved: {0}", saved.ErrorText());
    return *Slot();
}

bool App::areSharedSettingsLoaded()
{
    return Slot() != nullptr;
}

namespace {

/// The settings file's record behind sharedSettings, handed to the games the programs build.
class SharedSettingsFile final : public PlayerSettings {
public:
    GameSettings& Get() override { return App::sharedSettings(); }
    bool IsRead() const override { return App::areSharedSettingsLoaded(); }
};

} // namespace

PlayerSettings& App::SharedPlayerSettings()
{
    // The wrapper holds no settings of its own, so it stays usable after ForgetSharedSettings: the
    // next Get goes back to the slot and fills it again.
    static SharedSettingsFile s_file;
    return s_file;
}

bool App::IsNewPlayer()
{
    // Unlike areSharedSettingsLoaded, this question fills the slot on first use, with the file
    // read and the cloud steps that belong to it.
    const GameSettings& settings = sharedSettings();
    return settings.numberWins == 0 && settings.cloud.games_won == 0;
}

namespace {

using korvun::engine::Log;
using Failure = korvun::engine::Log::DiagnosticException;

/// Deletes the save when it exists; failures are logged with the caller's own text.
bool DeleteSaveFile(std::string_view filename, std::string_view failureText)
{
    try {
        const std::filesystem::path path = VeskoUtils::GetSaveLocationFileStrategy(filename)->FullPath();
        // A missing file answers false without a log line, so false means either that nothing was
        // there or that the deletion failed; only the log tells the two apart.
        if (!std::filesystem::exists(path)) return false;
        // The error value is thrown into the catch below, so it is logged in the same way as an
        // exception from resolving the path.
        if (const eng::IoResult deleted = eng::DeleteFile(path); deleted.HasError()) throw Failure(deleted.ErrorText());
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, failureText);
        return false;
    }
}

} // namespace

bool App::HasSavedGame(std::string_view savefile)
{
    try {
        return VeskoUtils::GetSaveLocationFileStrategy(savefile)->Exists();
    } catch (const std::exception& e) {
        // A location that cannot be resolved or examined counts as no save, which callers such as
        // GetSavedLauncher then treat like a missing file.
        Log::Exception(e, "file exists failure");
        return false;
    }
}

std::shared_ptr<LaunchData> App::GetSavedLauncher(std::string_view filename)
{
    try {
        if (!HasSavedGame(filename)) return nullptr;
        std::shared_ptr<LaunchData> launcher;
        auto opened = OpenSavedGame(filename);
        // OpenSavedGame answers a refused file as an error value; throwing it here leads to the
        // same log line and null answer as an exception does.
        if (!opened.TryGet(launcher)) throw Failure(opened.ErrorText());
        // Only the description is wanted; the world's chapters stay unread on purpose.
        launcher->loadContext->SeekEOF();
        launcher->loadContext->Dispose();
        // The pointer is cleared so that the returned launcher no longer carries a context from
        // which a world could be read.
        launcher->loadContext.reset();
        return launcher;
    } catch (const std::exception& e) {
        Log::Exception(e, "Couldn't load save game meta: {0} at path: {1}", e.what(), std::string(filename));
        return nullptr;
    }
}

bool App::RenameFileWithMeta(korvun::engine::SaveMeta& meta)
{
    try {
        auto file = VeskoUtils::GetSaveLocationFileStrategy(meta.filename);
        if (!file->Exists()) return false;
        // The new name is generated on a copy, and the caller's header receives it only after the
        // move has succeeded. Each earlier exit therefore leaves the header naming the file that
        // still exists.
        korvun::engine::SaveMeta renamed = meta;
        // SaveGameWithMeta passes meta.autosave in this place, so the false given here asks for
        // the name of a non-automatic save even when the header is marked automatic.
        const std::string newName = renamed.GenerateNewFileName(false);
        const std::filesystem::path from = file->FullPath();
        const std::filesystem::path to = from.parent_path() / newName;
        // Two renames within one second name the same file; the second must not replace the first's save.
        if (to != from && std::filesystem::exists(to)) throw Failure("'" + to.string() + "' exists already");
        if (const eng::IoResult moved = eng::RenameFile(from, to); moved.HasError()) throw Failure(moved.ErrorText());
        meta = std::move(renamed);
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, "line 139");
        return false;
    }
}

bool App::DeleteSavedGameWithMeta(const korvun::engine::SaveMeta& meta)
{
    return DeleteSaveFile(meta.filename, "cannot delete save");
}

// Errors arrive here as text, so the system's own messages for a full disk and an exceeded quota
// are searched for inside the reason. "Could not save 'a': No space left on device" matches where
// strerror(ENOSPC) gives that phrase. Code that passes on a write error must keep the system's
// wording, or the failure is logged as an ordinary one.
bool App::IsDiskFull(const std::string& reason)
{
    for (int code : { ENOSPC, EDQUOT })
        if (reason.find(std::strerror(code)) != std::string::npos) return true;
    return false;
}

bool App::DeleteSavedGame(std::string_view filename)
{
    return DeleteSaveFile(filename, "cannot delete save (v2)");
}

std::vector<std::string> App::GatherAutosaves()
{
    std::vector<std::string> autosaves;
    if (!HasSavedGame(Constants::QuickSaveFilename)) return autosaves;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, hence an empty list. The entries come in the order of the file system, so a
    // caller that needs the newest first has to sort them.
    for (const auto& entry : std::filesystem::directory_iterator(eng::PersistentFolder(), error)) {
        const std::string path = entry.path().string();
        if (path.find(korvun::engine::SaveMeta::AUTOSAVE_MARK) != std::string::npos) autosaves.push_back(path);
    }
    return autosaves;
}

com::korvunworks::foundation::Error<> App::WriteSavedGame(
    ISavedWorld& world, const korvun::engine::SaveMeta& meta, std::string_view filename, bool isQuitting)
{
    using com::korvunworks::foundation::Error;
    using korvun::engine::Phase;
    const auto failed = [&](const std::string& reason) {
        return Error<>("Could not save '" + std::string(filename) + "': " + reason);
    };
    try {
        const auto version = korvun::engine::CurrentSerializationVersion;
        korvun::engine::SaveContext context(version, isQuitting);
        // The record is written through a copy because the caller's header is const while
        // Serialize, which takes the phase as an argument, works on a changeable record.
        korvun::engine::SaveMeta header = meta;
        const Error<> pass = korvun::engine::Context::RunPass([&] {
            korvun::engine::Benchmark benchmark("saving");
            // The order of header, launch description and world is the file format. OpenSavedGame
            // reads the first two in this order and hands over the context at the world's
            // chapters, so a reordering here must be matched there.
            header.Serialize(context, Phase::Saving);
            world.GetLaunchData().Serialize(context, Phase::Saving);
            world.SerializeWorld(context, Phase::Saving);
            // Written after the records, yet verified by OpenSavedGame before any of them is read.
            korvun::engine::SaveMeta::WriteCheck(context);
        });
        // What the pass lent out for the records comes back whether or not the file gets written.
        context.Complete();
        if (pass.HasError()) return failed(pass.ErrorText());
        if (Error<> written = context.WriteToFile(filename); written.HasError()) return failed(written.ErrorText());
        context.Dispose();
        return Error<>::none();
    } catch (const std::exception& e) {
        return failed(e.what());
    }
}

namespace {

bool ReportSave(const com::korvunworks::foundation::Error<>& saved)
{
    if (!saved.HasError()) return true;
    // The text is passed as an argument and not as the format itself, so braces in a file name are
    // not taken for placeholders.
    if (!App::IsDiskFull(saved.ErrorText())) Log::Error("{0}", saved.ErrorText());
    return false;
}

} // namespace

bool App::SaveGame(ISavedWorld& world, std::string_view filename, bool isQuitting)
{
    return ReportSave(
        WriteSavedGame(world, korvun::engine::SaveMeta(world.GetSaveSummary(), true), filename, isQuitting));
}

bool App::SaveGameWithMeta(korvun::engine::SaveMeta& meta, ISavedWorld& world, bool isQuitting)
{
    // The header's file name is also the target of the write, so it has to be set before
    // WriteSavedGame runs. The generated name stays in the caller's header, and a later save with
    // the same header goes to the same file.
    if (meta.filename.empty()) meta.GenerateNewFileName(meta.autosave);
    return ReportSave(WriteSavedGame(world, meta, meta.filename, isQuitting));
}

com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>> App::OpenSavedGame(std::string_view filename,
    std::shared_ptr<Campaign> campaign, std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario,
    korvun::engine::SaveMeta* header, SavePath where)
{
    using Result = com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>>;
    // The context is shared because the launch description that is returned keeps it open for the
    // reading of the world.
    auto context = std::make_shared<korvun::engine::LoadContext>(filename, where == SavePath::Full);
    // At this point the format version is not yet known, which is why this message lacks it while
    // those made by the helper below include it.
    if (const auto refused = context->LoadError(); refused.HasError())
        return Result::Failure("Could not load '" + std::string(filename) + "': " + refused.ErrorText());
    context->RequireEveryChapter();
    const std::string version = std::to_string(korvun::engine::VersionNumber(context->version));
    const auto failed = [&](const std::string& reason) {
        // The refusal says why; the bytes left in the file are not a second fault to report.
        context->SeekEOF();
        return Result::Failure(
            "Could not load '" + std::string(filename) + "' (save version " + version + "): " + reason);
    };
    // A file changed since it was written, cut short or lengthened is refused before any record is read.
    if (const auto checked = korvun::engine::SaveMeta::VerifyCheck(*context); checked.HasError())
        return failed(checked.ErrorText());
    // The records read here decide which game starts: one read short or long was read at the wrong version
    // or is damaged, and must not start a half-read game.
    context->RequireChapterEnds(true);
    // Saves of version 16 and older were written before the header existed.
    if (context->version > korvun::engine::SerializationVersion::V16) {
        auto meta = korvun::engine::SaveMeta::Read(*context);
        if (meta.HasError()) return failed(meta.ErrorText());
        // For saves of version 16 and older this is not reached and the caller's header keeps its
        // former contents, so the caller should hand in one that is meaningful by itself.
        if (header != nullptr) *header = meta.GetValue();
    }
    auto launch = LaunchData::Read(context, std::move(campaign), std::move(scenario));
    if (launch.HasError()) return failed(launch.ErrorText());
    std::shared_ptr<LaunchData> read = launch.GetValue();
    // RunPass turns a failed end check into an error value, so a launch record that was not read
    // exactly to its end is refused with a message like the other faults.
    const auto ended = korvun::engine::Context::RunPass([&] { read->loadContext->RequireCurrentChapterEnded(); });
    if (ended.HasError()) return failed(ended.ErrorText());
    // The world's chapters keep the lenient reading that recovers saves of older versions.
    read->loadContext->RequireChapterEnds(false);
    if (read->meta == nullptr) return failed("its launch record names a map this game does not have");
    return Result(std::move(read));
}

// Together with the warning below, this serves the GetWorld template, whose header only
// forward-declares eng::Scenes and includes no logging.
const eng::Entity* App::FindWorldObject(const eng::Scenes& scenes)
{
    return scenes.FindEntity(WorldObjectName);
}

void App::WarnWorldObjectWithoutController()
{
    Log::Warning("Found the scene object '{0}' without its world controller", std::string(WorldObjectName));
}

void App::EnqueueExitData(ExitData exitData)
{
    // Records are appended, so those queued earlier stay ahead of this one.
    ExitData::setup().push_back(std::move(exitData));
}

bool App::LoadMenu(std::optional<ExitData> exitData)
{
    // The record is queued before the scene is asked for, so it is already waiting when the menu
    // starts. Without a running engine the record stays in the queue, and the answer is true in
    // that case too.
    if (exitData) EnqueueExitData(std::move(*exitData));
    if (eng::Engine* engine = eng::Engine::TryCurrent())
        engine->GetScenes().Load(std::string(MenuScene), eng::LoadMode::Single);
    else
        Log::Warning("No engine is running to load the menu scene '{0}'", std::string(MenuScene));
    return true;
}

void App::ApplyGenericEngineSettings()
{
    eng::Screen::SetSleepTimeout(eng::Screen::kNeverSleep);
}

namespace {

void EngageFrameRate(int framesPerSecond, int refreshesPerFrame)
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (engine == nullptr) return;
    // Starting from the engine's current settings and changing two fields leaves the other frame
    // settings as they were. Without an engine the request is dropped and not remembered for
    // later.
    eng::FrameSettings settings = engine->GetFrameSettings();
    settings.target_frame_rate = framesPerSecond;
    settings.vsync_count = refreshesPerFrame;
    engine->ApplyFrameSettings(settings);
}

} // namespace

void App::EngageHighFPS()
{
    EngageFrameRate(60, 1);
}

void App::EngageLowFPS()
{
    // The two numbers must agree with each other: on a 60 Hz display, waiting for 2 refreshes per
    // frame gives 60 / 2 = 30 frames, just as 60 / 1 = 60 in EngageHighFPS.
    EngageFrameRate(30, 2);
}

void App::SetResolution(const KorvunResolution& resolution)
{
    // A desktop window keeps its mode: the settings' full-screen row decides it, and the resolution row is
    // applied on every Apply, which would otherwise send a windowed game to full screen.
    eng::Screen::SetResolution(resolution.width, resolution.height, eng::Screen::FullScreen());
    sharedSettings().video.resolution = resolution.ident();
}

void App::SetFullscreen(bool fullscreen)
{
    eng::Screen::SetFullScreen(fullscreen);
}

bool App::IsFullscreen()
{
    return eng::Screen::FullScreen();
}

void App::UploadScore(const HighScoreEntry& entry, std::string_view uploadIdent)
{
    const std::shared_ptr<platform::GameServices> services = platform::GameServices::Shared();
    // For a player who is not signed in the score is neither posted nor kept for a later attempt.
    if (!services->IsLocalUserAuthenticated()) return;
    Log::Debug("Posting score for {0} using upload ident {1}", entry.map, std::string(uploadIdent));
    // Truncation goes towards zero, so 1234.9 is posted as 1234.
    const auto score = static_cast<int64_t>(std::trunc(entry.score));
    // The answer can come after this method has returned, so the callback owns copies of the map
    // and the ident. A captured entry reference or string view could refer to something already
    // gone.
    services->ReportScore(uploadIdent, score, [map = entry.map, ident = std::string(uploadIdent)](bool success) {
        // The platform answers on its own thread; the log and the analytics queue are the main thread's.
        VeskoUtils::RunOnMainThread([map, ident, success] {
            if (success) {
                Log::Debug("Successfully uploaded score for {0} using upload ident {1}", map, ident);
                return;
            }
            Log::Info("Failed to upload score for {0} using upload ident {1}", map, ident);
            const std::string texts[] { korvun::engine::Format(
                "Failed to upload score for {0} using upload ident {1}", map, ident) };
            Analytics::Kibana("Android_Score_upload_failed", texts);
        });
    });
}

void App::OnScoreUploaded(bool success)
{
    Log::Debug(success ? "Successfully uploaded" : "Unable to upload score");
}

com::korvunworks::foundation::Error<> App::FlushSharedSettings()
{
    // Settings that were never loaded have nothing to write. Answering success here keeps the
    // program's end from reading the file only to flush it.
    if (!Slot()) return com::korvunworks::foundation::Error<>::none();
    com::korvunworks::foundation::Error<> flushed = Slot()->Flush();
    if (flushed.HasError()) Log::Error("The game settings could not be written at the end: {0}", flushed.ErrorText());
    return flushed;
}

void App::ForgetSharedSettings()
{
    // This destroys the record, so references obtained earlier from sharedSettings must not be
    // used afterwards, and a write still being held has to be flushed first.
    Slot().reset();
}

} // namespace korvun::game
