/*
 * Builds the settings screen from the shared list of settings cards and keeps its widgets in step
 * with the rows behind them. WillShowFirstTime has to run first: it makes a tab and a content
 * frame per card, and the Setup functions copy a template for each row and push closures into the
 * apply, update and refresh lists. After that, most work is done by running one of those lists:
 * apply pushes pending values out, update reloads them from the stored settings, refresh redraws
 * widgets from pending values. Key capture runs beside this, as a function in keyCodeMap that is
 * called once per frame until a key arrives.
 */
#include "game/windows/MenuSettingsPanel3d.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/VideoRevertPopup.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

MenuSettingsPanel3d::MenuSettingsPanel3d() = default;

// A copy takes the layout's templates and controls and builds its own rows: the row actions of the original
// point at the original's controls.
MenuSettingsPanel3d::MenuSettingsPanel3d(const MenuSettingsPanel3d& other)
    : Script(other)
    , tab(other.tab)
    , button(other.button)
    , subheader(other.subheader)
    , dropdown(other.dropdown)
    , slider(other.slider)
    , carousel(other.carousel)
    , toggle(other.toggle)
    , keycode(other.keycode)
    , divider(other.divider)
    , contentFrame(other.contentFrame)
    , tooltip(other.tooltip)
    , scrollRect(other.scrollRect)
    , applyButton(other.applyButton)
{
}

MenuSettingsPanel3d::~MenuSettingsPanel3d() = default;

// Registers the same thirteen layout handles that the copy constructor takes, so a new template or
// control has to be added in both places. State made at run time, such as frames and the row
// closures, is left out.
void MenuSettingsPanel3d::Reflect(eng::Fields& f)
{
    f.Add("tab", tab);
    f.Add("button", button);
    f.Add("subheader", subheader);
    f.Add("dropdown", dropdown);
    f.Add("slider", slider);
    f.Add("carousel", carousel);
    f.Add("toggle", toggle);
    f.Add("keycode", keycode);
    f.Add("divider", divider);
    f.Add("contentFrame", contentFrame);
    f.Add("tooltip", tooltip);
    f.Add("scrollRect", scrollRect);
    f.Add("applyButton", applyButton);
}

// The templates stay in the layout only to be copied, so they are switched off here.
// WillShowFirstTime and CopyRow switch their copies on again for that reason.
void MenuSettingsPanel3d::OnCreated()
{
    if (tooltip) tooltip->SetText("");
    // A layout may leave a template unset; an empty handle is passed over here, and the matching
    // Setup function then builds no row.
    const auto hide = [](eng::Component* component) {
        if (component) component->GetEntity().SetActive(false);
    };
    hide(contentFrame.Get());
    hide(button.Get());
    hide(subheader.Get());
    hide(dropdown.Get());
    hide(toggle.Get());
    hide(slider.Get());
    hide(carousel.Get());
    hide(keycode.Get());
    hide(divider.Get());
    hide(tab.Get());
}

void MenuSettingsPanel3d::OnFrame()
{
    // An empty function means that no key row is waiting for a key.
    if (!keyCodeMap) return;
    // The capture may end itself; run a copy so the running function outlives that.
    std::function<void()> capture = keyCodeMap;
    capture();
}

// A popup that has closed counts as none, so m_popup need not be cleared on closing. Callers test
// this before opening a popup, which keeps the panel to one at a time.
MenuPopup* MenuSettingsPanel3d::genericPopup() const
{
    MenuPopup* popup = m_popup.Get();
    return popup && !popup->IsClosed() ? popup : nullptr;
}

// Searches in build order and returns the first match. The result is null for an unknown ident and
// also when the row's controls no longer exist.
KeyCodeInputField* MenuSettingsPanel3d::KeyRowControls(const std::string& rowIdent) const
{
    for (const auto& [ident, controls] : m_key_rows)
        if (ident == rowIdent) return controls.Get();
    return nullptr;
}

