/*
 * Runs one panel that serves both for saving a running game and for loading a saved one. An
 * OnWillShow call picks the mode through a Bundle, rebuilds the rows from the listed files and
 * selects the first; selecting a row fills the details on the right, and the action button then
 * saves or loads the selected row. The entries list holds the rows in display order, and PlaceRows
 * must run after each change to it. The world pointer is set for saving and null for loading.
 * Popups and scenario lookups answer later, so their callbacks hold handles and check them before
 * use.
 */
#include "game/menus/LoadSavePanel3d.h"

#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SavedScenario.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SaveMeta;
using korvun::engine::SoundController;

namespace {

// A custom name in the header wins if it is not empty. Otherwise the map table is asked, and an
// unknown map reads "Unknown".
std::string RegionName(const SaveMeta& meta)
{
    if (meta.custom_region_name && !meta.custom_region_name->empty()) return Locale::Text(*meta.custom_region_name);
    const Launcher* map = Launcher::GetByIdent(meta.mapIdent);
    return Locale::Text(map != nullptr ? map->region_name : std::string("Unknown"));
}

std::string GovernorName(const SaveMeta& meta)
{
    if (meta.custom_partner_name && !meta.custom_partner_name->empty()) return Locale::Text(*meta.custom_partner_name);
    return Locale::Text(Partner::GetByIdent(meta.partnerIdent).title);
}

/// "Mar 2027 (4 months)": the game's date and how long the game has run.
std::string GameDate(const SaveMeta& meta)
{
    // Counts the difference in months: November 2026 to March 2027 gives 4. Differences of 0 and 1
    // both take the "< 1 month" form below.
    const int32_t months = meta.gamedate.TotalMonths() - meta.startdate.TotalMonths();
    if (months > 1)
        return Locale::Text("{0} {1} ({2} months)", Locale::Month(meta.gamedate), meta.gamedate.year, months);
    return Locale::Text("{0} {1} (< 1 month)", Locale::Month(meta.gamedate), meta.gamedate.year);
}

/// The picture a row shows: the world the header keeps, else the map's own picture (none for a map the game does not
/// know). A save without a picture, or with one that cannot be read, says so in the log by its file's name.
std::shared_ptr<eng::Sprite> SavedWorldPicture(const NamedSaves::Entry& shown)
{
    // A damaged save has no header, so there is neither a thumbnail nor a map to take a picture
    // from.
    if (!shown.meta) return nullptr;
    const SaveMeta& header = *shown.meta;
    const Launcher* region = Launcher::GetByIdent(header.mapIdent);
    // Kept as a function so that the map's picture is loaded just when the save's own cannot be
    // used.
    const auto mapPicture = [region] { return region != nullptr ? LoadPortrait(region->preview_image) : nullptr; };
    // The new-save row names no file yet: only listed files are reported.
    const bool listed = !shown.path.empty();
    const std::string file = shown.FileName();
    if (header.thumbnail.empty()) {
        if (listed) Log::Info("The saved game '{0}' holds no picture of the world: its map's picture stands in.", file);
        return mapPicture();
    }
    const eng::IoValue<eng::PngImage> decoded = eng::DecodeImage(header.thumbnail);
    if (decoded.HasError()) {
        if (listed)
            Log::Warning("The saved game '{0}' holds a picture that cannot be read ({1}): its map's picture stands in.",
                file, decoded.ErrorText());
        return mapPicture();
    }
    const eng::PngImage& image = decoded.Value();
    auto texture = std::make_shared<eng::Texture>(eng::Texture::FromTopDownRgba(image.width, image.height, image.rgba));
    texture->name = file;
    texture->Apply();
    return eng::Sprite::Create(std::move(texture));
}

// Without a picture the image is tinted in the button colour, so it appears as a plain block;
// white shows a real picture in its own colours.
void ShowPicture(const eng::Handle<eng::Image>& image, const std::shared_ptr<eng::Sprite>& picture)
{
    eng::Image* shown = image.Get();
    if (shown == nullptr) return;
    shown->sprite = picture;
    shown->color = picture != nullptr ? eng::Color::White() : MenuLook::kButton;
}

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

void Show(eng::Component* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

} // namespace

// Keeps a copy of the entry and of its picture, which the details reuse without decoding again. It
// may be called again on the same row, as OnSave does after overwriting a file.
void LoadSaveEntry::Init(const NamedSaves::Entry& shown)
{
    entry = shown;
    picture = SavedWorldPicture(entry);
    ShowPicture(preview, picture);
    // No header means the file could not be read. Its file name takes the place of the map, so the
    // player can still tell which save it is.
    if (!entry.meta) {
        SetText(title, Locale::Text("Damaged save"));
        SetText(mapDifficulty, entry.FileName());
        SetText(dateTime, Locale::Text("It cannot be read"));
        SetText(gamemodeText, "");
        return;
    }
    const SaveMeta& header = *entry.meta;
    SetText(title, header.operationName);
    const Launcher* region = Launcher::GetByIdent(header.mapIdent);
    SetText(mapDifficulty,
        Locale::Text("{0} - {1}", Locale::Text(region != nullptr ? region->region_name : std::string("Unknown")),
            Locale::Text(Difficulty::ByName(header.difficulty))));
    SetText(dateTime, Locale::Text("{0} - {1}", header.realdate, header.time));
    // Must be set before DisableIcon, which builds the icon's name from it: a speed run gives
    // "off_speedrun", and selecting the row changes that to "on_speedrun".
    iconIdent = header.isSpeedrun ? "speedrun" : "scenario";
    SetText(gamemodeText,
        header.isSpeedrun         ? Locale::Text("Speed Run")
            : header.isScenario() ? Locale::Text("Scenario")
                                  : std::string());
    DisableIcon();
}

void LoadSaveEntry::EnableIcon()
{
    gamemodeIcon = "on_" + iconIdent;
}

void LoadSaveEntry::DisableIcon()
{
    gamemodeIcon = "off_" + iconIdent;
}

// Builds the list on the left, the details on the right and the three buttons, then leaves the
// panel hidden until it is needed. The click handlers hold the panel by reference, and their
// connections are stored in the panel itself.
LoadSavePanel3d& LoadSavePanel3d::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Load Save Panel", { 0, 0 }, { 1, 1 });
    eng::Transform& root = rect.GetTransform();
    LoadSavePanel3d& panel = rect.GetEntity().Add<LoadSavePanel3d>();
    AddBackdrop(root);
    panel.titleText = &AddLabel(root, "Title", "", 44, { 0.04f, 0.86f }, { 0.6f, 0.96f }, MenuLook::kTitle);
    panel.titleText->alignment = eng::TextAlignment::MiddleLeft;

