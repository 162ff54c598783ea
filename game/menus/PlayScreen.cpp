/*
 * Starts a new game or resumes the quick save from the menus. A new game passes through
 * QuickSaveCheck and on to the map selection; resuming reads the save's metadata, loads the
 * scenario it names if it has one, compares versions and then opens the save itself. Both loading
 * paths end in LoadGame, which puts the launch description on the menu root and moves to the
 * preloader, and the preloader starts the game from that description. Popups and scenario loads
 * answer through callbacks that hold handles to the screen, so an answer that comes after the
 * screen is gone does nothing to it.
 */
#include "game/menus/PlayScreen.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/platform/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/MenuPopup.h"
#include "game/app/tables/Constants.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <filesystem>
#include <string>

namespace korvun::game {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SaveMeta;
using korvun::engine::SoundController;

namespace {

// Gives the popups their parent. The root is reached through a handle, so the result is null when
// the screen has no root.
eng::Transform* PopupRoot(const MenuScreen& screen)
{
    DoRUV* root = screen.doRUV.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

void ShowError(const MenuScreen& screen, const std::string& text)
{
    MenuPopup::Show(PopupRoot(screen), Locale::Text("Error"), text, Locale::Text("OK"), "", nullptr, nullptr);
}

} // namespace

PlayScreen& PlayScreen::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Play Screen", { 0, 0 }, { 1, 1 });
    AddPanel(rect.GetTransform(), "Backdrop", { 0, 0 }, { 1, 1 }, MenuLook::kPanel);
    AddLabel(rect.GetTransform(), "Title", "<b>Play</b>", 64, { 0.1f, 0.68f }, { 0.9f, 0.8f }, MenuLook::kTitle);
    PlayScreen& screen = rect.GetEntity().Add<PlayScreen>();
    screen.rectTransform = &rect;
    screen.playButton = &AddButton(rect.GetTransform(), "New Game", "New Game", { 0.5f, 0.57f }, { 260, 64 });
    screen.resumeButton = &AddButton(rect.GetTransform(), "Resume", "Resume", { 0.5f, 0.57f }, { 260, 64 });
    // Resume shares New Game's anchor and is moved down by one button step, so the gap between
    // them stays the same at any canvas height.
    screen.resumeButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -MenuLook::kButtonStep });
    screen.backButton = &AddButton(rect.GetTransform(), "Back", "Back", { 0.5f, 0.2f }, { 200, 56 });
    // The handlers refer to the screen directly, and their connections are kept in the screen's
    // own members.
    screen.m_play = screen.playButton->onClick.Connect([&screen] { screen.GoPlay(); });
    screen.m_resume = screen.resumeButton->onClick.Connect([&screen] { screen.GoLoadGame(); });
    screen.m_back = screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    });
    rect.GetEntity().SetActive(false);
    return screen;
}

void PlayScreen::OnWillBecomeVisible(MenuScreen*, bool)
{
    // A new game from here is a plain one: whatever scenario the last set-up carried is dropped.
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->launcher) root->launcher->scenario = nullptr;
    // Checked at each showing, because a quick save can appear or be deleted between two visits.
    if (resumeButton) resumeButton->interactable = App::HasSavedGame(Constants::QuickSaveFilename);
}

void PlayScreen::QuickSaveCheck(
    std::string_view extension, std::function<void()> onContinue, std::function<void()> onLoad)
{
    if (!App::HasSavedGame(extension)) {
        if (onContinue) onContinue();
        return;
    }
    // The answer can come after this call has returned, so the name is copied into a string; the
    // string_view might by then point at text that is gone.
    MenuPopup::Show(
        PopupRoot(*this), Locale::Text("Start New Game?"),
        Locale::Text("You have an existing save game. Starting a new game will overwrite your save. Would you like "
                     "to start a new game or load a previous save?"),
        Locale::Text("New Game"), Locale::Text("Load"),
        [file = std::string(extension), onContinue](MenuPopup&) {
            // The save is deleted before the new game's next step, so turning back later does not
            // bring it back.
            App::DeleteSavedGame(file);
            if (onContinue) onContinue();
        },
        [onLoad](MenuPopup&) {
            if (onLoad) onLoad();
        });
}

void PlayScreen::GoPlay()
{
    // Without a quick save the map selection opens at once. With one, the player's answer leads
    // either there, with the save deleted, or into GoLoadGame.
    QuickSaveCheck(
        Constants::QuickSaveFilename,
        [handle = eng::Handle<PlayScreen>(this)] {
            PlayScreen* screen = handle.Get();
            if (screen == nullptr) return;
            if (DoRUV* root = screen->doRUV.Get(); root != nullptr && screen->mapSelect)
                root->GoForwardWithSound(*screen->mapSelect);
        },
        [handle = eng::Handle<PlayScreen>(this)] {
            if (PlayScreen* screen = handle.Get()) screen->GoLoadGame();
        });
}