void MenuSettingsPanel3d::WillShowFirstTime()
{
    // A second pass would append every tab, row closure and connection again, so each edit would
    // be handled twice.
    if (m_built) return;
    m_built = true;
    std::vector<SettingsCard*>& cards = SettingsCard::GetAll();
    // One slot per card is reserved up front, so index i means the same card in frames and in the
    // card list even where no frame gets made.
    frames.assign(cards.size(), nullptr);
    eng::Engine& engine = eng::Engine::Current();
    for (size_t i = 0; i < cards.size(); ++i) {
        SettingsCard& card = *cards[i];
        if (tab) {
            eng::Entity& copy = engine.Instantiate(tab->GetEntity(), tab->GetEntity().GetTransform().Parent());
            copy.SetActive(true);
            Tab* made = copy.Get<Tab>();
            m_tabs.emplace_back(made);
            if (made) {
                made->Select(i == 0);
                if (made->text) made->text->SetText(Locale::Text(card.ident));
                // The tab's index is captured by value; it is the card index that OnTabChange
                // stores in activeFrame.
                if (made->button)
                    m_connections.push_back(made->button->onClick.Connect(
                        [this, i] { OnTabChange(true, static_cast<int32_t>(i), false); }));
            }
        }
        if (!contentFrame) continue;
        eng::Entity& frame_entity
            = engine.Instantiate(contentFrame->GetEntity(), contentFrame->GetEntity().GetTransform().Parent());
        eng::UiRect* frame = frame_entity.Get<eng::UiRect>();
        frames[i] = frame;
        if (frame) SetupCard(card, *frame);
        // Every frame starts hidden, and ReloadGUI below shows just the active one.
        frame_entity.SetActive(false);
        // A revert changes stored settings behind the rows' backs, so the rows are read again from
        // the settings.
        m_connections.push_back(card.onRevertComplete.Connect([this] { UpdateFields(); }));
        m_connections.push_back(card.onDisplayChanged.Connect([] { VideoRevertPopup::ShowOnce(); }));
    }
    activeFrame = 0;
    ReloadGUI();
}

// Shows the active card's frame but does not hide the previous one; OnTabChange does that before
// it moves activeFrame.
void MenuSettingsPanel3d::ReloadGUI()
{
    // This bound also covers the card lookup below, because frames received one slot per card. The
    // card list must therefore not shrink once the panel is built.
    if (activeFrame < 0 || static_cast<size_t>(activeFrame) >= frames.size()) return;
    eng::UiRect* frame = frames[static_cast<size_t>(activeFrame)].Get();
    if (frame) {
        frame->GetEntity().SetActive(true);
        if (scrollRect) scrollRect->content = frame;
    }
    SettingsCard& card = *SettingsCard::GetAll()[static_cast<size_t>(activeFrame)];
    if (applyButton) applyButton->GetEntity().SetActive(!card.hideApplyButton);
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (Tab* made = m_tabs[i].Get()) made->Select(static_cast<int32_t>(i) == activeFrame);
}

void MenuSettingsPanel3d::OnTabChange(bool, int32_t index, bool)
{
    SoundController::Click();
    // Ends a capture left waiting on the old tab. Otherwise the next key would go to a hidden row,
    // and OnMapKey would look for duplicates in the new tab's card.
    keyCodeMap = nullptr;
    if (index == activeFrame) return;
    // Must happen while activeFrame still names the old frame.
    if (activeFrame >= 0 && static_cast<size_t>(activeFrame) < frames.size())
        if (eng::UiRect* frame = frames[static_cast<size_t>(activeFrame)].Get()) frame->GetEntity().SetActive(false);
    activeFrame = index;
    ReloadGUI();
}

// Each opening starts from the stored settings, so edits left pending from an earlier visit are
// dropped.
void MenuSettingsPanel3d::OnWillShow()
{
    keyCodeMap = nullptr;
    UpdateFields();
}

void MenuSettingsPanel3d::UpdateFields()
{
    // Setting a control from code can raise the same change event as a user's edit; the flag keeps
    // those events from clicking.
    silentChangeSFX = true;
    // Here std::vector(list) makes a plain copy of the list, so a callback that alters the member
    // list cannot invalidate the loop. The other loops over these lists do the same.
    for (const std::function<void()>& update : std::vector(onUpdateField))
        update();
    silentChangeSFX = false;
}

