/*
 * Builds the debug page and turns its choices into changes to the running world. Build lays out
 * three drop-downs and the buttons and then activates the page, while OnCreated fills the view and
 * quantity lists and connects the controls. A position in the quantity list is also an index into
 * selectorEvents, and one in the view list an index into DrawnDebugRenderModes(), so each pair
 * must keep the same order. Decisions are instead found by the text of their entry. The world is
 * fetched through gameView at each action, so the page can stand without one.
 */
#include "game/debug/DebugFeatures.h"

#include "game/debug/DebugQuantities.h"
#include "game/debug/DebugWidgets.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/menus/MenuWidgets.h"
#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/Confirm.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <exception>

namespace korvun::game {

using korvun::engine::Log;

DebugFeatures& DebugFeatures::Build(GameView& gameView)
{
    eng::UiRect& root = AddRect(gameView.GetTransform(), "DebugFeatures", { 0, 0 }, { 1, 1 });
    eng::Entity& entity = root.GetEntity();
    // The page stays inactive until its handles are assigned. OnCreated skips widgets it can't
    // find, so if it ran earlier the lists would stay empty and the buttons unconnected.
    entity.SetActive(false);
    eng::UiRect& panel = AddRect(root.GetTransform(), "Panel", { 0, 0 }, { 1, 1 });
    eng::PanelGroup& group = panel.GetEntity().Add<eng::PanelGroup>();
    eng::Image& box
        = AddPanel(panel.GetTransform(), "Box", { 0.05f, 0.55f }, { 0.95f, 0.92f }, { 0.08f, 0.09f, 0.11f, 0.94f });
    eng::Transform& inside = box.GetTransform();
    AddLabel(inside, "Title", "Debug Features", 20, { 0.03f, 0.86f }, { 0.8f, 0.98f }, eng::Color::White());
    DebugFeatures& page = entity.Add<DebugFeatures>();
    page.gameView = gameView;
    page.panelGroup = &group;
    page.closeButton = &AddButton(inside, "Close", "X", { 0.93f, 0.92f }, { 40, 36 }, 18);
    AddLabel(inside, "Quantity Caption", "Change", 16, { 0.03f, 0.66f }, { 0.3f, 0.8f }, eng::Color::White());
    page.addButton = &AddButton(inside, "Add", "+", { 0.77f, 0.73f }, { 50, 40 }, 22);
    page.removeButton = &AddButton(inside, "Remove", "-", { 0.9f, 0.73f }, { 50, 40 }, 22);
    AddLabel(inside, "Decision Caption", "Force", 16, { 0.03f, 0.42f }, { 0.3f, 0.56f }, eng::Color::White());
    AddLabel(inside, "View Caption", "Map view", 16, { 0.03f, 0.18f }, { 0.3f, 0.32f }, eng::Color::White());
    // Lowest first, so an open list draws over the lists below it.
    page.dropdown = &AddDebugDropdown(inside, "Render Modes", { 0.3f, 0.17f }, { 0.7f, 0.33f }, 320);
    page.eventPicker = &AddDebugDropdown(inside, "Decisions", { 0.3f, 0.41f }, { 0.97f, 0.57f }, 400);
    page.selector = &AddDebugDropdown(inside, "Quantities", { 0.3f, 0.65f }, { 0.7f, 0.81f }, 400);
    entity.SetActive(true);
    // OnCreated doesn't fill the decision list. A world that already exists is read here;
    // otherwise the list waits for Setup.
    if (WorldController* world = gameView.world()) {
        world->TakeOverPending("DebugFeatures", page);
        page.PopulateEventDropdown();
    }
    return page;
}

void DebugFeatures::OnCreated()
{
    Window::OnCreated();
    SetOptions(false, false, true, false, true, false);
    autoZoomOutOnOpen = false;
    PopulateDebugRenderModeDropdown();
    if (eng::Dropdown* list = dropdown.Get()) {
        // The normal view is found by its name, since its position depends on which modes are
        // drawn. If it is missing, the first entry is shown instead and an error logged.
        int32_t normal = -1;
        for (size_t i = 0; i < list->options.size(); ++i)
            if (list->options[i].text == DebugRenderModeName(DebugRenderMode::Normal)) normal = static_cast<int32_t>(i);
        if (normal < 0) {
            Log::Error("Failed to find normal debug render mode in dropdown!");
            normal = 0;
        }
        // The value is set silently and before the handler is connected, so creating the page
        // doesn't change the world's render mode.
        list->SetValueWithoutNotify(normal);
        list->RefreshShownValue();
        m_connections.push_back(list->onValueChanged.Connect([this](int32_t id) { SetDebugRenderMode(id); }));
    }
    // The list and its callbacks are emptied together to keep their positions matched.
    if (eng::Dropdown* list = selector.Get()) list->ClearOptions();
    selectorEvents.clear();
    for (const DebugQuantity& quantity : DebugQuantities()) {
        // The callback keeps a reference to the table entry, so DebugQuantities() must return
        // storage that outlives the page.
        AddQuantityToggle(quantity.name, [this, &quantity](int32_t sign) {
            WorldController* world = gameView ? gameView->world() : nullptr;
            if (world == nullptr) return;
            // The target is put together at the click, so the change applies to the zone selected
            // at that moment. The random generator and the hammers belong to the page and carry
            // over from one click to the next.
            DebugQuantityTarget target { *world, world->selected,
                eng::Engine::Current().GetScenes().FindOfType<VerticalNotifications>(), &noticeRand, &hammers };
            // A quantity that belongs to a zone is skipped while none is selected; the others
            // still apply.
            if (quantity.needsZone && target.zone == nullptr) return;
            quantity.apply(target, sign);
        });
    }
    if (eng::Dropdown* list = selector.Get()) list->SetValueWithoutNotify(0);
    // FireEvent ignores the position passed to it and reads the list's own value.
    if (eng::Dropdown* list = eventPicker.Get())
        m_connections.push_back(list->onValueChanged.Connect([this](int32_t id) { FireEvent(id); }));
    if (eng::Button* add = addButton.Get()) m_connections.push_back(add->onClick.Connect([this] { AddSelected(); }));
    if (eng::Button* remove = removeButton.Get())
        m_connections.push_back(remove->onClick.Connect([this] { RemoveSelected(); }));
    if (eng::Button* close = closeButton.Get()) m_connections.push_back(close->onClick.Connect([this] { Close(); }));
}

// Other load phases leave the list as it is. At this one it is rebuilt from the world's decisions.
void DebugFeatures::Setup(WorldSimulation&, WorldController&, LoadPhase phase)
{
    if (phase == LoadPhase::SpawningPrimary) PopulateEventDropdown();
}

// Safe to repeat, because the old entries are cleared first. Without a world or its decisions the
// list holds only the heading.
void DebugFeatures::PopulateEventDropdown()
{
    eng::Dropdown* list = eventPicker.Get();
    if (list == nullptr) return;
    list->ClearOptions();
    std::vector<std::string> idents;
    if (WorldController* world = gameView ? gameView->world() : nullptr)
        if (BaseGameDecisions* decisions = DecisionsOf(*world))
            for (const std::unique_ptr<BaseGameDecisions::Decision>& decision : decisions->decisions)
                idents.push_back(decision->ident);
    std::sort(idents.begin(), idents.end());
    // The heading goes in after sorting so that it stays at position 0, which FireEvent takes as
    // no choice. Idents "b" and "a" give "decision", "a", "b", and position 1 then forces "a".
    idents.insert(idents.begin(), "decision");
    list->AddOptions(idents);
    list->SetValueWithoutNotify(0);
    list->RefreshShownValue();
}

void DebugFeatures::PopulateDebugRenderModeDropdown()
{
    eng::Dropdown* list = dropdown.Get();
    if (list == nullptr) return;
    list->ClearOptions();
    std::vector<std::string> names;
    // The names are added in the order in which SetDebugRenderMode later reads the modes, so the
    // third name has position 2 and picks drawn[2].
    for (const DebugRenderMode mode : DrawnDebugRenderModes())
        names.push_back(DebugRenderModeName(mode));
    list->AddOptions(names);
}

DebugRenderMode DebugFeatures::SetDebugRenderMode(int32_t dropdownid)
{
    const std::vector<DebugRenderMode> drawn = DrawnDebugRenderModes();
    WorldController* world = gameView ? gameView->world() : nullptr;
    // A position outside the list changes nothing and answers the mode in force, or Normal without
    // a world.
    if (dropdownid < 0 || static_cast<size_t>(dropdownid) >= drawn.size()) {
        Log::Error("Unknown dropdown ID {0}", dropdownid);
        return world != nullptr ? world->debugRenderMode : DebugRenderMode::Normal;
    }
    if (world == nullptr) return DebugRenderMode::Normal;
    return world->SetDebugRenderMode(drawn[static_cast<size_t>(dropdownid)]);
}

// Adds one option and one callback per call, which keeps the list's positions equal to the indexes
// in selectorEvents.
void DebugFeatures::AddQuantityToggle(const std::string& name, ChangeValueEvent e)
{
    if (eng::Dropdown* list = selector.Get()) {
        list->AddOptions({ name });
        list->RefreshShownValue();
    }
    selectorEvents.push_back(std::move(e));
}

void DebugFeatures::AddSelected()
{
    const eng::Dropdown* list = selector.Get();
    // The sign is tested before the cast, since a negative value would turn into a huge index. The
    // upper test also covers an empty table.
    if (list == nullptr || list->value() < 0 || static_cast<size_t>(list->value()) >= selectorEvents.size()) return;
    selectorEvents[static_cast<size_t>(list->value())](1);
}

void DebugFeatures::RemoveSelected()
{
    const eng::Dropdown* list = selector.Get();
    if (list == nullptr || list->value() < 0 || static_cast<size_t>(list->value()) >= selectorEvents.size()) return;
    // The same callback as for adding, called with -1 in place of 1, so each quantity handles both
    // directions itself.
    selectorEvents[static_cast<size_t>(list->value())](-1);
}

void DebugFeatures::FireEvent(int32_t)
{
    eng::Dropdown* list = eventPicker.Get();
    // Position 0 is the heading, so it forces nothing.
    if (list == nullptr || list->value() <= 0 || static_cast<size_t>(list->value()) >= list->options.size()) return;
    // A copy, so the ident remains valid even if the list is refilled while the decision runs.
    const std::string ident = list->options[static_cast<size_t>(list->value())].text;
    WorldController* world = gameView ? gameView->world() : nullptr;
    // A decision is forced in whatever state the world is in, so its exceptions are caught here
    // and shown in a dialog instead of leaving the click handler.
    try {
        BaseGameDecisions* decisions = world != nullptr ? DecisionsOf(*world) : nullptr;
        if (decisions != nullptr) decisions->ForceDecision(ident, world->selected, nullptr, {});
    } catch (const std::exception& error) {
        std::string reason = error.what();
        try {
            // If the exception wraps another, the inner one is thrown here and its text replaces
            // the outer text. If it wraps nothing, this call simply returns and the outer text
            // stays. Only one level is unwrapped.
            std::rethrow_if_nested(error);
        } catch (const std::exception& inner) {
            reason = inner.what();
        }
        if (GameView* screen = gameView.Get())
            if (Confirm* dialog = Confirm::CreateInstance(screen->GetTransform(), world && world->desktopLayout))
                dialog->Open(korvun::engine::Format("The decision resulted into a crash and is aborted. Reason: '{0}' "
                                                    "This could mean some of the local conditions cannot be "
                                                    "bypassed or ignored.",
                                 reason),
                    "Carry On", {});
    }
    // Reached after success and failure alike. Returning to the heading means that picking the
    // same decision again is a change of value once more.
    list->SetValueWithoutNotify(0);
    list->RefreshShownValue();
}

// Only moves the list to the first entry with exactly that name; the quantity changes when
// AddSelected or RemoveSelected is called.
bool DebugFeatures::SelectQuantity(const std::string& name)
{
    eng::Dropdown* list = selector.Get();
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->options.size(); ++i) {
        if (list->options[i].text != name) continue;
        list->SetValueWithoutNotify(static_cast<int32_t>(i));
        list->RefreshShownValue();
        return true;
    }
    return false;
}

