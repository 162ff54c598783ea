/*
 * Fills picture tiles for partners, staff and perks, each a stack of image layers with a tooltip.
 * Build makes the square and AddLayers its hidden layers; the Init of each kind then chooses
 * sprites, tint and text. PopulateImages resets the layers on every call, so a tile can be filled
 * again for another subject, and any tint has to follow it.
 */
#include "game/menus/ImageStatElement.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/view/PerkIconProcessor.h"
#include "game/view/ToolTip.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

// A null sprite hides the layer instead of leaving an empty white square.
void ShowSprite(const eng::Handle<eng::Image>& layer, std::shared_ptr<eng::Sprite> sprite)
{
    eng::Image* shown = layer.Get();
    if (shown == nullptr) return;
    // Noted before the move, which leaves `sprite` null.
    const bool given = sprite != nullptr;
    shown->sprite = std::move(sprite);
    // Clears the tint of an earlier filling; this is why Tint must be called after PopulateImages.
    shown->color = eng::Color::White();
    shown->GetEntity().SetActive(given);
}

void Tint(const eng::Handle<eng::Image>& layer, eng::Color color)
{
    if (eng::Image* shown = layer.Get()) shown->color = color;
}

std::string TimesUsed(int32_t games)
{
    return Locale::Text("Times Used: {0}", Locale::Number(games, false));
}

} // namespace

void ImageStatElement::PopulateImages(std::shared_ptr<eng::Sprite> backgroundSprite,
    std::shared_ptr<eng::Sprite> imageSprite, std::shared_ptr<eng::Sprite> overlaySprite,
    std::shared_ptr<eng::Sprite> bottomCornerSprite, std::shared_ptr<eng::Sprite> topCornerSprite,
    std::shared_ptr<eng::Sprite> frameSprite)
{
    ShowSprite(background, std::move(backgroundSprite));
    ShowSprite(image, std::move(imageSprite));
    ShowSprite(overlay, std::move(overlaySprite));
    ShowSprite(bottomCornerImage, std::move(bottomCornerSprite));
    ShowSprite(topCornerImage, std::move(topCornerSprite));
    ShowSprite(frame, std::move(frameSprite));
    // The lock has no sprite parameter, so each filling switches it off.
    if (eng::Image* lock = lockImage.Get()) lock->GetEntity().SetActive(false);
}

// The derived tiles declare their own Init, which hides this one, hence their qualified calls to
// it.
void ImageStatElement::Init(eng::UiRect* toolTipArea)
{
    if (korvun::ui::ToolTip* tip = tooltip.Get()) tip->parent = toolTipArea;
}

void ImageStatElement::SetTooltip(const std::string& text)
{
    if (korvun::ui::ToolTip* tip = tooltip.Get()) tip->SetText(text);
}

void ImageStatElement::AddLayers(ImageStatElement& tile, float size)
{
    eng::Transform& root = tile.GetEntity().GetTransform();
    // Corners are fractions of the tile: on a tile of 100 the image runs from 8 to 92, and the
    // bottom corner picture covers 40 by 40 at the right. Layers start inactive until ShowSprite
    // gives them a sprite.
    auto layer = [&root](const char* name, eng::Vector2 min, eng::Vector2 max) {
        eng::Image& picture = AddPanel(root, name, min, max, eng::Color::White());
        picture.preserveAspect = true;
        picture.GetEntity().SetActive(false);
        return eng::Handle<eng::Image>(&picture);
    };
    tile.background = layer("Background", { 0, 0 }, { 1, 1 });
    tile.image = layer("Image", { 0.08f, 0.08f }, { 0.92f, 0.92f });
    tile.overlay = layer("Overlay", { 0.08f, 0.08f }, { 0.92f, 0.92f });
    tile.lockImage = layer("Lock", { 0.3f, 0.3f }, { 0.7f, 0.7f });
    tile.bottomCornerImage = layer("Bottom Corner", { 0.6f, 0.0f }, { 1.0f, 0.4f });
    tile.topCornerImage = layer("Top Corner", { 0.62f, 0.62f }, { 1.0f, 1.0f });
    tile.frame = layer("Frame", { 0, 0 }, { 1, 1 });
    tile.tooltip = &tile.GetEntity().Add<korvun::ui::ToolTip>();
    if (eng::UiRect* rect = tile.GetEntity().Get<eng::UiRect>()) rect->SetSizeDelta({ size, size });
}

