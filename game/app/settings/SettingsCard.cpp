/*
 * Builds the four settings cards and their rows, and carries a row's value into the stored
 * settings and the running game. Each row is made from callbacks: one applies the value, one reads
 * the current one, one sets the default and an optional one reacts to a change. Choosing a preset
 * sets the engine's level and then pushes matching values into the other video rows, while a row
 * that departs from the level turns the preset to Custom. The cards live in one static table built
 * on first use, and EngineQuality at the end reads and writes the engine's side.
 */
#include "game/app/settings/SettingsCard.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/InterfaceScaler.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/settings/PostProcessingProfileSettings.h"
#include "game/app/settings/QualitySettings.h"
#include "game/app/settings/ShadowsBundle.h"
#include "game/app/shell/App.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include <algorithm>
#include <array>
#include <span>

namespace korvun::game {

using korvun::engine::Language;
using korvun::engine::Locale;
using korvun::engine::Log;
using Video = GameSettings::Video;

namespace {

GameSettings& Settings()
{
    return App::sharedSettings();
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// A failed save is logged and not passed on; the settings in memory keep their new values.
void SaveSettings()
{
    if (auto started = Settings().Save(); started.HasError())
        Log::Error("The settings could not be saved: {0}", started.ErrorText());
}

// ---- General ----

std::vector<const Language*> OfferedLanguages()
{
    // Asked for again at each use. The language row stores only an index, so the order here must
    // match the order in which its names were listed and the one GetLanguageIndex counts by.
    return com::korvunworks::foundation::FoundationServices::sharedInstance().GetAvailableLanguages();
}

std::vector<std::unique_ptr<FieldBundle>> GeneralRows()
{
    std::vector<std::unique_ptr<FieldBundle>> rows;
    // The row's index is the stored tier, with 0 for All, 1 for Recommended and 2 for Off. The
    // clamp keeps an index outside the three choices out of the settings.
    rows.push_back(std::make_unique<CarouselBundle>(
        "Tips", "tips", "Level of tips enabled in the game.", std::vector<std::string> { "All", "Recommended", "Off" },
        [](CarouselBundle& row) { Settings().tipTier = std::clamp(row.value, 0, 2); },
        [] { return Settings().tipTier; }, [](CarouselBundle& row) { row.value = 0; }));

    std::vector<std::string> names;
    for (const Language* language : OfferedLanguages())
        names.push_back(language->localizedname);
    rows.push_back(std::make_unique<DropDownBundle<std::string>>(
        "Language", "language", "Select a language to play the game with.", std::move(names),
        [](DropDownBundle<std::string>& row) {
            const std::vector<const Language*> languages = OfferedLanguages();
            // The list is fetched anew here, so the index is checked against its present length;
            // an index outside it leaves the language unchanged.
            if (row.value < 0 || static_cast<size_t>(row.value) >= languages.size()) return;
            const Language& language = *languages[static_cast<size_t>(row.value)];
            SettingsCard::Logging("Language is being set to {0}", language.englishname);
            Locale::SwitchLanguage(language);
        },
        [] { return Locale::GetLanguageIndex(Locale::CurrentLanguage()); },
        [](DropDownBundle<std::string>& row) {
            // The default is the device's preferred language if one is found, else the game's
            // default language.
            const Language* preferred = nullptr;
            if (com::korvunworks::foundation::FoundationServices::sharedInstance().GetPreferedDeviceLanguage().TryGet(
                    preferred)
                && preferred) {
                row.value = Locale::GetLanguageIndex(*preferred);
                return;
            }
            row.value = Locale::GetLanguageIndex(Locale::DefaultLanguage());
        },
        nullptr, false, false));

    rows.push_back(std::make_unique<ToggleBundle>(
        "Invert Scrolling", "invert_scrolling", "Invert Scrolling.",
        [](ToggleBundle& row) {
            SettingsCard::Logging("Invert Scrolling {0}.", OnOff(row.value));
            // Stored as a sign, 1 or -1, not as a flag. The row reads as on only for exactly 1.
            Settings().invertScrolling = row.value ? 1 : -1;
        },
        [] { return Settings().invertScrolling == 1; }, [](ToggleBundle& row) { row.value = false; }));
    return rows;
}

// ---- Audio ----

std::unique_ptr<SliderBundle> VolumeRow(
    std::string label, std::string rowIdent, std::string tip, float GameSettings::Audio::*volume)
{
    // The member pointer lets one function serve all three volumes: the callbacks capture which
    // float to use and look up the settings record at each call. Applying passes the whole audio
    // record to the sound controller, so the new value must be stored first.
    return std::make_unique<SliderBundle>(
        std::move(label), std::move(rowIdent), std::move(tip), 1.0f, [](SliderBundle& row) { row.value = 1.0f; },
        [volume](SliderBundle& row) {
            Settings().audio.*volume = row.value;
            korvun::engine::SoundController::sharedInstance().ApplySettings(Settings().audio);
        },
        [volume] { return Settings().audio.*volume; }, true);
}

std::vector<std::unique_ptr<FieldBundle>> AudioRows()
{
    std::vector<std::unique_ptr<FieldBundle>> rows;
    rows.push_back(
        VolumeRow("Master Volume", "master_vol", "Master volume level.", &GameSettings::Audio::MasterVolume));
    rows.push_back(
        VolumeRow("Audio Effects", "audio_fx", "Audio effects volume level.", &GameSettings::Audio::SFXVolume));
    rows.push_back(VolumeRow(
        "Background Music", "bck_music", "Background music volume level.", &GameSettings::Audio::MusicVolume));
    return rows;
}

// ---- Video ----

/// The components of a type in the running scenes, hidden ones too (a hidden cloud layer is shown again).
template <class T> std::vector<T*> RunningScenes()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    return engine ? engine->GetScenes().FindAllOfType<T>(true) : std::vector<T*> {};
}

using TextDropDown = DropDownBundle<std::string>;
using ResolutionDropDown = DropDownBundle<KorvunResolution>;

/// The preset row turns Custom when a row is set against what the engine's quality level chose.
void MarkPresetCustom(FieldBundle& row)
{
    // Index 4 is Custom in the preset row's list. A row that has not been put on a card yet has no
    // preset row to change.
    if (row.card) FieldBundle::FindAndSetBundle<TextDropDown>("quality_presets", row.card->fields, 4);
}

std::string Label(const TextDropDown& row)
{
    // Falls back to the bare number when the index has no choice, so a log line can still be
    // written.
    const std::string* chosen = row.Chosen();
    return chosen ? *chosen : std::to_string(row.value);
}

/// The table's entry of the window's own size, else entry 0.
int32_t WindowResolutionIndex(std::span<const KorvunResolution> choices)
{
    // Builds the same text as an entry's ident, so a window 1920 wide and 1080 high looks for
    // "1920x1080". The aspect label plays no part in the match.
    const eng::Resolution window = eng::Screen::CurrentResolution();
    const std::string windowIdent = std::to_string(window.width) + "x" + std::to_string(window.height);
    auto found = std::find_if(
        choices.begin(), choices.end(), [&](const KorvunResolution& entry) { return entry.Equals(windowIdent); });
    return found == choices.end() ? 0 : static_cast<int32_t>(found - choices.begin());
}

// Makes a drop-down whose index is read straight from one integer of the video settings. Only
// reading goes through the member pointer; the apply callback has to store the value itself.
std::unique_ptr<TextDropDown> VideoDropDown(std::string label, std::string rowIdent, std::string tip,
    std::vector<std::string> options, TextDropDown::OnApply apply, int32_t Video::*stored, int32_t byDefault,
    TextDropDown::OnChangeAction changeAction)
{
    return std::make_unique<TextDropDown>(
        std::move(label), std::move(rowIdent), std::move(tip), std::move(options), std::move(apply),
        [stored] { return Settings().video.*stored; }, [byDefault](TextDropDown& row) { row.value = byDefault; },
        std::move(changeAction), false, true);
}

std::vector<std::unique_ptr<FieldBundle>> VideoRows()
{
    std::vector<std::unique_ptr<FieldBundle>> rows;
    rows.push_back(VideoDropDown(
        "Quality Presets", "quality_presets", "Quality presets.", { "Low", "Medium", "High", "Very High", "Custom" },
        [](TextDropDown& row) {
            SettingsCard::Logging("Setting Quality to {0} from {1}", Label(row), EngineQuality::Level());
            Settings().video.qualitylevel = row.value;
            // The row's value is stored before the engine is told. Custom passes 4, which sets the
            // engine's level but leaves its individual values as they are.
            EngineQuality::SetLevel(Settings().video.qualitylevel);
        },
        &Video::qualitylevel, 2,
        [](TextDropDown& row) {
            // Custom stands for the values already chosen, so it pushes nothing into the other
            // rows.
            if (row.value > 3) return;
            // The level is set first because the anti-aliasing, texture and sync rows below are
            // filled from what the engine then reports. For Low that is 0 samples, texture limit 1
            // and sync count 1, so those rows show Off, Half Res and Every V Blank.
            EngineQuality::SetLevel(row.value);
            if (!row.card) return;
            const auto& fields = row.card->fields;
            const auto& samples = Video::Antialiasing;
            auto sample = std::find(samples.begin(), samples.end(), EngineQuality::AntiAliasing());
            // A sample count outside the table shows as the nearest lower choice, so the row stays in range.
            int32_t aa = sample == samples.end() ? 0 : static_cast<int32_t>(sample - samples.begin());
            FieldBundle::FindAndSetBundle<TextDropDown>("shadow_quality", fields, row.value);
            FieldBundle::FindAndSetBundle<TextDropDown>("anti_aliasing", fields, aa);
            FieldBundle::FindAndSetBundle<TextDropDown>(
                "texture_quality", fields, std::clamp(EngineQuality::TextureLimit(), 0, 1));
            FieldBundle::FindAndSetBundle<TextDropDown>(
                "v_sync", fields, std::clamp(EngineQuality::VSyncCount(), 0, 2));
            // Low turns these three off and the higher presets turn them on. This is the same test
            // as in disagreesWithLevel, so the values set here agree with the level and do not
            // count as a custom choice.
            FieldBundle::FindAndSetBundle<ToggleBundle>("ambient_occlusion", fields, row.value > 0);
            FieldBundle::FindAndSetBundle<ToggleBundle>("enable_clouds", fields, row.value > 0);
            FieldBundle::FindAndSetBundle<ToggleBundle>("high_quality_water", fields, row.value > 0);
        }));
    rows.push_back(std::make_unique<DividerBundle>());

    // Only the table's sizes are offered and stored: every later lookup of the stored size reads the table.
    const std::span<const KorvunResolution, KorvunResolution::Count> table = KorvunResolution::SupportedResolutions();
    std::vector<KorvunResolution> resolutions(table.begin(), table.end());
    rows.push_back(std::make_unique<ResolutionDropDown>(
        "Resolution", "resolution", "Screen Resolution.", resolutions,
        [](ResolutionDropDown& row) {
            const KorvunResolution* chosen = row.Chosen();
            if (!chosen) return;
            // Apply reaches every row; the window is resized only for a size the player chose (or a revert),
            // so a window of a size outside the table keeps its size until then.
            if (!row.IsDirty() && !row.isReverting) return;
            // Raised before the window changes, and only for a player's change; a revert of a row
            // that is not dirty resizes without it.
            if (row.IsDirty()) SettingsCard::video().onDisplayChanged.Invoke();
            App::SetResolution(*chosen);
            if (!InterfaceScaler::FollowResolution())
                Log::Error("Changed resolution but couldn't find DoRUV or GameView");
        },
        [] {
            // Finds the row's index in three steps: the window's size while nothing is stored,
            // else the first entry whose ident equals the stored text, else entry 0 with an error
            // logged.
            const std::string& stored = Settings().video.resolution;
            const std::span<const KorvunResolution> entries = KorvunResolution::SupportedResolutions();
            // A player who never chose one plays at the window's size.
            if (stored.empty()) return WindowResolutionIndex(entries);
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].Equals(stored)) return static_cast<int32_t>(i);
            Log::Error("Supported resolutions does not include {0}. Screen size may have changed!", stored);
            return 0;
        },
        [](ResolutionDropDown& row) { row.value = KorvunResolution::ResolutionIndexFromScreen(); }, nullptr, false,
        true));

