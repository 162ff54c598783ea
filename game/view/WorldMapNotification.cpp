/*
 * Dresses a world map notice with its text, picture and colours, and fits its width to the text.
 * OnCreated prepares a fader that keeps the label hidden; Init can run again on the same copy and
 * replaces what the last notice left.
 */
#include "game/view/WorldMapNotification.h"

#include "game/app/shell/LaunchData.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/ImageLoader.h"
#include "foundation/core/Log.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <optional>
#include <string>

namespace korvun::game {

namespace {
/// Fast enough that the label appears or goes on the next step.
constexpr float kLabelSwitchSpeed = 1000.0f;
} // namespace

void WorldMapNotification::OnCreated()
{
    if (eng::PanelGroup* group = label.Get()) {
        korvun::engine::Fader& fader = labelFader.Emplace(*group, korvun::engine::Fader::Hidden);
        fader.showSpeed = kLabelSwitchSpeed;
        fader.hideSpeed = kLabelSwitchSpeed;
    }
}

void WorldMapNotification::OnDestroyed()
{
    labelFader.Reset();
}

void WorldMapNotification::Init(const LaunchData& launch, std::string_view shownText, std::string_view iconPath,
    eng::Color colour, eng::Color textColour, eng::Color iconColour)
{
    eng::Label* shown = text.Get();
    if (shown != nullptr) shown->SetText(std::string(shownText));

    // A scenario's notifications may name pictures of its own images folder; the game's are packaged resources.
    const std::string images_folder
        = launch.scenario != nullptr ? launch.scenario->GetImagesDirectory() : std::string();
    // An empty folder becomes "no root", so the loader is not handed an empty path as a folder.
    const std::optional<std::string_view> root
        = images_folder.empty() ? std::nullopt : std::optional<std::string_view>(images_folder);
    eng::Image* picture = icon.Get();
    // The picture shown now goes in as the last argument; without an icon there is none to give.
    std::shared_ptr<eng::Sprite> loaded = com::korvunworks::foundation::ImageLoader::Load(
        iconPath, root, picture != nullptr ? picture->sprite : nullptr);
    if (picture != nullptr) {
        // A copy reused for another notice must not keep the earlier notice's picture.
        picture->sprite = loaded;
        // Without a sprite the icon's object is switched off; a later Init that loads one switches
        // it on again.
        picture->GetEntity().SetActive(loaded != nullptr);
    }
    if (loaded == nullptr)
        korvun::engine::Log::Warning("Failed to load sprite '{0}' for WorldMapNotification popup with text '{1}'.",
            std::string(iconPath), std::string(shownText));

    // Clear stands for "no tint given": taken literally it would make the picture fully
    // transparent.
    if (iconColour == eng::Color::Clear()) iconColour = eng::Color::White();
    if (eng::Image* backing = labelBackground.Get()) backing->color = colour;
    if (korvun::engine::StateSprite* ring = circle.Get()) ring->SetColor(colour);
    if (picture != nullptr) picture->color = iconColour;
    // The sizes below derive from the text, so they need the label; the colours above apply
    // without it.
    if (shown == nullptr) return;
    // Measured after SetText above, so it is the new text's width.
    const float width = shown->PreferredWidth();
    if (eng::UiRect* text_rect = shown->GetEntity().Get<eng::UiRect>())
        text_rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, width);
    shown->color = textColour;
    // The whole notice is wider than its text by kTextMargin: a text 120 wide gives 120 +
    // kTextMargin.
    if (eng::UiRect* whole = rect.Get())
        whole->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, width + kTextMargin);
}

void WorldMapNotification::Reflect(eng::Fields& f)
{
    f.Add("circle", circle);
    f.Add("text", text);
    f.Add("icon", icon);
    f.Add("labelBackground", labelBackground);
    f.Add("rect", rect);
    f.Add("label", label);
}

} // namespace korvun::game
