#pragma once

#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/SettingsCard.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class Entity;
class Label;
class ScrollRect;
class Toggle;
class UiRect;
} // namespace eng

namespace korvun::game {

class KeyCodeInputField;
class KorvunSlider;
class MenuPopup;
class SettingsRow;
class StateSelector;
class Tab;

/// The desktop settings panel: one tab and one content frame per settings card, one row per field bundle,
/// built from the row templates of its layout ("PC/prefabs/menu/SettingsPanel"). Edits stay in the rows until
/// Apply; leaving with unapplied changes asks first; key-binding rows capture the next key pressed.
class MenuSettingsPanel3d : public eng::Script {
    ENG_SCRIPT(MenuSettingsPanel3d, 0)
    ENG_METHODS(Apply, OnDefault, OnBack)
public:
    static constexpr const char* kLayout = "PC/prefabs/menu/SettingsPanel";
    /// The same panel laid out for an upright phone screen (540 x 960 interface units), read at its size.
    static constexpr const char* kPhoneLayout = "prefabs/menu/SettingsPanel";

    // Templates and controls of the layout.
    eng::Handle<Tab> tab;
    eng::Handle<eng::Button> button;
    eng::Handle<SettingsRow> subheader;
    eng::Handle<SettingsRow> dropdown;
    eng::Handle<KorvunSlider> slider;
    eng::Handle<StateSelector> carousel;
    eng::Handle<SettingsRow> toggle;
    eng::Handle<KeyCodeInputField> keycode;
    eng::Handle<eng::UiRect> divider;
    eng::Handle<eng::UiRect> contentFrame;
    eng::Handle<eng::Label> tooltip;
    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::UiRect> applyButton;

    std::vector<eng::Handle<eng::UiRect>> frames;
    int32_t activeFrame = 0;
    std::vector<std::function<void()>> onRefreshField;
    std::vector<std::function<void()>> onUpdateField;
    std::vector<std::function<void()>> onApplyChanges;
    std::function<void()> onBack;
    std::function<void()> keyCodeMap;
    bool silentChangeSFX = false;

    MenuSettingsPanel3d();
    MenuSettingsPanel3d(const MenuSettingsPanel3d& other);
    ~MenuSettingsPanel3d() override;

    void WillShowFirstTime();
    void OnWillShow();
    void OnBack();
    void Apply();
    void OnDefault();
    void OnTabChange(bool active, int32_t index, bool ignoreChanges);
    void ReloadGUI();
    void UpdateFields();
    bool IsDirty() const;
    /// The popup the panel has open (defaults, unapplied changes, duplicate mapping), or none.
    MenuPopup* genericPopup() const;
    /// The tabs built, in card order.
    const std::vector<eng::Handle<Tab>>& Tabs() const { return m_tabs; }
    /// The key-binding row controls built for the Keys card's rows, by row ident.
    KeyCodeInputField* KeyRowControls(const std::string& rowIdent) const;

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void SetupCard(SettingsCard& card, eng::UiRect& frame);
    eng::Entity& CopyRow(const eng::Entity& original, eng::UiRect& frame);
    void SetupButton(ButtonBundle& row, eng::UiRect& frame);
    void SetupSubheader(SubheaderBundle& row, eng::UiRect& frame);
    void SetupDivider(eng::UiRect& frame);
    void SetupToggle(ToggleBundle& row, eng::UiRect& frame);
    void SetupSlider(SliderBundle& row, eng::UiRect& frame);
    void SetupCarousel(CarouselBundle& row, eng::UiRect& frame);
    template <class T> void SetupDropdown(DropDownBundle<T>& row, eng::UiRect& frame, bool rightToLeftReversal);
    void SetupKeyBind(KeyBindBundle& row, eng::UiRect& frame);
    void AddTooltip(eng::Entity& rowObject, const std::string& tip);
    void OnMapKey(KeyBindBundle& row, eng::Handle<eng::Label> keyText);
    void ClickUnlessSilent() const;
    void OpenPopup(const std::string& title, const std::string& text, const std::string& button1,
        const std::string& button2, std::function<void()> action1, std::function<void()> action2,
        std::function<void()> closeAction = {});

    std::vector<eng::Handle<Tab>> m_tabs;
    std::vector<eng::Connection> m_connections;
    std::vector<std::pair<std::string, eng::Handle<KeyCodeInputField>>> m_key_rows;
    eng::Handle<MenuPopup> m_popup;
    bool m_built = false;
};

} // namespace korvun::game