    eng::ScrollRect& scroll = AddRowList(root, "Saves", { 0.04f, 0.16f }, { 0.5f, 0.84f }, false);
    panel.scrollRect = &scroll;
    panel.content = scroll.content.Get();
    panel.noContent
        = &AddLabel(root, "No Saves", Locale::Text("No saved games yet"), 28, { 0.04f, 0.4f }, { 0.5f, 0.6f });

    eng::UiRect& details = AddRect(root, "Details", { 0.54f, 0.16f }, { 0.96f, 0.84f });
    panel.previewParent = &details;
    eng::Transform& facts = details.GetTransform();
    panel.saveName = &AddLabel(facts, "Save Name", "", 30, { 0, 0.88f }, { 1, 1 }, MenuLook::kTitle);
    eng::Image& picture = AddPanel(facts, "Preview", { 0.1f, 0.63f }, { 0.9f, 0.87f }, MenuLook::kButton);
    picture.preserveAspect = true;
    panel.previewImage = &picture;
    // Pairs a heading with the panel member that will hold its value label, so one loop can build
    // the whole table of facts.
    struct Fact {
        const char* heading;
        eng::Handle<eng::Label> LoadSavePanel3d::*value;
    };
    static constexpr Fact kFacts[] { { "Region", &LoadSavePanel3d::map }, { "Governor", &LoadSavePanel3d::govenor },
        { "Difficulty", &LoadSavePanel3d::difficulty }, { "Reputation", &LoadSavePanel3d::reputation },
        { "Stability", &LoadSavePanel3d::stability }, { "Peace", &LoadSavePanel3d::peaceProgress },
        { "Date", &LoadSavePanel3d::gamedate } };
    // Lines are 0.07 high and 0.075 apart: Region spans 0.54 to 0.61, Governor 0.465 to 0.535.
    // After seven facts top is 0.085, which leaves 0.015 to 0.085 for the score to beat.
    float top = 0.61f;
    for (const Fact& fact : kFacts) {
        eng::Label& heading = AddLabel(facts, std::string(fact.heading) + " Header", Locale::Text(fact.heading), 20,
            { 0, top - 0.07f }, { 0.4f, top });
        heading.alignment = eng::TextAlignment::MiddleLeft;
        // This heading is kept because EntrySelected switches it between "Date" and "Turn".
        if (fact.value == &LoadSavePanel3d::gamedate) panel.gameDateHeader = &heading;
        eng::Label& value = AddLabel(facts, fact.heading, "", 20, { 0.4f, top - 0.07f }, { 1, top });
        value.alignment = eng::TextAlignment::MiddleLeft;
        panel.*fact.value = &value;
        top -= 0.075f;
    }
    panel.speedToBeat = &AddLabel(facts, "Speed To Beat", "", 20, { 0, top - 0.07f }, { 1, top });
    panel.damage = &AddLabel(facts, "Damage", "", 18, { 0, 0 }, { 1, 0.5f }, MenuLook::kLocked);

