#pragma once

#include "game/view/KorvunButton.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Image;
class Label;
struct Sprite;
} // namespace eng

namespace korvun::ui {

class TabGroup;

/// The four looks of a tab: a sprite for its image with a text and an image colour each.
struct TabLooks {
    std::shared_ptr<eng::Sprite> onSprite;
    std::shared_ptr<eng::Sprite> offSprite;
    std::shared_ptr<eng::Sprite> highlightedSprite;
    std::shared_ptr<eng::Sprite> onHighlightedSprite;
    eng::Color textOnColor = eng::Color::White();
    eng::Color textOffColor { 0.0f, 0.0f, 1.0f, 1.0f };
    eng::Color textHighlightedColor = eng::Color::White();
    eng::Color textOnHighlightedColor = eng::Color::White();
    eng::Color imageOnColor = eng::Color::White();
    eng::Color imageOffColor = eng::Color::White();
    eng::Color imageHighlightedColor = eng::Color::White();
    eng::Color imageOnHighlightedColor = eng::Color::White();

    void Reflect(eng::Fields& fields);
};

/// One button of a tab row: it shows the on, off, highlighted or on-highlighted look and tells its group when it
/// is clicked.
class Tab final : public KorvunButton {
    ENG_SCRIPT(Tab, 0)

public:
    void Select();
    /// The look of the selected tab, and of one that is not.
    void ShowOn();
    void ShowOff();
    bool IsSelected() const;

    void OnPointerDown(eng::PointerEvent& event) override;
    void OnPointerUp(eng::PointerEvent& event) override;
    void Reflect(eng::Fields& fields) override;

    eng::Event<> OnClick;
    eng::Event<> OnDeselect;
    eng::Event<> OnSelect;
    bool overrideStyle = false; ///< Its own looks instead of the group's.
    bool onHighlightState = false; ///< The selected tab has a pressed look.
    bool hover = false; ///< Never set: pointer enter and exit change nothing.
    eng::Handle<TabGroup> tabGroup;
    TabLooks looks;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Label> text;
    bool allowDeselect = false;
    bool enableClickSound = true;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    const TabLooks& Looks() const;
    void Show(const std::shared_ptr<eng::Sprite>& sprite, eng::Color text_colour, eng::Color image_colour);

    eng::Connection m_click;
};

/// A row of tabs of which at most one is selected, with the looks its tabs share.
class TabGroup final : public eng::Script {
    ENG_SCRIPT(TabGroup, 0)

public:
    using Event = eng::Event<TabGroup&, Tab*>;

    void Add(Tab& tab);
    void Select(Tab& tab);
    /// The first tab whose object is so named, in any case; false when there is none.
    bool Select(std::string_view name);
    void Deselect();

    void Reflect(eng::Fields& fields) override;

    Event OnSelect;
    Event OnDeselect;
    TabLooks looks;
    std::vector<eng::Handle<Tab>> tabs; ///< In registration order.
    eng::Handle<Tab> selected;
    eng::Handle<Tab> defaultTab;

protected:
    void OnCreated() override;
};

} // namespace korvun::ui