    // The current value comes from the window itself, not from the stored flag, so the row follows
    // a mode changed elsewhere.
    rows.push_back(std::make_unique<ToggleBundle>(
        "Full Screen", "full_screen", "Display the game in full screen or windowed mode.",
        [](ToggleBundle& row) {
            SettingsCard::Logging("Set display mode to {0}.", row.value ? "fullscreen" : "windowed");
            // The window answers the new mode at once, so whether this is a change is asked first.
            const bool changed = row.IsDirty();
            eng::Screen::SetFullScreen(row.value);
            Settings().video.fullscreen = row.value;
            if (changed) SettingsCard::video().onDisplayChanged.Invoke();
        },
        [] { return eng::Screen::FullScreen(); }, [](ToggleBundle& row) { row.value = true; }));

    // These toggles only have two states, so the level is reduced to Low or higher. At level 0 a
    // toggle turned on gives true against false and marks Custom; at level 3 the same toggle
    // agrees and the preset stays.
    auto disagreesWithLevel = [](ToggleBundle& row) {
        if (row.value != (EngineQuality::Level() > 0)) MarkPresetCustom(row);
    };
    // The default follows the stored preset and not the engine's level: off for Low, on for the
    // rest, Custom included.
    rows.push_back(std::make_unique<ToggleBundle>(
        "Clouds", "enable_clouds", "Show or hide clouds in game.",
        [](ToggleBundle& row) {
            SettingsCard::Logging("Turned clouds {0}.", OnOff(row.value));
            Settings().video.cloudsEnabled = row.value;
            for (CloudLayer* clouds : RunningScenes<CloudLayer>())
                clouds->GetEntity().SetActive(row.value);
        },
        [] { return Settings().video.cloudsEnabled; },
        [](ToggleBundle& row) { row.value = Settings().video.qualitylevel != 0; }, disagreesWithLevel));
    rows.push_back(std::make_unique<ToggleBundle>(
        "High Quality Water", "high_quality_water", "Render high quality water effects.",
        [](ToggleBundle& row) {
            SettingsCard::Logging("Turned highqualityWater {0}.", OnOff(row.value));
            // Must be stored before the loop, because each water object reads the shared settings
            // when it picks its material.
            Settings().video.highqualityWater = row.value;
            for (WaterRenderer3d* water : RunningScenes<WaterRenderer3d>())
                water->ApplyQualitySetting();
        },
        [] { return Settings().video.highqualityWater; },
        [](ToggleBundle& row) { row.value = Settings().video.qualitylevel != 0; }, disagreesWithLevel));
    rows.push_back(std::make_unique<ToggleBundle>(
        "Ambient Occlusion", "ambient_occlusion", "Ambient Occlusion.",
        [](ToggleBundle& row) {
            SettingsCard::Logging("Turned Ambient Occlusion {0}.", OnOff(row.value));
            // Kept as 0 or 1, and written before the loop since ApplySettings reads it back and
            // tests for exactly 1.
            Settings().video.ambientOcculsion = row.value ? 1 : 0;
            std::vector<korvun::engine::PostProcessingProfileSettings*> found
                = RunningScenes<korvun::engine::PostProcessingProfileSettings>();
            SettingsCard::Logging("Located {0} PostProcessingProfileSettings", static_cast<int>(found.size()));
            for (korvun::engine::PostProcessingProfileSettings* settings : found)
                settings->ApplySettings();
        },
        [] { return Settings().video.ambientOcculsion == 1; }, [](ToggleBundle& row) { row.value = true; },
        disagreesWithLevel));