    panel.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    panel.deleteButton = &AddButton(root, "Delete", Locale::Text("Delete"), { 0.62f, 0.07f }, { 200, 56 });
    panel.action = &AddButton(root, "Action", "", { 0.86f, 0.07f }, { 220, 56 });
    panel.m_connections.push_back(panel.backButton->onClick.Connect([&panel] { panel.OnBack(); }));
    panel.m_connections.push_back(panel.deleteButton->onClick.Connect([&panel] { panel.Delete(); }));
    // The button calls whatever m_action holds at the time of the click, so OnWillShow can switch
    // between saving and loading without connecting it again.
    panel.m_connections.push_back(panel.action->onClick.Connect([&panel] {
        if (panel.m_action) panel.m_action();
    }));
    rect.GetEntity().SetActive(false);
    return panel;
}

// The world has to be set before OnWillShow, which adds the new-save row just when there is one.
// It is kept as a plain pointer, so the running game must outlive its use here.
void LoadSavePanel3d::OnWillShowToSave(ISavedWorld& running)
{
    world = &running;
    OnWillShow(SaveBundle);
}

// Clearing the world keeps the new-save row out of the list and makes OnSave return without
// writing.
void LoadSavePanel3d::OnWillShowToLoad()
{
    world = nullptr;
    OnWillShow(LoadBundle);
}

// Remembers the menu, which then hosts the popups, gives access to the campaign screens and makes
// OnDisabled drop the rows.
void LoadSavePanel3d::OnWillShowToLoad(DoRUV3d& menu)
{
    mainMenu = &menu;
    OnWillShowToLoad();
}

void LoadSavePanel3d::OnWillShow(const Bundle& bundle)
{
    ClearEntries();
    SetText(titleText, Locale::Text(bundle.ident));
    SetCaption(action.Get(), Locale::Text(bundle.ident));
    // The action is copied into the function, so it does not depend on the bundle after this call.
    m_action = [this, run = bundle.action] { run(*this); };
    // The new-save row goes in before the files and so takes index 0; OnSave relies on this when
    // it inserts at index 1. saveAs must be set before SetupNewSave, which finds the row through
    // it.
    if (bundle.displayNewSave && world != nullptr) {
        LoadSaveEntry& row = AddRow();
        row.isNewSave = true;
        saveAs = &row;
        entries.emplace_back(&row);
        SetupNewSave();
    }
    for (const NamedSaves::Entry& file : NamedSaves::List())
        CreateNewEntry(file);
    PlaceRows();
    selected = nullptr;
    SelectFirst();
}

