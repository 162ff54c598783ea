/*
 * Shows one announcement at a time on a card, with a button that runs the announcement's action or
 * dismisses it. The manager keeps the entries in the order they were added and shows the newest;
 * removing that one brings back the one before it, and removing the last hides the card. The view
 * holds its own pointer to the entry on show, so the manager has to update both whenever the entry
 * changes.
 */
#include "game/menus/MenuBillboard.h"

#include "game/menus/MenuWidgets.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

void MenuBillboard3d::GetItNow()
{
    Log::Verbose("'{0}' billboard clicked", title ? title->Text() : std::string());
    // An entry with an action stays on the card after the press, unless the action removes it. One
    // without an action is dismissed by the same button.
    if (currentEntry && currentEntry->action) {
        currentEntry->action();
        return;
    }
    Log::Warning("The billboard '{0}' has no action; it is removed.", currentEntry ? currentEntry->title : "");
    if (MenuBillboardManager* manager = menuBillboardManager.Get())
        manager->RemoveCurrentEntry();
    else
        eng::Engine::Current().Destroy(GetEntity());
}

MenuBillboardManager& MenuBillboardManager::Build(eng::Transform& parent)
{
    // On the left, where the home has no buttons: the right holds the second column and the community links.
    eng::Image& panel
        = AddCard(parent, "Billboard", { 0.03f, 0.14f }, { 0.32f, 0.46f }, { 0.17f, 0.21f, 0.30f, 0.94f });
    eng::Label& heading
        = AddLabel(panel.GetTransform(), "Title", "", 28, { 0.05f, 0.72f }, { 0.95f, 0.95f }, MenuLook::kTitle);
    eng::Label& text = AddLabel(panel.GetTransform(), "Body", "", 20, { 0.05f, 0.3f }, { 0.95f, 0.72f });
    eng::Button& button
        = AddButton(panel.GetTransform(), "Get It Now", Locale::Text("Vote Now"), { 0.5f, 0.14f }, { 220, 48 }, 22);
    MenuBillboard3d& view = panel.GetEntity().Add<MenuBillboard3d>();
    view.title = &heading;
    view.body = &text;
    view.GetItNowBtn = &button;
    // The manager sits on the parent and not on the card, so hiding the card does not deactivate
    // the manager with it.
    MenuBillboardManager& manager = parent.GetEntity().Add<MenuBillboardManager>();
    manager.currentInstance = &view;
    view.menuBillboardManager = &manager;
    manager.m_click = button.onClick.Connect([held = eng::Handle<MenuBillboard>(&view)] {
        if (MenuBillboard* shown = held.Get()) shown->GetItNow();
    });
    panel.GetEntity().SetActive(false);
    return manager;
}

void MenuBillboardManager::Add(std::shared_ptr<BillboardEntry> entry)
{
    // The pointer is copied here first, because the next line moves it into the list and leaves
    // the parameter empty.
    currentEntry = entry;
    billboardEntries.push_back(std::move(entry));
    DisplayCurrentEntry();
}

void MenuBillboardManager::Add(
    const std::string& entryTitle, const std::string& entryBody, const std::string& billboardPrefab)
{
    // Made without an action, so pressing OK takes the dismissing path in GetItNow.
    Add(std::make_shared<BillboardEntry>(BillboardEntry { entryTitle, entryBody, billboardPrefab, {}, "OK" }));
}

void MenuBillboardManager::DisplayCurrentEntry()
{
    if (!currentEntry) return;
    // Shown first: a hidden view's texts cannot be found to be written.
    Show();
    SetTitle(Locale::Text(currentEntry->title));
    SetBody(Locale::Text(currentEntry->body));
    if (MenuBillboard* view = currentInstance.Get()) {
        view->currentEntry = currentEntry;
        SetCaption(view->GetItNowBtn.Get(), Locale::Text(currentEntry->button));
    }
}

void MenuBillboardManager::RemoveCurrentEntry()
{
    if (currentEntry) std::erase(billboardEntries, currentEntry);
    // After adding A and then B, B is on show; removing B leaves A at the back and displays it,
    // and removing A empties the list and hides the card.
    if (currentEntry && !billboardEntries.empty()) {
        currentEntry = billboardEntries.back();
        DisplayCurrentEntry();
        return;
    }
    currentEntry.reset();
    // The view's own pointer is cleared too, or the removed entry would stay alive and reachable
    // from the button.
    if (MenuBillboard* view = currentInstance.Get()) view->currentEntry.reset();
    Hide();
}

void MenuBillboardManager::RemoveAll()
{
    // Even with no entries left the call still clears the pointers and hides the card.
    if (billboardEntries.empty()) {
        RemoveCurrentEntry();
        return;
    }
    while (!billboardEntries.empty()) {
        // RemoveCurrentEntry erases nothing when no entry is current, so without this line the
        // list would never shrink and the loop would not end.
        if (!currentEntry) currentEntry = billboardEntries.back();
        RemoveCurrentEntry();
    }
}

void MenuBillboardManager::Show()
{
    if (MenuBillboard* view = currentInstance.Get()) view->GetEntity().SetActive(true);
}

void MenuBillboardManager::Hide()
{
    if (MenuBillboard* view = currentInstance.Get()) view->GetEntity().SetActive(false);
}

void MenuBillboardManager::SetTitle(const std::string& text)
{
    if (MenuBillboard* view = currentInstance.Get(); view != nullptr && view->title) view->title->SetText(text);
}

void MenuBillboardManager::SetBody(const std::string& text)
{
    if (MenuBillboard* view = currentInstance.Get(); view != nullptr && view->body) view->body->SetText(text);
}

} // namespace korvun::game