    rows.push_back(VideoDropDown(
        "Shadow Quality", "shadow_quality", "Shadows.", { "Low", "Medium", "High", "Very High" },
        [](TextDropDown& row) {
            SettingsCard::Logging("Setting Shadows to {0} from {1}", Label(row), Settings().video.shadows);
            // Shadows are compared with the preset level, as each level has a shadow choice of the
            // same index. Level 2 with shadow row 1 therefore stores the preset as Custom.
            SettingsCard::CompareSetting(EngineQuality::Level(), row.value);
            Settings().video.shadows = row.value;
            const auto& presets = ShadowsBundle::GetAll();
            // The clamp needs at least one preset, since with an empty list its upper bound would
            // fall below 0.
            presets[static_cast<size_t>(std::clamp(row.value, 0, static_cast<int32_t>(presets.size()) - 1))].onApply();
        },
        &Video::shadows, 2,
        [](TextDropDown& row) {
            if (row.value != EngineQuality::Level()) MarkPresetCustom(row);
        }));
    rows.push_back(VideoDropDown(
        "Anti-Aliasing", "anti_aliasing", "Anti-Aliasing.", { "Off", "2x", "4x", "8x" },
        [](TextDropDown& row) {
            SettingsCard::Logging("Setting AA to {0} from {1}", Label(row), EngineQuality::AntiAliasing());
            // The row and the settings hold an index into the sample table, while the engine holds
            // the sample count. Both comparisons in this row are made on counts, so the index has
            // to be translated first.
            const int32_t count = Video::Antialiasing[static_cast<size_t>(std::clamp(row.value, 0, 3))];
            // Has to come before SetAntiAliasing below; afterwards the engine would already hold
            // the new count and no difference would be seen.
            SettingsCard::CompareSetting(EngineQuality::AntiAliasing(), count);
            Settings().video.antialiasing = row.value;
            QualitySettings::Current().SetAntiAliasing(count);
        },
        &Video::antialiasing, 1,
        [](TextDropDown& row) {
            if (Video::Antialiasing[static_cast<size_t>(std::clamp(row.value, 0, 3))] != EngineQuality::AntiAliasing())
                MarkPresetCustom(row);
        }));
    rows.push_back(VideoDropDown(
        "Texture Quality", "texture_quality", "Texture Quality.", { "Full Res", "Half Res" },
        [](TextDropDown& row) {
            SettingsCard::Logging("Setting Texture quality to {0} from {1}", Label(row), EngineQuality::TextureLimit());
            // Compared before the limit is written, for the same reason as the sample count. The
            // row's index is itself the mipmap limit: 0 for full and 1 for half resolution.
            SettingsCard::CompareSetting(EngineQuality::TextureLimit(), row.value);
            Settings().video.textureQuality = row.value;
            QualitySettings::Current().globalTextureMipmapLimit = Settings().video.textureQuality;
        },
        &Video::textureQuality, 0,
        [](TextDropDown& row) {
            if (row.value != EngineQuality::TextureLimit()) MarkPresetCustom(row);
        }));
    std::vector<std::string> targets;
    // The last table entry is left out and offered as Maximum instead, so five entries would give
    // four numbers and the word. Writing the test as i + 1 also keeps an empty table from wrapping
    // the unsigned size.
    for (size_t i = 0; i + 1 < Video::fpsTargets.size(); ++i)
        targets.push_back(Locale::Number(Video::fpsTargets[i], false));
    targets.emplace_back("Maximum");
    rows.push_back(VideoDropDown(
        "Target Framerate", "target_fps", "The frames-per-second (FPS) that the game should aim for.",
        std::move(targets),
        [](TextDropDown& row) {
            // Turns an index into a frame rate, with the nearest end of the table for one outside
            // it. The stored index goes through this too, as a settings file may hold a value the
            // table does not cover.
            const auto at = [](int32_t index) {
                return Video::fpsTargets[static_cast<size_t>(
                    std::clamp(index, 0, static_cast<int32_t>(Video::fpsTargets.size()) - 1))];
            };
            const int32_t stored = Settings().video.fpsTarget;
            SettingsCard::Logging(
                "Target framerate to {0} ({1}) from {2} ({3})", Label(row), at(row.value), stored, at(stored));
            // The index is stored, and the rate looked up from it goes to the engine. Frame rate
            // is not part of a preset, so this row neither compares with the engine nor marks
            // Custom.
            Settings().video.fpsTarget = row.value;
            EngineQuality::SetTargetFrameRate(at(Settings().video.fpsTarget));
        },
        &Video::fpsTarget, 1, nullptr));
    rows.push_back(VideoDropDown(
        "V Sync", "v_sync", "V Sync Count.", { "Off", "Every V Blank", "Every other V Blank" },
        [](TextDropDown& row) {
            SettingsCard::Logging("V Sync to {0} from {1}", Label(row), EngineQuality::VSyncCount());
            // Compares with the engine's count before SetVSyncCount replaces it. The row's index
            // is the count itself: 0 is off, 1 waits for every blank and 2 for every other one.
            SettingsCard::CompareSetting(EngineQuality::VSyncCount(), row.value);
            Settings().video.vSyncCount = row.value;
            EngineQuality::SetVSyncCount(Settings().video.vSyncCount);
        },
        &Video::vSyncCount, 1,
        [](TextDropDown& row) {
            if (row.value != EngineQuality::VSyncCount()) MarkPresetCustom(row);
        }));
    return rows;
}

