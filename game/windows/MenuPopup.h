#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class ScrollRect;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

class ButtonEvents;
class Staff;

/// A modal question with up to three buttons, copied from its layout under a root ("PC/prefabs/menu/MenuPopup" for
/// one or two buttons; a long text in a scroll area, a download under way and a newly unlocked advisor have their
/// own layouts). The caller's buttons land on the row in reverse (`button1` holds the last label and action), and
/// the layouts place the row so that the caller's first button reads first, from the left.
/// The popup fades in when opened. Each button runs its action (when given) with the popup, plays the clack sound
/// and closes the popup; closing (by a button or the back key) runs the close action first, then fades the popup
/// out, and once faded out it is destroyed. An open popup takes the back key from the scene's key listener before
/// everything registered earlier, so the newest popup closes first and the screens behind never see the key.
class MenuPopup : public eng::Script {
    ENG_SCRIPT(MenuPopup, 0)
public:
    using Action = std::function<void(MenuPopup&)>;
    static constexpr const char* kLayout = "PC/prefabs/menu/MenuPopup";
    static constexpr const char* kThreeButtonsLayout = "PC/prefabs/menu/MenuPopupThreeButtons";
    static constexpr const char* kScrollLayout = "PC/prefabs/menu/ScrollPopUp";
    static constexpr const char* kLoadingLayout = "PC/prefabs/menu/MenuPopupDownloading";
    static constexpr const char* kStaffLayout = "PC/prefabs/menu/MenuPopupAdvisor";
    /// Text and buttons only; its buttons carry the rating's thumbs.
    static constexpr const char* kTextOnlyLayout = "prefabs/MenuPopupTextOnly";
    /// Texts that are shown as given, in whatever language is current.
    static constexpr const char* kNotLocalisedLayout = "prefabs/MenuPopupNotLocalised";

    /// One button under root (the frontmost canvas when none is given); a missing label reads the default "OK",
    /// an empty one stays empty. None when there is no canvas to show it on.
    static MenuPopup* Show(eng::Transform* root, const std::string& title, const std::string& description,
        const std::optional<std::string>& button1 = std::nullopt, Action onButton1 = {},
        std::function<void()> closeAction = {});
    /// Opens a popup under root (the frontmost canvas when none is given); an empty button label leaves that
    /// button out, and without a second label the first button stands alone in the middle. None when there is no
    /// canvas to show it on.
    static MenuPopup* Show(eng::Transform* root, const std::string& title, const std::string& description,
        const std::string& button1, const std::string& button2, Action onButton1, Action onButton2,
        std::function<void()> closeAction = {});
    /// Three buttons, read from the left in the caller's order.
    static MenuPopup* Show(eng::Transform* root, const std::string& title, const std::string& description,
        const std::string& button1, const std::string& button2, const std::string& button3, Action onButton1,
        Action onButton2, Action onButton3, std::function<void()> closeAction = {});
    /// Two buttons with the title, text and labels shown as given, never localised.
    static MenuPopup* ShowNotLocalised(eng::Transform* root, const std::string& title, const std::string& description,
        const std::string& button1, const std::string& button2, Action onButton1, Action onButton2);
    /// A long text in a scroll area, with one or two buttons.
    static MenuPopup* ShowScroll(eng::Transform* root, const std::string& title, const std::string& description,
        const std::string& button1, const std::string& button2, Action onButton1, Action onButton2,
        std::function<void()> closeAction = {});
    /// A rating: the text over a thumbs-down button (left, runs `thumbsDownAction`) and a thumbs-up one (right,
    /// `thumbsUpAction`), with no title and empty labels, on the frontmost canvas. None when there is no canvas.
    static MenuPopup* ShowThumbs(const std::string& description, Action thumbsDownAction, Action thumbsUpAction);
    /// A download under way: the title, a moving mark and one button (usually to cancel it).
    static MenuPopup* ShowLoading(eng::Transform* root, const std::string& title, const std::string& button1,
        Action onButton1, std::function<void()> closeAction = {});
    /// A newly unlocked advisor: picture and colour, and where to hire them.
    static MenuPopup* ShowStaff(eng::Transform* root, const Staff& staff);
    /// The frontmost canvas of the running scenes, where popups go when no root is given.
    static eng::Transform* FindRoot();