// Describes the running game as if it were a save, but without a path, so SavedWorldPicture does
// not log it as a file. It runs again after each new save, so that the row shows the current state
// of the game.
void LoadSavePanel3d::SetupNewSave()
{
    LoadSaveEntry* row = saveAs.Get();
    if (row == nullptr || world == nullptr) return;
    NamedSaves::Entry fresh;
    fresh.meta = SaveMeta(world->GetSaveSummary(), false);
    fresh.meta->operationName = Locale::Text("New Save");
    row->Init(fresh);
    saveAsImage = row->preview;
    SetText(row->title, Locale::Text("New Save"));
}

// Builds an empty row inside the list's content and returns it. The caller still has to fill it,
// add it to entries and call PlaceRows, as the row gets no position here.
LoadSaveEntry& LoadSavePanel3d::AddRow()
{
    eng::UiRect& list = *content;
    // The row is 8 lower than kRowHeight, the step PlaceRows uses, which leaves a gap of 8 between
    // neighbours.
    eng::UiRect& rect = AddRect(list.GetTransform(), "Save", { 0, 1 }, { 1, 1 }, { -16, kRowHeight - 8 });
    rect.SetPivot({ 0.5f, 1 });
    eng::Entity& entity = rect.GetEntity();
    eng::Image& background = entity.Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Toggle& toggle = entity.Add<eng::Toggle>();
    toggle.targetGraphic = &background;
    toggle.SetGroup(list.GetEntity().Get<eng::ToggleGroup>());
    LoadSaveEntry& row = entity.Add<LoadSaveEntry>();
    row.tab = &toggle;
    eng::Transform& face = rect.GetTransform();
    eng::Image& picture = AddPanel(face, "Preview", { 0.01f, 0.05f }, { 0.25f, 0.95f }, MenuLook::kButton);
    picture.preserveAspect = true;
    // The picture does not take clicks, so pressing it reaches the row's toggle behind it.
    picture.raycastTarget = false;
    row.preview = &picture;
    // Three lines beside the preview: side by side, the region and difficulty and the date wrapped into two each.
    row.title = &AddLabel(face, "Title", "", 22, { 0.27f, 0.64f }, { 0.72f, 0.96f }, MenuLook::kTitle);
    row.title->alignment = eng::TextAlignment::MiddleLeft;
    row.gamemodeText = &AddLabel(face, "Mode", "", 16, { 0.72f, 0.64f }, { 0.97f, 0.96f }, MenuLook::kShieldOn);
    row.gamemodeText->alignment = eng::TextAlignment::MiddleRight;
    row.mapDifficulty = &AddLabel(face, "Map", "", 16, { 0.27f, 0.35f }, { 0.97f, 0.64f });
    row.mapDifficulty->alignment = eng::TextAlignment::MiddleLeft;
    row.mapDifficulty->wrap = false;
    row.dateTime = &AddLabel(face, "Date", "", 16, { 0.27f, 0.06f }, { 0.97f, 0.35f });
    row.dateTime->alignment = eng::TextAlignment::MiddleLeft;
    row.dateTime->wrap = false;
    // Runs when the toggle changes with notification. Both changes recolour the row, but just
    // switching on selects it, and not when it is already the selected row, so the details are not
    // filled twice.
    m_connections.push_back(toggle.onValueChanged.Connect([this, &row, &background](bool on) {
        background.color = on ? MenuLook::kToggled : MenuLook::kButton;
        if (on && selected.Get() != &row) EntrySelected(row, row.isNewSave);
    }));
    return row;
}