// ---- Keys ----

std::vector<std::unique_ptr<FieldBundle>> KeyRows()
{
    using I = ButtonEvent::Ident;
    // The order in which the key rows appear on the card. A binding missing from this list gets no
    // row.
    constexpr std::array kOrder { I::back_button, I::camera_forward, I::camera_left, I::camera_right, I::camera_back,
        I::camera_zoom_in, I::camera_zoom_out, I::tab_civ, I::tab_gov, I::tab_milit, I::tab_multi, I::command_window,
        I::region_window, I::zone_overview, I::stats_window, I::pause_time, I::normal_time, I::fast_time,
        I::fastest_time, I::next_zone, I::previous_zone, I::tab_overview, I::tab_stability, I::tab_population_support,
        I::tab_security, I::tab_terrain, I::tab_road, I::tab_population_level, I::tab_accessibility };
    std::vector<std::unique_ptr<FieldBundle>> rows;
    for (I binding : kOrder)
        rows.push_back(std::make_unique<KeyBindBundle>(ButtonEvent::Get(binding)));
    return rows;
}

} // namespace

// The member order is the order in which the cards register themselves, and so the order GetAll
// returns: General, Audio, Video, Keys. Each card is constructed in place, which keeps the
// addresses taken in its constructor valid.
struct SettingsCard::Table {
    SettingsCard general { "General", GeneralRows(), false };
    SettingsCard audio { "Audio", AudioRows(), true };
    SettingsCard video { "Video", VideoRows(), false };
    SettingsCard keys { "Keys", KeyRows(), false };
};