bool MenuSettingsPanel3d::IsDirty() const
{
    for (const SettingsCard* card : SettingsCard::GetAll())
        if (card->IsDirty()) return true;
    return false;
}

// Rows write their values into the settings first and the save follows, so the file receives this
// round of changes. A failed save is logged and the panel carries on.
void MenuSettingsPanel3d::Apply()
{
    silentChangeSFX = true;
    // Calls the sound directly, so it is heard although the silent flag is already set.
    SoundController::Click();
    keyCodeMap = nullptr;
    for (const std::function<void()>& apply : std::vector(onApplyChanges))
        apply();
    if (auto started = App::sharedSettings().Save(); started.HasError())
        Log::Error("The settings could not be saved: {0}", started.ErrorText());
    silentChangeSFX = false;
}

void MenuSettingsPanel3d::OpenPopup(const std::string& title, const std::string& text, const std::string& button1,
    const std::string& button2, std::function<void()> action1, std::function<void()> action2,
    std::function<void()> closeAction)
{
    // Adapts a plain action to the popup's signature. An empty action is passed on as null instead
    // of being wrapped, since calling an empty std::function throws.
    const auto wrap = [](std::function<void()> action) -> MenuPopup::Action {
        if (!action) return nullptr;
        return [action = std::move(action)](MenuPopup&) { action(); };
    };
    // The handle is kept so that genericPopup can tell whether this popup is still open.
    m_popup = MenuPopup::Show(&GetEntity().GetTransform(), title, text, button1, button2, wrap(std::move(action1)),
        wrap(std::move(action2)), std::move(closeAction));
}

void MenuSettingsPanel3d::OnDefault()
{
    SoundController::Click();
    keyCodeMap = nullptr;
    if (genericPopup()) return;
    OpenPopup(
        "Warning", Locale::Text("This will revert all your settings, are you sure you want to make these changes?"),
        "Apply Changes", "Back",
        [this] {
            // Goes through every card, not only the one on the active tab.
            for (SettingsCard* card : SettingsCard::GetAll())
                for (const std::unique_ptr<FieldBundle>& row : card->fields) {
                    // The alternative binding hangs off its key row and is not an entry of
                    // card->fields, so this loop would not reach it by itself.
                    if (auto* key = dynamic_cast<KeyBindBundle*>(row.get()))
                        key->alternative->applyDefault(*key->alternative);
                    row->applyDefault(*row);
                }
            // The order matters: UpdateFields overwrites each pending value with the stored one,
            // so run before Apply it would bring the old settings back.
            Apply();
            UpdateFields();
        },
        [this] { UpdateFields(); });
}

void MenuSettingsPanel3d::OnBack()
{
    // Going back is ignored while the video revert popup is up, so that question is answered
    // first.
    if (VideoRevertPopup::shown()) return;
    SoundController::Clack();
    keyCodeMap = nullptr;
    if (!IsDirty()) {
        // Clicking a key row raises this flag. It is lowered on the way out so that it does not
        // outlast the panel.
        ButtonEvents::ignoreNextPress = false;
        if (onBack) onBack();
        return;
    }
    if (genericPopup()) return;
    // The two buttons only settle the edits, by applying them or by reloading the stored values.
    // Leaving the panel is the close callback's job, so it is written once for both answers.
    OpenPopup(
        "Unapplied Changes",
        Locale::Text("You have made unapplied changes to the settings. Do you wish to apply or discard these changes?"),
        "Apply Changes", "Discard Changes", [this] { Apply(); }, [this] { UpdateFields(); },
        [this] {
            ButtonEvents::ignoreNextPress = false;
            if (onBack) onBack();
            m_popup = nullptr;
        });
}

// ---- Building the rows ----

void MenuSettingsPanel3d::ClickUnlessSilent() const
{
    // Control handlers click through here, so bulk changes made by UpdateFields and Apply stay
    // quiet while a user's own edits are heard.
    if (!silentChangeSFX) SoundController::Click();
}

eng::Entity& MenuSettingsPanel3d::CopyRow(const eng::Entity& original, eng::UiRect& frame)
{
    // Parenting the copy to the frame makes the row appear and vanish with its tab.
    eng::Entity& copy = eng::Engine::Current().Instantiate(original, &frame.GetTransform());
    copy.SetActive(true);
    return copy;
}

