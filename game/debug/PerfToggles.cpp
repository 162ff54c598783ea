/*
 * Builds a grid of on/off buttons over the desktop map and runs what each one switches. Build
 * makes the canvas, the grid and a hidden template button; the first frame then copies that
 * template once for each toggle. A click flips the state kept for its button, rewrites the caption
 * and passes the new state to the toggle's action. Type toggles work on the objects gathered when
 * the buttons were made, while name toggles search the scenes at each click.
 */
#include "game/debug/PerfToggles.h"

#include "game/app/settings/MapQualityTargets.h"
#include "game/map/Field3d.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/map/zones/Road3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/view/GameView.h"
#include "game/view/SmallSceneComponents.h"
#include "game/world/Lattice.h"

#include "foundation/core/Format.h"
#include "foundation/data/CSVCells.h"

#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"

#include <array>

namespace korvun::game {

namespace {

/// The scene objects of the desktop maps a developer may want to take out of the picture, by name.
constexpr std::array<const char*, 23> kNamedObjects { "Drone Cam Test 1", "MasterTV", "Outline", "Fill", "PF_Clouds",
    "PF_Hinterlands_Cloud", "Root3", "Decorations", "[Decal Root]", "Content", "WaterTerrain", "Hinterlands", "Zones",
    "Ambience", "Lighting Flood Plains Baked", "Directional Light Day Primary", "Directional Light Day Secondary",
    "Directional Light Day Primary No Shadow", "PPV_Khost", "Notifications3d", "VerticalNotifications", "NewsReader",
    "Tree" };

} // namespace

PerfToggles& PerfToggles::Build(eng::Scene& scene)
{
    // Under the game screen's own windows, which open over it.
    eng::Canvas& canvas = AddCanvas(scene, "Perf Toggles", -1, true);
    eng::UiRect& panel = AddRect(canvas.Rect().GetTransform(), "Toggles", { 0, 0 }, { 0, 1 }, { 600, -80 });
    panel.SetPivot({ 0, 1 });
    // Below the desktop strip's bars, which stay readable while the panel shows.
    panel.SetAnchoredPosition({ 8, -96 });
    // Three columns of 190 and two gaps of 4 come to 578, which fits the 600 given to the panel; a
    // wider cell or a fourth column would not.
    eng::GridLayoutGroup& grid = panel.GetEntity().Add<eng::GridLayoutGroup>();
    grid.cellSize = { 190, 26 };
    grid.spacing = { 4, 4 };
    grid.constraint = eng::GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    eng::Button& pattern = korvun::game::AddButton(panel.GetTransform(), "Toggle", "", { 0, 1 }, { 190, 26 }, 13);
    // The panel's creation hook runs as it is added, before it knows its template.
    pattern.GetEntity().SetActive(false);
    PerfToggles& toggles = canvas.GetEntity().Add<PerfToggles>();
    toggles.templateButton = &pattern;
    return toggles;
}

eng::Engine& PerfToggles::Engine() const
{
    return GetEntity().GetScene().GetEngine();
}

void PerfToggles::OnCreated()
{
    canvas = GetEntity().Get<eng::Canvas>();
    // Hides a template that is already set when the hook runs; during Build the handle is still
    // empty here, so nothing happens.
    if (eng::Button* pattern = templateButton.Get()) pattern->GetEntity().SetActive(false);
}

void PerfToggles::OnFirstFrame()
{
    // Waits for the first frame because Build sets the template only after OnCreated has run. Type
    // toggles gather their objects now, so map objects made later are not switched by them.
    LoadButtons();
}

void PerfToggles::OnFrame()
{
    if (!Engine().GetInput().KeyDown(eng::Key::Space)) return;
    // Switches only the canvas and leaves the entity that carries this script active, so the next
    // press of Space can be read and bring the panel back.
    if (eng::Canvas* own = canvas.Get()) own->SetEnabled(!own->Enabled());
}

void PerfToggles::LoadButtons()
{
    ToggleByType<GameView>();
    ToggleByType<Road3d>();
    ToggleByType<Field3d>();
    ToggleByType<korvun::engine::Hinterlands3d>();
    ToggleByType<ZoneRenderer3d>();
    ToggleByType<WaterRenderer3d>();
    ToggleByType<Lattice>();
    ToggleScript<LerpCamera3d>();
    for (const char* name : kNamedObjects)
        ToggleByName(name);
}

void PerfToggles::AddButton(const std::string& label, std::function<void(bool)> action)
{
    eng::Button* pattern = templateButton.Get();
    // Without a template, or a parent to put the copy under, the toggle is dropped silently: no
    // button and no entry in the map.
    if (pattern == nullptr) return;
    eng::Transform* parent = pattern->GetEntity().GetTransform().Parent();
    if (parent == nullptr) return;
    // Never the bare label: the toggle of a name would switch its own button off with the map's objects.
    eng::Button* button = &CopyButton(*pattern, *parent, "Toggle " + label, label);
    // A repeated label replaces the stored toggle; both buttons stay, each flipping its own state.
    auto bundle = std::make_shared<Bundle>(Bundle { button, std::move(action), label, true });
    buttons[label] = *bundle;
    m_clicks.push_back(button->onClick.Connect([this, bundle] {
        // Each toggle counts as on at first, whatever its objects' real state. The first click
        // therefore sends false and shows "Lattice (is off)", the second sends true and shows
        // "Lattice (is on)"; until then the caption is the bare label.
        const bool wasOn = bundle->isEnabled;
        bundle->isEnabled = !wasOn;
        SetCaption(bundle->button.Get(), korvun::engine::Format(wasOn ? "{0} (is off)" : "{0} (is on)", bundle->label));
        // The map holds a copy of the bundle, so Find sees the new state only if it is written
        // there too. The button check keeps an older button with the same label from overwriting
        // the newer one's state.
        if (auto stored = buttons.find(bundle->label);
            stored != buttons.end() && stored->second.button.Get() == bundle->button.Get())
            stored->second.isEnabled = bundle->isEnabled;
        if (bundle->action) bundle->action(bundle->isEnabled);
    }));
}

void PerfToggles::ToggleByName(const std::string& name)
{
    AddButton(name, [this, name](bool on) {
        const eng::Scenes& scenes = Engine().GetScenes();
        // The scenes kept across loads are searched as well as the loaded ones, and the list is
        // made anew at each click, so it follows scene changes.
        std::vector<const eng::Scene*> all { &scenes.KeptAcrossLoads() };
        for (const auto& scene : scenes.Loaded())
            all.push_back(scene.get());
        for (const eng::Scene* scene : all)
            for (const auto& entity : scene->Entities())
                if (!entity->IsDestroyPending() && korvun::engine::CSVCells::EqualsIgnoreCase(entity->name, name))
                    entity->SetActive(on);
    });
}

const PerfToggles::Bundle* PerfToggles::Find(std::string_view label) const
{
    // The map is keyed by std::string without a transparent comparator, so the view has to be
    // copied for the lookup.
    const auto found = buttons.find(std::string(label));
    return found != buttons.end() ? &found->second : nullptr;
}

} // namespace korvun::game