// Gives each row a pointer back to its card and adds the card to the list of all cards. Both are
// plain pointers, so a card must stay at its address for as long as its rows or the list are used.
SettingsCard::SettingsCard(std::string cardIdent, std::vector<std::unique_ptr<FieldBundle>> rows, bool hideApply)
    : ident(std::move(cardIdent))
    , hideApplyButton(hideApply)
    , fields(std::move(rows))
{
    for (const std::unique_ptr<FieldBundle>& row : fields)
        row->card = this;
    AllCards().push_back(this);
}

// The first call builds all four cards. Code that runs during that build, such as the row
// functions, must not ask for a card, because entering this initialisation again on the same
// thread is undefined; callbacks that run later may.
SettingsCard::Table& SettingsCard::Cards()
{
    static Table s_table;
    return s_table;
}

SettingsCard& SettingsCard::general()
{
    return Cards().general;
}
SettingsCard& SettingsCard::audio()
{
    return Cards().audio;
}
SettingsCard& SettingsCard::video()
{
    return Cards().video;
}
SettingsCard& SettingsCard::keys()
{
    return Cards().keys;
}

// A static apart from the table, because the card constructors add to it while the table is still
// being built.
std::vector<SettingsCard*>& SettingsCard::AllCards()
{
    static std::vector<SettingsCard*> s_all;
    return s_all;
}