LoadSaveEntry& LoadSavePanel3d::CreateNewEntry(const NamedSaves::Entry& shown)
{
    LoadSaveEntry& row = AddRow();
    row.Init(shown);
    entries.emplace_back(&row);
    return row;
}

// Positions follow the order of entries. If kRowHeight were 100, three rows would stand at -4,
// -104 and -204, y would end at -304 and the list would be 308 high. That height is what the
// scroll view can move through.
void LoadSavePanel3d::PlaceRows()
{
    float y = -4;
    for (const eng::Handle<LoadSaveEntry>& handle : entries)
        if (LoadSaveEntry* row = handle.Get()) {
            row->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, y });
            y -= kRowHeight;
        }
    if (eng::UiRect* list = content.Get()) list->SetSizeDelta({ list->SizeDelta().x, -y + 4 });
}

void LoadSavePanel3d::SelectFirst()
{
    ReloadGUI();
    if (entries.empty() || entries.front().Get() == nullptr) {
        EmptyEntry();
        return;
    }
    LoadSaveEntry& first = *entries.front();
    // Switched on without notice, because the handler would call EntrySelected and the next line
    // does so anyway.
    if (first.tab) first.tab->SetIsOnWithoutNotify(true);
    EntrySelected(first, first.isNewSave);
}

// The delete button needs a selected row that is an existing file; the new-save row has nothing to
// delete.
void LoadSavePanel3d::ReloadGUI()
{
    const bool any = !entries.empty();
    Show(noContent.Get(), !any);
    Show(previewParent.Get(), any);
    Show(deleteButton.Get(), any && selected && !selected->isNewSave);
}

// Clears the details and also the selection. A caller that still has a row selected must set it
// again afterwards, as EntrySelected does for a damaged save.
void LoadSavePanel3d::EmptyEntry()
{
    for (const eng::Handle<eng::Label>* label :
        { &saveName, &map, &govenor, &difficulty, &reputation, &stability, &peaceProgress, &gamedate, &speedToBeat })
        SetText(*label, "");
    SetText(damage, "");
    ShowPicture(previewImage, nullptr);
    selected = nullptr;
    Show(deleteButton.Get(), false);
}

// Moves the selection to this row, updates the highlight of both rows and fills the details. It
// can be called from a toggle or from code, so it switches the toggle on itself if needed, without
// notice, to keep the handler from calling back in here.
void LoadSavePanel3d::EntrySelected(LoadSaveEntry& entry, bool isNewSave)
{
    SoundController::Click();
    // Read before selected is overwritten, as the old row still has to lose its highlight and its
    // "on_" icon.
    LoadSaveEntry* previous = selected.Get();
    selected = &entry;
    if (entry.tab && !entry.tab->IsOn()) entry.tab->SetIsOnWithoutNotify(true);
    if (eng::Image* background = entry.GetEntity().Get<eng::Image>()) background->color = MenuLook::kToggled;
    if (previous != nullptr && previous != &entry) {
        previous->DisableIcon();
        if (eng::Image* background = previous->GetEntity().Get<eng::Image>()) background->color = MenuLook::kButton;
    }
    entry.EnableIcon();
    ReloadGUI();
    Show(deleteButton.Get(), !isNewSave);
    if (!entry.meta()) {
        EmptyEntry();
        // EmptyEntry has just dropped the selection and hidden the delete button. Both are
        // restored so that the player can delete the damaged file.
        selected = &entry;
        Show(deleteButton.Get(), true);
        SetText(saveName, Locale::Text("Damaged save"));
        SetText(damage, Locale::Text("{0} cannot be read: {1}", entry.entry.FileName(), entry.entry.damage));
        return;
    }
    const SaveMeta& header = *entry.meta();
    ShowPicture(previewImage, entry.picture);
    SetText(damage, "");
    SetText(map, RegionName(header));
    SetText(govenor, GovernorName(header));
    SetText(saveName, header.autosave ? Locale::Text("Autosave") : header.operationName);
    SetText(difficulty, header.isSpeedrun ? std::string() : Locale::Text(Difficulty::ByName(header.difficulty)));
    SetText(reputation, Locale::Number(static_cast<int32_t>(header.reputation), false));
    // Stability is kept on a scale of 100 and divided to a fraction, so 75 becomes 0.75;
    // peaceProgress is passed as it stands.
    SetText(stability, Locale::Percent(header.stability / 100.0f, 0, false));
    SetText(peaceProgress, Locale::Percent(header.peaceProgress, 0, false));
    // A speed run counts turns instead of dates. Both branches set the heading, because the same
    // label serves every row and would otherwise keep the text of the last one.
    if (header.isSpeedrun) {
        SetText(gameDateHeader, Locale::Text("Turn"));
        SetText(gamedate, std::to_string(header.turn));
    } else {
        SetText(gameDateHeader, Locale::Text("Date"));
        SetText(gamedate, GameDate(header));
    }
    // Stays 0 for an ordinary game or an unknown map, and then the line below is left empty.
    int32_t best = 0;
    if (const Launcher* region = Launcher::GetByIdent(header.mapIdent); region != nullptr && header.isSpeedrun)
        best = Partner::GetByIdent(header.partnerIdent).GetBestSpeedrunForLevel(*region);
    SetText(speedToBeat, best > 0 ? Locale::Text("Score to Beat: {0}", best) : std::string());
}