// All rows write to the one tooltip label. The closures hold a handle, so hovering after the label
// is gone does nothing, and the text is localised on entering, so it follows the current language.
void MenuSettingsPanel3d::AddTooltip(eng::Entity& rowObject, const std::string& tip)
{
    PointerHoverArea& area = rowObject.Add<PointerHoverArea>();
    eng::Handle<eng::Label> line = tooltip;
    area.onEnter = [line, tip] {
        if (eng::Label* label = line.Get()) label->SetText(Locale::Text(tip));
    };
    area.onExit = [line] {
        if (eng::Label* label = line.Get()) label->SetText("");
    };
}

// Rows appear in the order of card.fields. The closures made for them keep references to the
// bundles, so the bundles must outlive the panel's callbacks.
void MenuSettingsPanel3d::SetupCard(SettingsCard& card, eng::UiRect& frame)
{
    frame.GetEntity().name = card.ident;
    for (const std::unique_ptr<FieldBundle>& row : card.fields) {
        FieldBundle* bundle = row.get();
        // The concrete bundle type picks the row, and the first cast that succeeds wins. A bundle
        // of none of these types gets no row and no message, so a new type needs a branch here.
        if (auto* b = dynamic_cast<ButtonBundle*>(bundle))
            SetupButton(*b, frame);
        else if (auto* t = dynamic_cast<ToggleBundle*>(bundle))
            SetupToggle(*t, frame);
        else if (auto* h = dynamic_cast<SubheaderBundle*>(bundle))
            SetupSubheader(*h, frame);
        else if (auto* d = dynamic_cast<DropDownBundle<std::string>*>(bundle))
            SetupDropdown(*d, frame, d->ident != "language");
        else if (auto* r = dynamic_cast<DropDownBundle<KorvunResolution>*>(bundle))
            SetupDropdown(*r, frame, false);
        else if (auto* s = dynamic_cast<SliderBundle*>(bundle))
            SetupSlider(*s, frame);
        else if (auto* c = dynamic_cast<CarouselBundle*>(bundle))
            SetupCarousel(*c, frame);
        else if (auto* k = dynamic_cast<KeyBindBundle*>(bundle))
            SetupKeyBind(*k, frame);
        else if (dynamic_cast<DividerBundle*>(bundle))
            SetupDivider(frame);
    }
}

void MenuSettingsPanel3d::SetupButton(ButtonBundle& row, eng::UiRect& frame)
{
    if (!button) return;
    eng::Entity& copy = CopyRow(button->GetEntity(), frame);
    if (auto* label = copy.GetInChildren<eng::Label>(true)) label->SetText(Locale::Text(row.name));
    // The action is looked up at click time, so one assigned after the row was built still runs.
    if (auto* made = copy.Get<eng::Button>())
        m_connections.push_back(made->onClick.Connect([&row] {
            if (row.action) row.action();
        }));
    AddTooltip(copy, row.tooltip);
}

void MenuSettingsPanel3d::SetupSubheader(SubheaderBundle& row, eng::UiRect& frame)
{
    if (!subheader) return;
    eng::Entity& copy = CopyRow(subheader->GetEntity(), frame);
    if (auto* made = copy.Get<SettingsRow>(); made && made->label) made->label->SetText(Locale::Text(row.name));
    AddTooltip(copy, row.tooltip);
}

void MenuSettingsPanel3d::SetupDivider(eng::UiRect& frame)
{
    if (divider) CopyRow(divider->GetEntity(), frame);
}