std::vector<SettingsCard*>& SettingsCard::GetAll()
{
    // Called for its effect: without it the list would be empty until some card had been asked
    // for.
    Cards();
    return AllCards();
}

bool SettingsCard::IsDirty() const
{
    for (const std::unique_ptr<FieldBundle>& row : fields) {
        if (row->IsDirty()) return true;
        // A key row carries a second binding in a bundle of its own, which its own IsDirty is not
        // relied on to cover, so it is asked separately.
        if (auto* key = dynamic_cast<const KeyBindBundle*>(row.get()); key && key->alternative->IsDirty()) return true;
    }
    return false;
}

// Listeners are told once, after the last row has been reverted, and the settings are saved after
// that, so changes a listener makes to the record are written too.
void SettingsCard::RevertAllFields()
{
    for (const std::unique_ptr<FieldBundle>& row : fields)
        row->Revert();
    onRevertComplete.Invoke();
    SaveSettings();
}

// Stores the preset as Custom, index 4, and saves at once when a chosen value differs from the
// engine's. With 2 samples in the engine and 4 chosen it does so; with 2 and 2 it does nothing.
// Callers must pass the engine's value from before their own change.
void SettingsCard::CompareSetting(int32_t qsValue, int32_t bundleValue)
{
    if (qsValue == bundleValue) return;
    Settings().video.qualitylevel = 4;
    SaveSettings();
}