// Popups go under the main menu when there is one, otherwise under this panel.
eng::Transform* LoadSavePanel3d::PopupRoot()
{
    if (DoRUV3d* menu = mainMenu.Get()) return &menu->GetTransform();
    return &GetEntity().GetTransform();
}

void LoadSavePanel3d::ShowMessage(const std::string& title, const std::string& text)
{
    MenuPopup::Show(PopupRoot(), title, text, Locale::Text("OK"), "", nullptr, nullptr);
}

// Sorts the selected save into one of three ways: a damaged one gets a message, an ordinary game
// is opened at once, and a scenario save first has its scenario located and confirmed.
void LoadSavePanel3d::OnLoad()
{
    SoundController::Click();
    LoadSaveEntry* entry = selected.Get();
    if (entry == nullptr || entry->isNewSave) {
        Log::Warning("Unable to load, nothing was selected, this shouldn't be possible!");
        return;
    }
    if (!entry->meta()) {
        ShowMessage(Locale::Text("Damaged save"),
            Locale::Text("This saved game is damaged and cannot be loaded. It is kept until you delete it."));
        return;
    }
    const SaveMeta& header = *entry->meta();
    if (!header.isScenario()) {
        LoadEntry(*entry, nullptr);
        return;
    }
    // The answer can come after the panel has closed or the list has been rebuilt. The callbacks
    // therefore hold handles, which are checked again at each stage, and a copy of the header
    // rather than a reference into the row.
    LocateSavedScenario(PopupRoot(), header,
        [handle = eng::Handle<LoadSavePanel3d>(this), row = eng::Handle<LoadSaveEntry>(entry), header](
            com::korvunworks::foundation::Error<Scenario> scenario) {
            LoadSavePanel3d* panel = handle.Get();
            if (panel == nullptr) return;
            ConfirmSavedScenario(
                panel->PopupRoot(), std::move(scenario), header, [handle, row](std::shared_ptr<const Scenario> loaded) {
                    LoadSavePanel3d* open = handle.Get();
                    if (open != nullptr && row.Get() != nullptr) open->LoadEntry(*row, std::move(loaded));
                });
        });
}

// Opens the file, with a null scenario for an ordinary game. On failure the reason goes to the
// log, the player sees a message and the panel stays open.
void LoadSavePanel3d::LoadEntry(const LoadSaveEntry& entry, std::shared_ptr<const Scenario> scenario)
{
    const auto opened = App::OpenSavedGame(entry.entry.path.string(), nullptr, std::move(scenario));
    if (opened.HasError()) {
        Log::Error("Unable to load save game: {0}", opened.ErrorText());
        ShowMessage(Locale::Text("Error"), Locale::Text("Unable to load your saved game. The save file is corrupted."));
        return;
    }
    LoadGame(opened.GetValue());
}

