/*
 * Runs the desktop tutorial screen: a list of rows built from a fixed table of bundles, a picture
 * that fades onto the computer screen, and a Start button that hands the chosen bundle to
 * StartTutorial. Build lays out the widgets and leaves the screen switched off; the rows come
 * later, in WillShowFirstTime, and from then on `current` is an index into `buttons`. A wheel step
 * goes through the row's toggle, whose callback moves `current` and lets OnToggle set the bottom
 * text and the two material blends. OnFrame advances those blends, so a new picture needs running
 * frames to appear.
 */
#include "game/menus/MenuTutorial3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuTutorials.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/core/VectorExtensions.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using korvun::engine::VectorExtensions;

namespace {
constexpr float kScrollPadding = 0.75f;
/// The folder of the tutorials' pictures, each named by its tutorial's thumbnail.
constexpr std::string_view kThumbnails = "ui/tutorials/";
} // namespace

const MenuTutorial3d::Bundle& MenuTutorial3d::Bundle::civilian()
{
    // The static object keeps one address for the whole run, which lets the buttons hold plain
    // pointers to it. The values are matched to the fields by position, so a field added in the
    // middle of Bundle shifts them. The first "Civilian" is the text to localise, the third value
    // is a picture name under kThumbnails.
    static const Bundle bundle { "Civilian", "Learn how to stabilise the region and win hearts and minds", "Civilian",
        "PC/computer/T_Map_Computer_Khost", TutorialMode::Civilian, &Launcher::Khost(), 0 };
    return bundle;
}

const MenuTutorial3d::Bundle& MenuTutorial3d::Bundle::military()
{
    static const Bundle bundle { "Military", "Learn about Insurgents and how to contain them", "Military",
        "PC/computer/T_Map_Computer_Khost", TutorialMode::Military, &Launcher::Khost(), 0 };
    return bundle;
}

std::span<const MenuTutorial3d::Bundle* const> MenuTutorial3d::Bundle::GetAll()
{
    // The array is static because the returned span does not own it; a local array would be gone
    // when the caller reads it. Its order is the order of the rows.
    static const std::array<const Bundle*, 2> all { &civilian(), &military() };
    return all;
}

// Keeps a pointer to the bundle, not a copy, so the bundle must outlive the button. The picture
// states have to be added before this runs, since the thumbnail is chosen by name.
void TutorialButton3d::Init(const MenuTutorial3d::Bundle& shown)
{
    bundle = &shown;
    if (ident) ident->SetText(Locale::Text(shown.ident));
    if (desc) desc->SetText(Locale::Text(shown.description));
    if (stateSprite) stateSprite->SwitchState(shown.thumbnail);
}

// Changes the flag and the background colour, not the eng::Toggle itself; a caller that selects a
// row from code has to set both.
void TutorialButton3d::SetToggled(bool on)
{
    toggled = on;
    if (eng::Image* background = GetEntity().Get<eng::Image>())
        background->color = on ? MenuLook::kToggled : MenuLook::kButton;
}

MenuTutorial3d& MenuTutorial3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Tutorial 3d", Locale::Text("<b>Tutorials</b>"), true);
    eng::Transform& root = rect.GetTransform();
    MenuTutorial3d& screen = rect.GetEntity().Add<MenuTutorial3d>();
    screen.rectTransform = &rect;
    screen.origin = Direction::Right;
    screen.allowBack = true;
    screen.animateForward = true;
    screen.animateBackward = true;

    // The last argument turns off the list's own wheel scrolling, because here the wheel steps the
    // selection instead.
    screen.scrollRect = &AddRowList(root, "Tutorials", { 0.04f, 0.22f }, { 0.38f, 0.84f }, true);

    screen.computerScreen = &AddPanel(root, "Computer Screen", { 0.42f, 0.22f }, { 0.96f, 0.84f }, eng::Color::White());
    // The material is copied so that the blends write to this screen's own instance and not to the
    // loaded resource.
    if (const auto material = eng::Resources::LoadMaterial("materials/menu/ComputerScreen"))
        screen.computerScreen->material = std::make_shared<eng::Material>(*material);
    screen.bottomBarText = &AddLabel(root, "Bottom Bar", "", 28, { 0.42f, 0.13f }, { 0.96f, 0.2f }, MenuLook::kTitle);

    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.startButton = &AddButton(root, "Start", Locale::Text("Start"), { 0.86f, 0.07f }, { 220, 56 });
    // The handler reads doRUV at click time, as Build itself does not set it. The lambdas hold the
    // screen by reference, so the component must stay alive while they are connected.
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    screen.m_connections.push_back(screen.startButton->onClick.Connect([&screen] { screen.OnStart(); }));
    screen.scrollBundle.onScroll = [&screen](int direction) { screen.ScrollMap(direction); };
    rect.GetEntity().SetActive(false);
    return screen;
}