void MenuSettingsPanel3d::SetupToggle(ToggleBundle& row, eng::UiRect& frame)
{
    if (!toggle) return;
    eng::Entity& copy = CopyRow(toggle->GetEntity(), frame);
    if (auto* made = copy.Get<SettingsRow>(); made && made->label) made->label->SetText(Locale::Text(row.name));
    eng::Handle<eng::Toggle> control = copy.GetInChildren<eng::Toggle>(true);
    if (eng::Toggle* t = control.Get())
        m_connections.push_back(t->onValueChanged.Connect([this, &row](bool on) {
            ClickUnlessSilent();
            row.value = on;
            row.OnChange(on);
            // An onChangeAction marks a row whose change can affect others, so all registered rows
            // are redrawn from their pending values. The stored settings are not read here, which
            // keeps unapplied edits.
            if (row.onChangeAction)
                for (const std::function<void()>& refresh : std::vector(onRefreshField))
                    refresh();
        }));
    onApplyChanges.emplace_back([&row] { row.ApplyWhenDirty(); });
    // The pending value is assigned last on purpose. SetIsOn may raise the change handler, which
    // writes row.value too, and this final assignment leaves the row equal to the stored setting.
    onUpdateField.emplace_back([&row, control] {
        const bool stored = row.setting();
        if (eng::Toggle* t = control.Get()) t->SetIsOn(stored);
        row.value = stored;
    });
    // The reverse of the update above: the pending value is kept and only the widget follows it.
    onRefreshField.emplace_back([&row, control] {
        if (eng::Toggle* t = control.Get()) t->SetIsOn(row.value);
    });
    AddTooltip(copy, row.tooltip);
}

void MenuSettingsPanel3d::SetupSlider(SliderBundle& row, eng::UiRect& frame)
{
    if (!slider) return;
    eng::Entity& copy = CopyRow(slider->GetEntity(), frame);
    eng::Handle<KorvunSlider> made = copy.Get<KorvunSlider>();
    if (!made) return;
    if (made->ident) made->ident->SetText(Locale::Text(row.name));
    // The text is formatted from the row and not from the widget, so the row has to hold its new
    // value before this is called.
    const auto preview = [&row, made] {
        if (KorvunSlider* s = made.Get(); s && s->valuePreview) s->valuePreview->SetText(row.FormatSlider());
    };
    if (eng::Slider* control = made->slider.Get()) {
        // The range is set before the handler is connected, so a value shifted by the new limits
        // does not reach the row as an edit.
        control->SetRange(row.min, row.max);
        m_connections.push_back(control->onValueChanged.Connect([&row, preview](float v) {
            row.OnChange(v);
            preview();
        }));
    }
    preview();
    onApplyChanges.emplace_back([&row] { row.ApplyWhenDirty(); });
    // Runs preview after row.value is restored, so the number shown is the stored one.
    onUpdateField.emplace_back([&row, made, preview] {
        const float stored = row.setting();
        if (KorvunSlider* s = made.Get(); s && s->slider) s->slider->SetValue(stored);
        row.value = stored;
        preview();
    });
    AddTooltip(copy, row.tooltip);
}

void MenuSettingsPanel3d::SetupCarousel(CarouselBundle& row, eng::UiRect& frame)
{
    if (!carousel) return;
    eng::Entity& copy = CopyRow(carousel->GetEntity(), frame);
    eng::Handle<StateSelector> made = copy.Get<StateSelector>();
    if (!made) return;
    if (made->caption) made->caption->SetText(Locale::Text(row.name));
    made->states = row.states;
    // Selecting the stored state before connecting OnChange keeps this first selection from
    // counting as an edit or making a click.
    made->SetCurrentIndex(row.setting());
    m_connections.push_back(made->OnChange.Connect([this, &row](StateSelector& selector) {
        ClickUnlessSilent();
        row.OnChange(selector.CurrentIndex());
    }));
    onApplyChanges.emplace_back([&row] { row.ApplyWhenDirty(); });
    onUpdateField.emplace_back([&row, made] {
        const int32_t stored = row.setting();
        if (StateSelector* s = made.Get()) s->SetCurrentIndex(stored);
        row.value = stored;
    });
    AddTooltip(copy, row.tooltip);
}