// Does nothing if the panel has no menu or the menu's screen is of another type. The two campaign
// methods below are guarded in the same way.
void LoadSavePanel3d::CreateCampaign()
{
    DoRUV3d* menu = mainMenu.Get();
    if (menu == nullptr) return;
    if (auto* single = dynamic_cast<MenuSinglePlayer3d*>(menu->exitScreens.howToPlay.Get())) single->GoCampaign();
}

void LoadSavePanel3d::DeleteCampaign()
{
    DoRUV3d* menu = mainMenu.Get();
    if (menu == nullptr) return;
    if (auto* campaign = dynamic_cast<CampaignLoadPanel3d*>(menu->exitScreens.loadCampaign.Get())) campaign->Delete();
}

void LoadSavePanel3d::LoadCampaign()
{
    DoRUV3d* menu = mainMenu.Get();
    if (menu == nullptr) return;
    if (auto* campaign = dynamic_cast<CampaignLoadPanel3d*>(menu->exitScreens.loadCampaign.Get())) campaign->Load();
}

// A startGame function replaces the normal start entirely. The return matters, because the launch
// data has been moved into that call.
void LoadSavePanel3d::LoadGame(std::shared_ptr<LaunchData> launch)
{
    if (startGame) {
        startGame(std::move(launch));
        return;
    }
    DoRUV::StartGameWithLauncher(GetEntity().GetScene().GetEngine().GetScenes(), std::move(launch));
}

// Writes the running game either to a new file or over the selected one, then moves the written
// row to the top of the saved files and selects it. If writing fails, the method returns before
// the list is touched. The settings are saved too, once the game is.
void LoadSavePanel3d::OnSave()
{
    SoundController::Click();
    LoadSaveEntry* entry = selected.Get();
    if (entry == nullptr || world == nullptr) return;
    if (entry->isNewSave) {
        const std::optional<SaveMeta> written = NamedSaves::SaveNew(*world);
        if (!written) {
            ShowMessage(Locale::Text("Error"), Locale::Text("The game could not be saved."));
            return;
        }
        NamedSaves::Entry file;
        file.path = Constants::SaveLocation() / written->filename;
        file.meta = written;
        file.savedAt = SaveMeta::ParseSaveName(written->filename);
        // CreateNewEntry appends the row, so it is taken off the end and inserted at index 1: new,
        // A, B, row becomes new, row, A, B. The entity stays the same; what moves is its handle.
        LoadSaveEntry& row = CreateNewEntry(file);
        // Right behind the new-save row.
        entries.pop_back();
        entries.insert(entries.begin() + 1, eng::Handle<LoadSaveEntry>(&row));
        SetupNewSave();
        PlaceRows();
        // The toggles are switched without notice, and the EntrySelected call then does the
        // recolouring once for both rows.
        if (entry->tab) entry->tab->SetIsOnWithoutNotify(false);
        if (row.tab) row.tab->SetIsOnWithoutNotify(true);
        EntrySelected(row, false);
    } else {
        if (!entry->meta()) {
            ShowMessage(Locale::Text("Damaged save"),
                Locale::Text("This saved game is damaged: save as a new game, or delete it first."));
            return;
        }
        // A copy, so the row keeps its own header if overwriting fails.
        SaveMeta header = *entry->meta();
        if (!NamedSaves::Overwrite(header, *world)) {
            ShowMessage(Locale::Text("Error"), Locale::Text("The game could not be saved."));
            return;
        }
        NamedSaves::Entry file;
        file.path = Constants::SaveLocation() / header.filename;
        file.meta = header;
        file.savedAt = SaveMeta::ParseSaveName(header.filename);
        entry->Init(file);
        // Takes the row out of its old place and puts it first among the files: new, A, B becomes
        // new, B, A after B is overwritten. Without a new-save row the index is 0 instead of 1.
        const auto at = std::find_if(entries.begin(), entries.end(),
            [entry](const eng::Handle<LoadSaveEntry>& row) { return row.Get() == entry; });
        if (at != entries.end()) entries.erase(at);
        entries.insert(entries.begin() + (saveAs ? 1 : 0), eng::Handle<LoadSaveEntry>(entry));
        PlaceRows();
        EntrySelected(*entry, false);
    }
    // In the menus the settings are the menu root's; in a running game's pause menu, the game's.
    if (DoRUV* root = GetEntity().GetInParents<DoRUV>(true))
        root->SaveSettings();
    else if (gameSettings != nullptr)
        DoRUV::SaveSettings(gameSettings->Get());
}