template <class Tile> Tile& ImageStatElement::Build(eng::Transform& parent, const char* name, float size)
{
    eng::UiRect& rect = AddRect(parent, name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { size, size });
    Tile& tile = rect.GetEntity().Add<Tile>();
    AddLayers(tile, size);
    return tile;
}

// The template's body is in this source file, so a new kind of tile needs its own line here or its
// callers will not link.
template ImageStatElementGov& ImageStatElement::Build<ImageStatElementGov>(eng::Transform&, const char*, float);
template ImageStatElementStaff& ImageStatElement::Build<ImageStatElementStaff>(eng::Transform&, const char*, float);
template ImageStatElementPerk& ImageStatElement::Build<ImageStatElementPerk>(eng::Transform&, const char*, float);

void ImageStatElementGov::Init(
    const Partner& partner, bool isCampaign, const Launcher* launcher, eng::UiRect* toolTipArea)
{
    // With a launcher the result counts for that level alone, otherwise across all simulations.
    const int32_t best = launcher != nullptr ? partner.GetHighestAnyForLevel(*launcher)
                                             : partner.highestCompletedDifficultyAnySimulation();
    std::shared_ptr<eng::Sprite> shield;
    // A negative result means no shield, and so does a campaign tile. Higher results share the
    // last icon: 2 picks index 2, while 5 is cut to 3, so `shieldIcons` needs at least four
    // entries.
    if (best >= 0 && !isCampaign) shield = shieldIcons[static_cast<size_t>(std::min(best, 3))];
    PopulateImages(governorBackground, LoadPortrait(partner.GetImage()), nullptr, nullptr, shield, governorFrame);
    Tint(background, governorBackgroundTint);
    ImageStatElement::Init(toolTipArea);
    // The launcher is asked first: given one, the level's count is shown even when `isCampaign` is
    // set. The campaign count applies only without a launcher.
    const int32_t games = launcher != nullptr ? partner.GetStartedForLevel(*launcher)
        : isCampaign                          ? partner.campaignGamesStarted()
                                              : partner.gamesStarted();
    // Title and description are translated on their own before being placed in the pattern, which
    // is itself a translation key.
    SetTooltip(Locale::Text(
        "<b>{0}</b> \n{1} \n\n{2}", Locale::Text(partner.title), Locale::Text(partner.description), TimesUsed(games)));
}

void ImageStatElementStaff::Init(const Staff& staff, eng::UiRect* toolTipArea)
{
    // Staff tiles use just the background and the portrait; the nulls hide the corners, overlay
    // and frame.
    PopulateImages(staffBackground, LoadPortrait(staff.image), nullptr, nullptr, nullptr, nullptr);
    Tint(background, Staff::GetColor(staff));
    ImageStatElement::Init(toolTipArea);
    SetTooltip(Locale::Text("<b>{0}</b> \n{1}", Locale::Text(staff.name), TimesUsed(staff.gamesStarted())));
}

// A null perk stands for one not yet discovered. That path returns before the processor is used,
// and shows only a tinted background with a fixed tooltip.
void ImageStatElementPerk::Init(const Perk* perk, eng::UiRect* toolTipArea, PerkIconProcessor& processor)
{
    // Done ahead of the null check so that both paths have the tooltip's area set.
    ImageStatElement::Init(toolTipArea);
    if (perk == nullptr) {
        PopulateImages(undiscovered, nullptr, nullptr, nullptr, nullptr, nullptr);
        Tint(background, lockedColor);
        SetTooltip(Locale::Text("Undiscovered"));
        return;
    }
    PerkIconProcessor::Icons icons = processor.NewPerkIcon(*perk, PerkIconProcessor::IconScale::Small);
    // The icon parts are moved out of the local `icons`, which must not be read afterwards. A part
    // that comes back null simply hides its layer.
    PopulateImages(discoveredBackground, std::move(icons.icon), std::move(icons.overlay), std::move(icons.corner),
        nullptr, nullptr);
    Tint(background, unlockedColor);
    SetTooltip(Locale::Text("<b>{0}</b> \n{1}", Locale::Text(perk->title), Locale::Text(perk->description)));
}

} // namespace korvun::game