void PlayScreen::GoLoadGame()
{
    SoundController::Click();
    // Checked again although the Resume button is disabled without a save: the popup's Load choice
    // also leads here, and the file may have gone since the earlier check.
    if (!App::HasSavedGame(Constants::QuickSaveFilename)) {
        MenuPopup::Show(PopupRoot(*this), Locale::Text("No saved game"),
            Locale::Text("There is no saved game available for starting."), Locale::Text("OK"), "", nullptr, nullptr);
        return;
    }
    Analytics::Kibana("gameloaded");
    // The metadata is enough to tell whether a scenario must be loaded first; the save itself is
    // opened later, in LoadGame.
    const com::korvunworks::foundation::Error<SaveMeta> header = SaveMeta::ReadFromFile(Constants::QuickSaveFilename);
    if (header.HasError()) {
        Log::Error("Unable to load save game: {0}", header.ErrorText());
        ShowError(*this, Locale::Text("Unable to load your saved game. The save file is corrupted."));
        return;
    }
    const SaveMeta& meta = header.GetValue();
    if (!meta.isScenario()) {
        LoadGame(nullptr);
        return;
    }
    const std::string folder = meta.scenarioDir.value_or("");
    const std::filesystem::path custom = Scenario::GetScenarioSaveRoot() / folder;
    // The metadata is copied into the callback because header is local to this call, while the
    // version check needs it once the scenario has loaded.
    const auto onLoaded
        = [handle = eng::Handle<PlayScreen>(this), meta](com::korvunworks::foundation::Error<Scenario> scenario) {
              if (PlayScreen* screen = handle.Get()) screen->OnScenarioLoadComplete(std::move(scenario), meta);
          };
    // With an error code, is_directory reports a missing or unreadable path as false instead of
    // throwing.
    std::error_code missing;
    // A custom scenario is preferred to an official one of the same folder name. The empty check
    // is needed because joining an empty name to the save root gives the root itself, which could
    // pass as a directory; a save without a folder therefore falls through to the error.
    if (!folder.empty() && std::filesystem::is_directory(custom, missing)) {
        App::LoadScenario(custom.string(), onLoaded);
    } else if (!folder.empty() && eng::Resources::TryLoadText(Scenario::GetOfficialScenarioMetaFilepath(folder))) {
        App::LoadOfficialScenario(folder, onLoaded);
    } else {
        Log::Error("Failed to load scenario from path {0}", custom.string());
        ShowError(*this, Locale::Text("Cannot load save game - failed to locate the associated scenario."));
    }
}

void PlayScreen::OnScenarioLoadComplete(com::korvunworks::foundation::Error<Scenario> scenario, const SaveMeta& meta)
{
    if (scenario.HasError()) {
        Log::Warning("{0}", scenario.ErrorText());
        ShowError(
            *this, Locale::Text("Failed to load the scenario associated with this save.\n{0}", scenario.ErrorText()));
        return;
    }
    // Held in a shared pointer so that the scenario survives in the popup's callback until the
    // player answers.
    auto loaded = std::make_shared<const Scenario>(scenario.GetValue());
    // Any difference asks the player, whether the scenario is newer or older: a save made with
    // version 500 prompts for 600 and for 400 alike.
    if (loaded->meta.ticksLastSaved == meta.scenarioVersion) {
        LoadGame(std::move(loaded));
        return;
    }
    MenuPopup::Show(
        PopupRoot(*this), Locale::Text("Scenario version mismatch"),
        Locale::Text("<b>Warning:</b>\nThe scenario version associated with this save game does not match the current "
                     "scenario version. This may cause issues when the game is loaded. Are you sure you wish to "
                     "continue?"),
        Locale::Text("Continue Anyway"), Locale::Text("Cancel"),
        [handle = eng::Handle<PlayScreen>(this), loaded](MenuPopup&) {
            if (PlayScreen* screen = handle.Get()) screen->LoadGame(loaded);
        },
        nullptr);
}

void PlayScreen::LoadGame(std::shared_ptr<const Scenario> scenario)
{
    DoRUV* root = doRUV.Get();
    // Checked before the save is opened, since the result has nowhere to go without a root.
    if (root == nullptr) return;
    const auto opened = App::OpenSavedGame(Constants::QuickSaveFilename, nullptr, std::move(scenario));
    if (opened.HasError()) {
        Log::Error("Unable to load save game: {0}", opened.ErrorText());
        ShowError(*this, Locale::Text("Unable to load your saved game. The save file is corrupted."));
        return;
    }
    // Must be set before the preloader is shown, because PreloaderScreen starts the game from the
    // root's launcher as soon as it has become visible.
    root->launcher = opened.GetValue();
    if (preloader) root->GoForward(*preloader);
}

PreloaderScreen& PreloaderScreen::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Preloader", { 0, 0 }, { 1, 1 });
    AddPanel(rect.GetTransform(), "Backdrop", { 0, 0 }, { 1, 1 }, MenuLook::kPanel);
    AddLabel(rect.GetTransform(), "Caption", "Preparing the operation...", 32, { 0.1f, 0.45f }, { 0.9f, 0.55f });
    PreloaderScreen& screen = rect.GetEntity().Add<PreloaderScreen>();
    screen.rectTransform = &rect;
    // The player cannot step back from here while the game is being started.
    screen.allowBack = false;
    rect.GetEntity().SetActive(false);
    return screen;
}

void PreloaderScreen::OnDidBecomeVisible(MenuScreen*, bool)
{
    // Done after the screen has become visible rather than before, so the caption is up when the
    // start begins.
    if (DoRUV* root = doRUV.Get()) root->StartGameWithLauncher();
}

} // namespace korvun::game