TutorialButton3d* MenuTutorial3d::Current() const
{
    // Before the rows exist `current` is 0 and the list is empty, so 0 >= 0 gives null. A valid
    // index can still give null if its handle no longer leads to a button, so callers must test
    // the result.
    if (current < 0 || static_cast<size_t>(current) >= buttons.size()) return nullptr;
    return buttons[static_cast<size_t>(current)].Get();
}

void MenuTutorial3d::OnStart()
{
    if (const TutorialButton3d* button = Current(); button != nullptr && button->bundle != nullptr)
        OnStart(*button->bundle);
}

void MenuTutorial3d::OnStart(const Bundle& bundle)
{
    // A bundle without a launcher falls back to Khost; without a root the call does nothing.
    if (DoRUV* root = doRUV.Get())
        StartTutorial(*root, bundle.mode, bundle.launcher ? *bundle.launcher : Launcher::Khost(), bundle.difficulty);
}

void MenuTutorial3d::OnStart(TutorialMode mode)
{
    // The first entry with the mode wins. The table has entries for Civilian and Military, so
    // Advanced and None end at the error log.
    for (const Bundle* bundle : Bundle::GetAll())
        if (bundle->mode == mode) {
            OnStart(*bundle);
            return;
        }
    Log::Error("Unable to loclate mode {0} in Bundles GetAll()", TutorialModeName(mode));
}

// Builds one row and ties its toggle to the screen. Call it with indices counting up from 0, as
// the index sets the row's place, the value stored in `current` and the height of the list.
TutorialButton3d& MenuTutorial3d::InitBundle(const Bundle& bundle, size_t index)
{
    eng::UiRect& list = *scrollRect->content;
    // The width stretches with the list and is 16 units less, 8 on either side; the height is 120
    // - 8 = 112, which leaves a gap of 8 between rows.
    eng::UiRect& row = AddRect(list.GetTransform(), bundle.ident, { 0, 1 }, { 1, 1 }, { -16, kRowHeight - 8 });
    row.SetPivot({ 0.5f, 1 });
    // Measured down from the top of the content: row 0 starts at -4 and row 1 at -124.
    row.SetAnchoredPosition({ 0, -4 - kRowHeight * static_cast<float>(index) });
    eng::Entity& entity = row.GetEntity();
    eng::Image& background = entity.Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Toggle& toggle = entity.Add<eng::Toggle>();
    toggle.targetGraphic = &background;
    // AddRowList puts the ToggleGroup on this same content entity, so all rows join one group.
    toggle.SetGroup(list.GetEntity().Get<eng::ToggleGroup>());
    TutorialButton3d& button = entity.Add<TutorialButton3d>();
    button.rectTransform = &row;
    button.toggle = &toggle;
    eng::Transform& face = row.GetTransform();
    std::vector<std::string> thumbnails;
    // The row gets the pictures of all tutorials as states; Init below then switches to its own.
    for (const Bundle* shown : Bundle::GetAll())
        thumbnails.push_back(shown->thumbnail);
    button.stateSprite
        = &AddStatePicture(face, "Picture", { 0.03f, 0.1f }, { 0.3f, 0.9f }, std::string(kThumbnails), thumbnails);
    button.ident = &AddLabel(face, "Title", "", 26, { 0.34f, 0.55f }, { 0.97f, 0.95f }, MenuLook::kTitle);
    button.ident->alignment = eng::TextAlignment::MiddleLeft;
    button.desc = &AddLabel(face, "Description", "", 15, { 0.34f, 0.05f }, { 0.97f, 0.55f });
    button.desc->alignment = eng::TextAlignment::MiddleLeft;
    button.Init(bundle);
    const int at = static_cast<int>(index);
    // When the choice moves from row 0 to row 1, row 0 gets false and merely loses its lit look,
    // while row 1 gets true and sets `current` to 1. `at` is held by value because the parameter
    // is gone when the callback runs.
    m_connections.push_back(toggle.onValueChanged.Connect([this, at, &button](bool on) {
        if (on) {
            current = at;
            OnToggle(button);
        }
        button.SetToggled(on);
    }));
    // The last call leaves the final height: two rows give 120 * 2 + 8 = 248.
    list.SetSizeDelta({ list.SizeDelta().x, kRowHeight * static_cast<float>(index + 1) + 8 });
    return button;
}