// Asks first, and removes nothing itself. Cancel has no callback, while the Delete button leads to
// DeleteSelected if the panel still exists by then.
void LoadSavePanel3d::Delete()
{
    SoundController::Click();
    LoadSaveEntry* entry = selected.Get();
    if (entry == nullptr || entry->isNewSave) return;
    // A damaged save has no header to take a name from, so its file name is shown in the question.
    const std::string name = entry->meta()
        ? (entry->meta()->autosave ? Locale::Text("Autosave") : entry->meta()->operationName)
        : entry->entry.FileName();
    MenuPopup::Show(PopupRoot(), Locale::Text("Delete saved game"),
        Locale::Text("Delete \"{0}\"? It cannot be brought back.", name), Locale::Text("Cancel"),
        Locale::Text("Delete"), nullptr, [handle = eng::Handle<LoadSavePanel3d>(this)](MenuPopup&) {
            if (LoadSavePanel3d* panel = handle.Get()) panel->DeleteSelected();
        });
}

// Works on the row selected when the player confirms, so the checks from Delete are made again
// here.
void LoadSavePanel3d::DeleteSelected()
{
    LoadSaveEntry* entry = selected.Get();
    if (entry == nullptr || entry->isNewSave) return;
    // A failed delete is logged by the shell; the row goes as the player asked, and the next listing tells.
    NamedSaves::Delete(entry->entry);
    const auto at = std::find_if(
        entries.begin(), entries.end(), [entry](const eng::Handle<LoadSaveEntry>& row) { return row.Get() == entry; });
    if (at != entries.end()) entries.erase(at);
    // Cleared before SelectFirst, so that EntrySelected does not treat the row being destroyed as
    // the previous one.
    selected = nullptr;
    eng::Destroy(entry->GetEntity());
    PlaceRows();
    SelectFirst();
}

// Finds the row of a file by its name. The new-save row is left out because it stands for no file,
// and the result is null if nothing matches.
LoadSaveEntry* LoadSavePanel3d::Row(const std::string& fileName) const
{
    for (const eng::Handle<LoadSaveEntry>& handle : entries)
        if (LoadSaveEntry* row = handle.Get(); row != nullptr && !row->isNewSave && row->entry.FileName() == fileName)
            return row;
    return nullptr;
}

// The rows are dropped before backaction runs, so the next screen opens with this list already
// empty.
void LoadSavePanel3d::OnBack()
{
    SoundController::Clack();
    ClearEntries();
    if (backaction) backaction();
}

// Destroys the rows that still exist and forgets the handles to them, including selected and
// saveAs. OnWillShow starts with this, so reopening the panel does not add to an old list.
void LoadSavePanel3d::ClearEntries()
{
    for (auto row = entries.rbegin(); row != entries.rend(); ++row)
        if (LoadSaveEntry* shown = row->Get()) eng::Destroy(shown->GetEntity());
    entries.clear();
    selected = nullptr;
    saveAs = nullptr;
}

void LoadSavePanel3d::OnDisabled()
{
    // Applies when the panel was opened from the main menu; without one, the rows stay until
    // OnBack or the next OnWillShow.
    if (mainMenu) ClearEntries();
}

} // namespace korvun::game
