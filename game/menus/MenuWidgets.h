#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class Canvas;
class Scene;
class ScrollRect;
class Sprite;
class Image;
class Label;
class RecyclingScrollList;
class ScrollRect;
class TextField;
class Toggle;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class ErrorBox;
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class Campaign;

/// The front end's palette and the small pieces its screens are built from in code.
struct MenuLook {
    static constexpr eng::Color kText { 0.93f, 0.91f, 0.84f, 1.0f };
    static constexpr eng::Color kTitle { 0.95f, 0.92f, 0.80f, 1.0f };
    static constexpr eng::Color kButton { 0.27f, 0.31f, 0.40f, 1.0f };
    static constexpr eng::Color kToggled { 0.36f, 0.42f, 0.30f, 1.0f }; ///< A list entry chosen.
    static constexpr eng::Color kPanel { 0.10f, 0.13f, 0.19f, 1.0f };
    /// A screen's veil over the menus' backdrop picture.
    static constexpr eng::Color kVeil { 0.08f, 0.10f, 0.15f, 0.74f };
    static constexpr eng::Color kLocked { 0.55f, 0.22f, 0.20f, 1.0f };
    static constexpr eng::Color kShieldOn { 0.85f, 0.72f, 0.38f, 1.0f };
    static constexpr eng::Color kShieldOff { 0.30f, 0.33f, 0.38f, 1.0f };
    /// From one button of a column to the next, in interface units.
    static constexpr float kButtonStep = 86;
};

/// A canvas of its own in the scene, scaled with the screen from the layout's reference size: the phone's upright
/// 540 x 960, the desktop's 1280 x 720.
eng::Canvas& AddCanvas(eng::Scene& scene, const std::string& name, int sortOrder, bool desktop);
/// A rectangle under the parent between two anchor points, sized by the offset.
eng::UiRect& AddRect(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Vector2 sizeDelta = { 0, 0 });
/// A label filling its rectangle, centred, shrinking to fit.
eng::Label& AddLabel(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Color color = MenuLook::kText);
/// A button with its caption; its size is the offset around one anchor point.
eng::Button& AddButton(eng::Transform& parent, const std::string& name, const std::string& caption, eng::Vector2 anchor,
    eng::Vector2 size, int fontSize = 28);
/// Replaces a button's caption (its first label).
void SetCaption(eng::Button* button, const std::string& caption);
/// A shown copy of a template button under the parent, named and captioned; the parent may still be hidden.
eng::Button& CopyButton(
    const eng::Button& pattern, eng::Transform& parent, const std::string& name, const std::string& caption);
/// A plain coloured rectangle.
eng::Image& AddPanel(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta = { 0, 0 });
/// A screen's veil over the whole parent, through which the menus' backdrop picture shows.
eng::Image& AddBackdrop(eng::Transform& parent);
/// The desktop menus' painted picture of the region, filling the canvas behind everything else on it.
eng::Image& AddDesktopBackdrop(eng::Transform& canvas);
/// A window's, box's or card's panel: the interface's framed face (a dark rim, a lit inner line) in the colour.
eng::Image& AddCard(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta = { 0, 0 });
/// A white picture fitted inside its rectangle, its shape kept; the colour tints it.
eng::Image& AddPicture(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& sprite, eng::Color color = MenuLook::kText);
/// A white picture, its shape kept, that shows one of several states: each state is named by its ident and shows
/// the sprite of that name in the folder.
korvun::engine::StateSprite& AddStatePicture(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, const std::string& folder, const std::vector<std::string>& idents);
/// A mark: a red plate with a white picture on it; showing or hiding the plate shows or hides both.
eng::Image& AddMark(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& sprite);
/// The locked mark: the padlock on its plate.
eng::Image& AddPadlock(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
/// The blocked mark: a barred circle on its plate, for what a scenario rules out.
eng::Image& AddBlockedMark(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
/// A rubber stamp: its word in bold capitals on a plate of its ink's colour, shrinking to fit; showing or hiding the
/// plate shows or hides the word.
eng::Image& AddStamp(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    const std::string& word, int fontSize, eng::Color ink = MenuLook::kLocked);

/// A masked viewport between the anchors whose content (anchored at its top) scrolls up and down only, clamped at
/// its ends.
eng::ScrollRect& AddScrollArea(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, eng::Vector2 sizeDelta = { 0, 0 });
/// A vertical recycling list between the anchors: a masked viewport whose content (anchored at its top) scrolls up
/// and down only, clamped at its ends.
eng::RecyclingScrollList& AddScrollList(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, eng::Vector2 sizeDelta = { 0, 0 });
/// A vertical list clipped to its dark viewport between the anchors: the scroll view, whose content (pivot at its
/// top, rows placed downwards) holds a toggle group for the rows; `wheelSteps` leaves the wheel to the screen, which
/// steps from row to row instead of sliding the list.
eng::ScrollRect& AddRowList(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, bool wheelSteps);

/// A switch row: its caption on the left, the on/off box on the right, the box's mark lit while on.
eng::Toggle& AddSwitch(eng::Transform& parent, const std::string& name, const std::string& caption,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax);

/// The height a wrapped text takes at about `charactersPerLine` to a line, counting its line breaks, in
/// interface units.
float TextBlockHeight(const std::string& text, size_t charactersPerLine, float lineHeight);

/// A one-line text field with its hint, filling its rectangle.
eng::TextField& AddTextField(eng::Transform& parent, const std::string& name, const std::string& hint, int fontSize,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax);

/// A screen's rectangle over the whole canvas, its backdrop and its title (at the top left on the desktop, centred
/// at the top on the phone).
eng::UiRect& AddScreenFrame(eng::Transform& canvas, const std::string& name, const std::string& title, bool desktop);

/// A share shown as a filled bar with its title on the left and its count on the right.
struct ProgressBar {
    eng::Label* title = nullptr;
    eng::UiRect* fill = nullptr;
    eng::Label* text = nullptr;
    /// The bar runs between the anchors, its texts stand above it.
    static ProgressBar Add(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
    void Show(const std::string& heading, float share, const std::string& count) const;
    /// A campaign's maps played out of its maps, under the operation's name; false (nothing shown) outside one.
    bool ShowCampaign(const Campaign* campaign, const std::string& operationName) const;
};

/// The text in capital letters (operation names on the challenge screens).
std::string InCapitals(std::string text);

/// A portrait packaged with the game; none (a plain tinted face) for one the data does not hold yet.
std::shared_ptr<eng::Sprite> LoadPortrait(const std::string& path);

/// A difficulty shield or pip of the set-up screens' buttons: "on" (won), "off", or "none" (hidden).
void SetShieldState(eng::Image* shield, const std::string& state);
std::string ShieldStateOf(const eng::Image* shield);
/// The shield and pip states of difficulty d from a realistic and an arcade record (-1 when never won): a shield
/// is on when either record reaches d, a pip when only the arcade one does.
std::string RecordShield(int32_t realistic, int32_t arcade, int32_t d);
std::string RecordPip(int32_t realistic, int32_t arcade, int32_t d);

/// A drop-down choice between the anchors: its caption, and the list of its options that opens below it.
eng::Dropdown& AddDropdown(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

/// The desktop's box of short refusals under the parent, from its layout; none where the build lacks it.
korvun::engine::ErrorBox* AddDesktopErrorBox(eng::Transform& parent);

/// The platform's game-services logo just left of a button, its look the state "games_services".
korvun::engine::StateSprite& AddPlatformIcon(eng::Button& button);

} // namespace korvun::game