void MenuTutorial3d::WillShowFirstTime()
{
    const std::span<const Bundle* const> all = Bundle::GetAll();
    buttons.clear();
    for (size_t i = 0; i < all.size(); ++i)
        buttons.emplace_back(&InitBundle(*all[i], i));
    current = 0;
    // Without the property both blends stay empty, which is why later uses test them first.
    if (computerScreen && computerScreen->material && computerScreen->material->HasProperty("_MapTexture")) {
        const std::shared_ptr<eng::Material>& material = computerScreen->material;
        infoBlend.emplace(material, "_MapTexture", "_InfoGraphics", 0.0f, 1.0f, kBlendSpeed);
        fadeBlend.emplace(material, "_MapTexture", "_Fade", 1.0f, 0.0f, kBlendSpeed);
    } else {
        Log::Warning("The tutorial computer screen has no material with '_MapTexture': it shows no picture.");
    }
    if (!scrollBundle.onScroll) scrollBundle.onScroll = [this](int direction) { ScrollMap(direction); };
}

void MenuTutorial3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    TutorialButton3d* button = Current();
    if (button == nullptr) return;
    // The silent setter skips the callback, so its work is done by hand below. That also brings
    // the picture back on a return visit, after OnWillBecomeHidden has put the default one on the
    // screen.
    if (eng::Toggle* toggle = button->toggle.Get()) toggle->SetIsOnWithoutNotify(true);
    OnToggle(*button);
    button->SetToggled(true);
}

void MenuTutorial3d::OnDidBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnDidBecomeVisible(previous, forward);
    scrollBundle.OnDidBecomeVisible();
}

void MenuTutorial3d::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnWillBecomeHidden(next, forward);
    scrollBundle.OnWillBecomeHidden();
    // Going back, the desk's screen returns to its standby picture; going on to the tutorial it keeps the chosen one.
    if (!forward) {
        if (fadeBlend) fadeBlend->Apply(kDefaultComputerTexture, false);
        if (infoBlend) infoBlend->Apply(-1);
    }
}

void MenuTutorial3d::OnToggle(TutorialButton3d& button)
{
    if (button.bundle == nullptr) return;
    if (bottomBarText) bottomBarText->SetText(Locale::Text(button.bundle->ident));
    if (infoBlend) infoBlend->Apply(1);
    if (fadeBlend) fadeBlend->Apply(button.bundle->computerScreen, true);
}

void MenuTutorial3d::ScrollMap(int direction)
{
    if (buttons.empty()) return;
    const int count = static_cast<int>(buttons.size());
    // With two entries, 1 + 1 = 2 wraps to 0 and 0 - 1 wraps to 1. A larger step lands on the
    // nearest wrapped end and is not carried on past it.
    current += direction;
    if (current < 0) current = count - 1;
    if (current >= count) current = 0;
    TutorialButton3d* button = Current();
    if (button == nullptr) return;
    // This setter notifies, unlike the one in OnWillBecomeVisible: the row's callback then updates
    // the text, the blends and the look, so they are not touched here.
    if (eng::Toggle* toggle = button->toggle.Get()) toggle->SetIsOn(true);
    if (eng::ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && button->rectTransform)
        VectorExtensions::ScrollTo(*scroll, *button->rectTransform, kScrollPadding);
}

void MenuTutorial3d::OnFrame()
{
    const float dt = eng::Time::deltaTime();
    // The wheel is handled before the blends advance, so a choice made in this step starts to fade
    // in the same frame.
    scrollBundle.Step(dt, GetEntity().GetScene().GetEngine().GetInput().WheelDelta().y, settings().invertScrolling);
    if (fadeBlend) fadeBlend->Update(dt);
    if (infoBlend) infoBlend->Update(dt);
}

} // namespace korvun::game