// Returns the first row with that ident, or null. The card keeps ownership of the row.
FieldBundle* SettingsCard::Find(const std::string& rowIdent) const
{
    for (const std::unique_ptr<FieldBundle>& row : fields)
        if (row->ident == rowIdent) return row.get();
    return nullptr;
}

// ---- The engine's quality values ----

namespace {

// One preset's values in the engine's own units: a sample count, a mipmap limit and a sync count.
// Very High, for example, is 4 samples, full resolution textures and a wait for every blank.
// Shadows are not held here, as the shadow row applies them.
struct LevelValues {
    int32_t antiAliasing;
    int32_t textureLimit;
    int32_t vSync;
};
/// What the presets Low, Medium, High and Very High set in the engine.
constexpr std::array<LevelValues, 4> kLevels { { { 0, 1, 1 }, { 2, 0, 1 }, { 2, 0, 1 }, { 4, 0, 1 } } };

} // namespace

int32_t EngineQuality::Level()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    // Without a running engine the answer is 2, the index of High, which is also the preset row's
    // default.
    return engine ? engine->GetQuality().level : 2;
}

// The level is recorded in the engine whatever its value, but only 0 to 3 have an entry in the
// table. Custom therefore changes the level and keeps the samples, texture limit and sync count
// that were set one by one.
void EngineQuality::SetLevel(int32_t level)
{
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        eng::QualitySettings quality = engine->GetQuality();
        quality.level = level;
        engine->SetQuality(quality);
    }
    if (level < 0 || level > 3) return;
    const LevelValues& values = kLevels[static_cast<size_t>(level)];
    QualitySettings::Current().SetAntiAliasing(values.antiAliasing);
    QualitySettings::Current().globalTextureMipmapLimit = values.textureLimit;
    SetVSyncCount(values.vSync);
}

int32_t EngineQuality::AntiAliasing()
{
    return QualitySettings::Current().antiAliasing;
}

int32_t EngineQuality::TextureLimit()
{
    return QualitySettings::Current().globalTextureMipmapLimit;
}

int32_t EngineQuality::VSyncCount()
{
    // With no engine the count reads as 1, the sync row's default.
    eng::Engine* engine = eng::Engine::TryCurrent();
    return engine ? engine->GetFrameSettings().vsync_count : 1;
}

void EngineQuality::SetVSyncCount(int32_t count)
{
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        // Changes a copy of the current frame settings and applies it whole, so the target frame
        // rate set elsewhere is kept. Without an engine the request is dropped.
        eng::FrameSettings frame = engine->GetFrameSettings();
        frame.vsync_count = count;
        engine->ApplyFrameSettings(frame);
    }
}

void EngineQuality::SetTargetFrameRate(int32_t target)
{
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        // Starts from the current frame settings so that the sync count survives the change of
        // rate.
        eng::FrameSettings frame = engine->GetFrameSettings();
        frame.target_frame_rate = target;
        engine->ApplyFrameSettings(frame);
    }
}

} // namespace korvun::game