// Defined in this source file, so a new value type can be instantiated only from here, and it also
// needs a DropDownText overload. With rightToLeftReversal false the option texts are shown
// untranslated.
template <class T>
void MenuSettingsPanel3d::SetupDropdown(DropDownBundle<T>& row, eng::UiRect& frame, bool rightToLeftReversal)
{
    // A dropdown without values is left out altogether: no label, no tooltip and no entry in the
    // callback lists.
    if (row.values.empty()) {
        Log::Warning("Attempted to create dropdown {0} but no values have been given, skipping {0}", row.name);
        return;
    }
    if (!dropdown) return;
    eng::Entity& copy = CopyRow(dropdown->GetEntity(), frame);
    eng::Handle<eng::Dropdown> control = copy.GetInChildren<eng::Dropdown>(true);
    eng::Dropdown* d = control.Get();
    if (!d) return;
    // ClearOptions below discards the template's options, so the picture of the first one is taken
    // beforehand and reused for every new option.
    std::shared_ptr<eng::Sprite> image = d->options.empty() ? nullptr : d->options.front().image;
    std::vector<std::string> texts;
    // These source texts are kept apart from the options, so each later localisation starts from
    // the original and never from an already translated string.
    for (const T& value : row.values)
        texts.push_back(DropDownText(value));
    d->ClearOptions();
    for (const std::string& text : texts)
        d->options.push_back({ text, image });
    // Texts of another script (language names, resolutions) are shown as they are in every language; the
    // other option texts are English and localised.
    const auto localise = [control, texts, rightToLeftReversal] {
        eng::Dropdown* target = control.Get();
        if (!target) return;
        for (size_t i = 0; i < texts.size() && i < target->options.size(); ++i)
            target->options[i].text = rightToLeftReversal ? Locale::Text(texts[i]) : texts[i];
        // The options were edited in place, so the caption of the closed dropdown has to be
        // redrawn as well.
        target->RefreshShownValue();
    };
    if (auto* made = copy.Get<SettingsRow>(); made && made->label) made->label->SetText(Locale::Text(row.name));
    m_connections.push_back(d->onValueChanged.Connect([this, &row](int32_t v) {
        ClickUnlessSilent();
        row.OnChange(v);
        if (row.onChangeAction)
            for (const std::function<void()>& refresh : std::vector(onRefreshField))
                refresh();
    }));
    // Tests the conditions itself because ignoreDirtyForceApply lets a row apply even when its
    // value has not changed.
    onApplyChanges.emplace_back([&row, localise] {
        if (row.ignoreDirtyForceApply || row.IsDirty()) {
            if (row.onApply) row.onApply(row);
        }
        // Runs on every apply, changed or not, since the language may differ from when the texts
        // were last set.
        localise();
    });
    onUpdateField.emplace_back([&row, control] {
        const int32_t stored = row.setting();
        if (eng::Dropdown* target = control.Get()) target->SetValue(stored);
        row.value = stored;
    });
    onRefreshField.emplace_back([&row, control] {
        if (eng::Dropdown* target = control.Get()) target->SetValue(row.value);
    });
    AddTooltip(copy, row.tooltip);
    // The options still hold the source texts at this point; this call gives them and the caption
    // their final wording.
    localise();
}

void MenuSettingsPanel3d::SetupKeyBind(KeyBindBundle& row, eng::UiRect& frame)
{
    if (!keycode) return;
    eng::Entity& copy = CopyRow(keycode->GetEntity(), frame);
    eng::Handle<KeyCodeInputField> made = copy.Get<KeyCodeInputField>();
    if (!made) return;
    m_key_rows.emplace_back(row.ident, made);
    // Every key row must carry an alternative binding; it is dereferenced unchecked here, in
    // OnDefault and in OnMapKey.
    KeyBindBundle& alternative = *row.alternative;
    const auto show = [made](eng::Key main, eng::Key alt) {
        KeyCodeInputField* field = made.Get();
        if (!field) return;
        if (field->displayText) field->displayText->SetText(ButtonEvent::KeyName(eng::KeyCode(main)));
        if (field->displayTextAlternative)
            field->displayTextAlternative->SetText(ButtonEvent::KeyName(eng::KeyCode(alt)));
    };
    if (made->ident) made->ident->SetText(Locale::Text(row.name));
    show(row.value, alternative.value);
    // Only one capture exists at a time, so clicking another key button replaces the one that was
    // waiting.
    if (made->button)
        m_connections.push_back(made->button->onClick.Connect([this, &row, made] {
            SoundController::Click();
            ButtonEvents::ignoreNextPress = true;
            eng::Handle<eng::Label> text = made.Get() ? made->displayText : nullptr;
            keyCodeMap = [this, &row, text] { OnMapKey(row, text); };
        }));
    if (made->alternative)
        m_connections.push_back(made->alternative->onClick.Connect([this, &alternative, made] {
            SoundController::Click();
            eng::Handle<eng::Label> text = made.Get() ? made->displayTextAlternative : nullptr;
            keyCodeMap = [this, &alternative, text] {
                ButtonEvents::ignoreNextPress = true;
                OnMapKey(alternative, text);
            };
        }));
    // Both bindings share one entry but are checked separately, so changing one does not apply the
    // other.
    onApplyChanges.emplace_back([&row, &alternative] {
        row.ApplyWhenDirty();
        alternative.ApplyWhenDirty();
    });
    onUpdateField.emplace_back([&row, &alternative, show] {
        row.value = row.setting();
        alternative.value = alternative.setting();
        show(row.value, alternative.value);
    });
    onRefreshField.emplace_back([&row, &alternative, show] { show(row.value, alternative.value); });
    AddTooltip(copy, row.tooltip);
}