bool DebugFeatures::SelectDecision(const std::string& ident)
{
    eng::Dropdown* list = eventPicker.Get();
    if (list == nullptr) return false;
    // Starts after the heading, so the word "decision" can't be selected as an ident.
    for (size_t i = 1; i < list->options.size(); ++i)
        if (list->options[i].text == ident) {
            // Unlike SelectQuantity this notifies, so the connected handler forces the decision
            // straight away and the list is back on its heading afterwards. The true returned
            // below means the ident was found, not that the decision took effect.
            list->SetValue(static_cast<int32_t>(i));
            return true;
        }
    return false;
}

Token* DebugFeatures::AddAtSelected(const std::string& templatePath)
{
    WorldController* world = gameView ? gameView->world() : nullptr;
    // The one warning also covers a missing world or token store, and the caller gets null.
    if (world == nullptr || world->selected == nullptr || world->tokens == nullptr) {
        Log::Warning("Cannot spawn soldier - no zone is selected.");
        return nullptr;
    }
    return world->tokens->SpawnToken(*world->selected, templatePath);
}

// Works like AddAtSelected but takes the world's nexusZone, so it doesn't depend on a selection.
Token* DebugFeatures::AddAtHeadquarters(const std::string& templatePath)
{
    WorldController* world = gameView ? gameView->world() : nullptr;
    if (world == nullptr || world->nexusZone == nullptr || world->tokens == nullptr) {
        Log::Warning("Cannot spawn soldier - headquarters is not found.");
        return nullptr;
    }
    return world->tokens->SpawnToken(*world->nexusZone, templatePath);
}

} // namespace korvun::game