    /// Writes a button's label (none: the default "OK"; an empty one stays empty), shows the button and keeps its
    /// action: the single button and the first of the row share the first action. A layout without the button
    /// gets a warning and nothing changes.
    void ConfigureButton0(const std::optional<std::string>& label, Action action);
    void ConfigureButton1(const std::optional<std::string>& label, Action action);
    void ConfigureButton2(const std::optional<std::string>& label, Action action);
    void ConfigureButton3(const std::optional<std::string>& label, Action action);
    /// What closing runs, by a button or the back key.
    void ConfigureCloseButton(Action action) { closePopupAction = std::move(action); }
    static std::string GetDefaultButtonLabel();
    /// A button's press: its action with the popup, the clack sound, then the close.
    void GoButton0();
    void GoButton1();
    void GoButton2();
    void GoButton3();
    /// The advisor's layout: their picture on the icon, and the icon and its background in their colour.
    void OpenStaff(const std::string& titleText, const std::string& descriptionText, const std::string& label,
        Action action, const Staff& staff, Action closeAction);

    /// Hides the single button and the first two of the row; a third one stays.
    void HideAllButtons();
    /// Runs the close action, then fades the popup out and destroys it; a popup closes once.
    void Close();
    void CloseWithSound();
    /// The back key: closes the popup unless key interaction is off; taken either way.
    bool OnBackButton();
    /// The back key no longer closes the popup (it is still taken, so nothing behind sees it).
    void DisableKeyInteraction() { disableKeyInteraction = true; }
    bool IsClosed() const { return m_closed; }
    void SetDescription(const std::string& text);

    eng::Handle<eng::PanelGroup> canvasGroup; ///< The whole popup: what fades.
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    /// The row of the single button, and the row of up to three; a layout may have only the row, whose first
    /// button then serves as the single one.
    eng::Handle<eng::UiRect> containerSingle;
    eng::Handle<eng::Button> button0;
    eng::Handle<eng::Label> button0Text;
    eng::Handle<eng::UiRect> containerMultiple;
    eng::Handle<eng::Button> button1;
    eng::Handle<eng::Button> button2;
    eng::Handle<eng::Button> button3;
    eng::Handle<eng::Label> button1Text;
    eng::Handle<eng::Label> button2Text;
    eng::Handle<eng::Label> button3Text;
    eng::Handle<eng::Image> icon; ///< The advisor's picture, tinted with their colour.
    eng::Handle<eng::Image> icon_bg;
    eng::Handle<eng::ScrollRect> scrollRect; ///< The scroll layout's text area; its content holds the description.
    eng::Handle<eng::Label> loadingMark; ///< The loading layout's moving dots.
    eng::Handle<eng::Image> thumbsDown; ///< The rating's symbols, on the first and second button.
    eng::Handle<eng::Image> thumbsUp;

    Action action1; ///< The single button's and the row's first.
    Action action2;
    Action action3;
    Action closePopupAction;
    bool disableKeyInteraction = false;

    MenuPopup();
    ~MenuPopup() override;
    void Reflect(eng::Fields& f) override;

protected:
    void OnDestroyed() override;
    void OnFrame() override;

private:
    /// The caller's labels and actions, first to last; a missing label leaves its button out.
    using Labels = std::array<std::optional<std::string>, 3>;
    /// `count` buttons of the row in reverse onto its slots, or the single button when only the first is given.
    /// The title and labels are localised unless `localise` is false; the description is always shown as given.
    static MenuPopup* Open(const char* layout, eng::Transform* root, const std::string& title,
        const std::string& description, size_t count, const Labels& labels, std::array<Action, 3> actions,
        std::function<void()> closeAction, bool localise = true);
    /// An empty label is a missing one.
    static std::optional<std::string> Given(const std::string& label);
    /// The caller's close action as the popup runs it.
    static Action Closing(std::function<void()> closeAction);
    /// Copies the layout under the root (the frontmost canvas when none): none, with the error, without one.
    static MenuPopup* Make(const char* layout, eng::Transform* root, const std::string& title);
    /// One button: the single row shown (or the row's first button when the layout has no single row).
    void OpenSingle(const std::string& titleText, const std::string& descriptionText, const std::string& label,
        Action action, Action closeAction);
    void Configure(int which, const std::optional<std::string>& label, Action action);
    void Press(int which);
    /// Registers the back key with the scene's key listener; a scene without one gets a warning.
    void ListenForBack();
    void StopListeningForBack();

    std::unique_ptr<korvun::engine::Fader> m_fader;
    eng::Connection m_faded_out;
    std::array<eng::Connection, 4> m_clicks;
    float m_loading_time = 0;
    bool m_closed = false;
    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
