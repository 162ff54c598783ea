#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class MenuBillboardManager;

/// One announcement of the desktop home's billboard: English texts, localised when shown, the view template it
/// was meant for, and what its button does.
struct BillboardEntry {
    std::string title;
    std::string body;
    std::string billboardPrefab;
    std::function<void()> action;
    std::string button = "OK"; ///< The button's English label.
};

/// The billboard's view: a title, a body and one button that runs the shown entry's action; an entry without an
/// action is removed by its button, with a warning, and the next one shows.
class MenuBillboard : public eng::Script {
    ENG_SCRIPT(MenuBillboard, 0)

public:
    eng::Handle<eng::Button> GetItNowBtn;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> body;
    std::shared_ptr<BillboardEntry> currentEntry;
    eng::Handle<MenuBillboardManager> menuBillboardManager;

    virtual void GetItNow() { }
};

class MenuBillboard3d : public MenuBillboard {
    ENG_SCRIPT(MenuBillboard3d, 0)

public:
    void GetItNow() override;
};

/// Keeps the billboard's announcements and shows the current one in its one view; without entries the view is
/// hidden.
class MenuBillboardManager : public eng::Script {
    ENG_SCRIPT(MenuBillboardManager, 0)

public:
    std::vector<std::shared_ptr<BillboardEntry>> billboardEntries;
    std::shared_ptr<BillboardEntry> currentEntry;
    eng::Handle<MenuBillboard> currentInstance;

    /// The billboard's panel at the right of the desktop home, hidden until an entry comes.
    static MenuBillboardManager& Build(eng::Transform& parent);

    /// Makes the entry current, appends it and shows it.
    void Add(std::shared_ptr<BillboardEntry> entry);
    void Add(const std::string& entryTitle, const std::string& entryBody, const std::string& billboardPrefab);
    void DisplayCurrentEntry();
    /// Removes the current entry; the last one left becomes current, or the view hides.
    void RemoveCurrentEntry();
    void RemoveAll();
    void Show();
    void Hide();
    void SetTitle(const std::string& text);
    void SetBody(const std::string& text);

private:
    eng::Connection m_click;
};

} // namespace korvun::game
