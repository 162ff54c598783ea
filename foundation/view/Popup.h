#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class PanelGroup;
struct Sprite;
} // namespace eng

namespace com::korvunworks::foundation {

class LabelIconButton;
class SpinningWheel;

/// A modal panel copied from a designer's template: optional title, description, picture, buttons of three
/// kinds, a close button and a busy spinner, all in the template and hidden in each copy until code fills them.
/// Popup builders (PopupBuilder.h) make the copies; the operations also serve on a popup directly.
class Popup : public eng::Script {
    ENG_SCRIPT(Popup, 0)

public:
    using Action = std::function<void()>;

    void AddTitle(const std::string& text);
    void AddDescription(const std::string& text);
    /// Shows the picture the template gives the image.
    void ShowImage();
    void SetImage(std::shared_ptr<eng::Sprite> picture);
    /// A picture of the resources (or a scenario's images); none loaded: a warning, and the image stays hidden.
    void SetImage(const std::string& resourcePath);
    /// A copy of the first present template among positive, neutral, negative (and the other kinds' orders).
    LabelIconButton* AddPositiveButton(const std::string& title, std::shared_ptr<eng::Sprite> icon, Action callback);
    LabelIconButton* AddNeutralButton(const std::string& title, std::shared_ptr<eng::Sprite> icon, Action callback);
    LabelIconButton* AddNegativeButton(const std::string& title, std::shared_ptr<eng::Sprite> icon, Action callback);
    /// A copy of the template beside it whose click runs the callback and then always closes the popup.
    LabelIconButton* AddButton(
        LabelIconButton& buttonTemplate, const std::string& title, std::shared_ptr<eng::Sprite> icon, Action callback);
    /// The first present candidate; none: an error "Popup has no buttons.".
    LabelIconButton* GetButtonTemplate(std::initializer_list<LabelIconButton*> candidates) const;
    /// Shows the close button with this one action (a second call replaces the first), then closing.
    void AddCloseButton(Action callback);
    void AddSpinningWheel();
    virtual void CloseAndDestroy();
    /// Orders the added buttons: positive ones last, negative ones first, in creation order.
    virtual void Finalise();

    /// Hides the optional parts of a new copy, once: what the copy's creation does.
    void PrepareCopy();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Image> cloak;
    eng::Handle<LabelIconButton> buttonNeutral;
    eng::Handle<LabelIconButton> buttonPositive;
    eng::Handle<LabelIconButton> buttonNegative;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Button> closeButton;
    eng::Handle<eng::Entity> spinningWheelContainer;
    eng::Handle<SpinningWheel> spinningWheel;
    std::vector<eng::Handle<LabelIconButton>> buttons; ///< Added buttons, in creation order.

protected:
    void OnCreated() override;
    /// Hides each optional part the template has, so a copy shows nothing but its frame.
    virtual void HideParts();
    /// Runs the action, then closes; a failing action is passed on after the close.
    void RunThenClose(const Action& callback);

private:
    /// Whether this object's parts were hidden; a copy of the popup starts unprepared.
    struct Prepared {
        bool value = false;
        Prepared() = default;
        Prepared(const Prepared&) { }
        Prepared& operator=(const Prepared&) { return *this; }
    } m_prepared;
    std::vector<eng::Connection> m_buttonClicks;
    eng::Connection m_closeClick;
};

} // namespace com::korvunworks::foundation
