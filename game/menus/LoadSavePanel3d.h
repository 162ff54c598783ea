#pragma once

#include "game/app/shell/NamedSaves.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
class Scenario;
} // namespace com::korvunworks::foundation

namespace eng {
class Button;
class Image;
class Label;
class Sprite;
class ScrollRect;
class Toggle;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class DoRUV3d;
class ISavedWorld;
class LaunchData;
class LoadSavePanel3d;
class PlayerSettings;

/// One row of the saved-games list: what the file's header says, or that the file is damaged.
class LoadSaveEntry : public eng::Script {
    ENG_SCRIPT(LoadSaveEntry, 0)

public:
    eng::Handle<eng::Toggle> tab; ///< Choosing it chooses the row.
    eng::Handle<eng::Image> preview;
    /// The world as it was saved, or the map's own picture for a save that holds none or a damaged one.
    std::shared_ptr<eng::Sprite> picture;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> mapDifficulty;
    eng::Handle<eng::Label> dateTime;
    eng::Handle<eng::Label> gamemodeText; ///< "Speed Run", "Scenario" or empty.
    std::string iconIdent = "speedrun";
    std::string gamemodeIcon; ///< "off_" or "on_" followed by the icon ident.
    NamedSaves::Entry entry; ///< The file shown; for the new-save row, the header the next save will start from.
    bool isNewSave = false;

    const std::optional<korvun::engine::SaveMeta>& meta() const { return entry.meta; }
    void Init(const NamedSaves::Entry& shown);
    void EnableIcon();
    void DisableIcon();
};

/// The desktop's named saved games: the list with each file's header, the chosen one's details, and loading,
/// saving over, saving anew and deleting (after a question). The menu's load screen opens it to load; a running
/// game opens it to save as well. A damaged file is listed as damaged and stays until the player deletes it.
class LoadSavePanel3d : public eng::Script {
    ENG_SCRIPT(LoadSavePanel3d, 0)

public:
    /// What the panel is opened for: its title and action button's label, the action, whether a new-save row
    /// heads the list.
    struct Bundle {
        std::string ident;
        std::function<void(LoadSavePanel3d&)> action;
        bool displayNewSave = false;
    };

    Bundle LoadBundle { "Load Game", [](LoadSavePanel3d& panel) { panel.OnLoad(); }, false };
    Bundle SaveBundle { "Save Game", [](LoadSavePanel3d& panel) { panel.OnSave(); }, true };

    eng::Handle<eng::Label> titleText;
    eng::Handle<eng::Button> action;
    eng::Handle<eng::Button> deleteButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::UiRect> content; ///< The list's rows.
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::Label> noContent;
    eng::Handle<eng::UiRect> previewParent; ///< The details of the chosen row.
    eng::Handle<eng::Image> previewImage; ///< The chosen row's picture.
    eng::Handle<eng::Image> saveAsImage; ///< The new-save row's picture: the world as the save will keep it.
    eng::Handle<eng::Label> saveName;
    eng::Handle<eng::Label> map;
    eng::Handle<eng::Label> govenor;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> reputation;
    eng::Handle<eng::Label> stability;
    eng::Handle<eng::Label> peaceProgress;
    eng::Handle<eng::Label> gameDateHeader;
    eng::Handle<eng::Label> gamedate;
    eng::Handle<eng::Label> speedToBeat;
    eng::Handle<eng::Label> damage; ///< Why a damaged file cannot be read.

    /// What closing the panel returns to.
    std::function<void()> backaction;
    /// Starts a loaded game; the menu's load screen hands it to the loader scene.
    std::function<void(std::shared_ptr<LaunchData>)> startGame;

    eng::Handle<LoadSaveEntry> selected;
    eng::Handle<LoadSaveEntry> saveAs;
    std::vector<eng::Handle<LoadSaveEntry>> entries; ///< In list order, the new-save row first when there is one.
    ISavedWorld* world = nullptr; ///< The running game, when opened to save.
    /// The running game's settings, for the panel of its pause menu, which stands under no menu root.
    PlayerSettings* gameSettings = nullptr;
    eng::Handle<DoRUV3d> mainMenu;

    static constexpr float kRowHeight = 92;

    /// The panel under the parent, filling it, hidden until opened.
    static LoadSavePanel3d& Build(eng::Transform& parent);

    void OnWillShowToSave(ISavedWorld& running);
    void OnWillShowToLoad();
    void OnWillShowToLoad(DoRUV3d& menu);
    void OnWillShow(const Bundle& bundle);

    void EntrySelected(LoadSaveEntry& entry, bool isNewSave);
    void OnLoad();
    void OnSave();
    /// Asks before deleting the chosen file; "Delete" removes it.
    void Delete();
    /// Removes the chosen file without asking (the question's answer).
    void DeleteSelected();
    void OnBack();
    void ReloadGUI();
    void EmptyEntry();
    void ClearEntries();
    /// The campaign block's buttons, when the panel was opened from the menus (else they do nothing): a new
    /// campaign as the single-player screen starts one, and the campaign load panel's Forfeit and Continue.
    void CreateCampaign();
    void DeleteCampaign();
    void LoadCampaign();
    /// The row whose file has that name, or none.
    LoadSaveEntry* Row(const std::string& fileName) const;

protected:
    void OnDisabled() override;

private:
    void SetupNewSave();
    LoadSaveEntry& CreateNewEntry(const NamedSaves::Entry& shown);
    LoadSaveEntry& AddRow();
    void PlaceRows();
    void SelectFirst();
    void LoadGame(std::shared_ptr<LaunchData> launch);
    void LoadEntry(const LoadSaveEntry& entry, std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario);
    void ShowMessage(const std::string& title, const std::string& text);
    eng::Transform* PopupRoot();

    std::vector<eng::Connection> m_connections;
    std::function<void()> m_action;
};

} // namespace korvun::game