// Called every frame during a capture. Until a key goes down, code keeps the row's present value
// and the function returns without changing anything.
void MenuSettingsPanel3d::OnMapKey(KeyBindBundle& row, eng::Handle<eng::Label> keyText)
{
    eng::Key code = row.value;
    const eng::Input& input = eng::Engine::Current().GetInput();
    // The scan does not stop at the first hit, so with several keys pressed in one frame the
    // highest code wins: codes 32 and 97 together give 97.
    for (int32_t candidate = 1; candidate < eng::kKeyCodeLimit; ++candidate) {
        if (!input.KeyDown(eng::KeyFromCode(candidate))) continue;
        // Any key ends the capture, even one refused below, and the user has to click the row
        // again for another try. This reset is why OnFrame runs a copy.
        keyCodeMap = nullptr;
        code = eng::KeyFromCode(candidate);
    }
    if (ButtonEvent::IsBlackListed(eng::KeyCode(code))) return;
    const auto showKey = [keyText](eng::Key key) {
        if (eng::Label* label = keyText.Get()) label->SetText(ButtonEvent::KeyName(eng::KeyCode(key)));
    };
    // Backspace empties the binding, so it cannot itself be bound.
    if (code == eng::Key::Backspace) {
        row.OnChange(eng::Key::None);
        showKey(eng::Key::None);
        return;
    }
    // Covers both a frame without a key press and pressing the key already bound.
    if (code == row.value) return;
    if (activeFrame < 0 || static_cast<size_t>(activeFrame) >= SettingsCard::GetAll().size()) return;
    // Only the active card is searched, and a later match replaces an earlier one. The row itself
    // cannot match, as its own value was ruled out above, but its partner can: giving a row's
    // alternative the key its main binding holds finds the main one.
    KeyBindBundle* match = nullptr;
    for (const std::unique_ptr<FieldBundle>& candidate :
        SettingsCard::GetAll()[static_cast<size_t>(activeFrame)]->fields) {
        auto* key = dynamic_cast<KeyBindBundle*>(candidate.get());
        if (!key) continue;
        if (key->value == code)
            match = key;
        else if (key->alternative->value == code)
            match = key->alternative.get();
    }
    if (!match) {
        showKey(code);
        row.OnChange(code);
        return;
    }
    if (genericPopup()) return;
    // Nothing changes until OK: the other binding is then emptied, this one takes the key, and the
    // refresh redraws both labels. Cancel has no action, so both stay as they were.
    OpenPopup(
        "DUPLICATE MAPPING",
        Locale::Text(
            "{0} already mapped to {1}, press ok to update", ButtonEvent::KeyName(eng::KeyCode(code)), match->name),
        "OK", "Cancel",
        [this, match, &row, code] {
            match->OnChange(eng::Key::None);
            row.OnChange(code);
            for (const std::function<void()>& refresh : std::vector(onRefreshField))
                refresh();
        },
        nullptr);
}

} // namespace korvun::game
