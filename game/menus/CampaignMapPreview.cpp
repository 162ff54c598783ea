/*
 * Shows a map's picture above its region name and description. Build creates the empty widgets and
 * keeps handles to them, and InitWithLaunchData fills them from a launcher, as often as the shown
 * map changes.
 */
#include "game/menus/CampaignMapPreview.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

CampaignMapPreview& CampaignMapPreview::Build(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = AddRect(parent, name, anchorMin, anchorMax);
    CampaignMapPreview& panel = rect.GetEntity().Add<CampaignMapPreview>();
    eng::Transform& root = rect.GetTransform();
    eng::Image& picture = AddPanel(root, "Preview", { 0.1f, 0.28f }, { 0.9f, 1 }, MenuLook::kButton);
    picture.preserveAspect = true;
    // The picture takes no pointer input, so it does not get in the way of what lies behind it.
    picture.raycastTarget = false;
    panel.preview = &picture;
    panel.title = &AddLabel(root, "Title", "", 22, { 0.02f, 0.16f }, { 0.98f, 0.27f }, MenuLook::kTitle);
    panel.description = &AddLabel(root, "Description", "", 16, { 0.04f, 0 }, { 0.96f, 0.16f });
    return panel;
}

void CampaignMapPreview::InitWithLaunchData(const Launcher& launcher)
{
    if (eng::Label* shown = title.Get()) shown->SetText(Locale::Text(launcher.region_name));
    if (eng::Label* shown = description.Get()) shown->SetText(Locale::Text(launcher.description));
    eng::Image* picture = preview.Get();
    // The texts are already set here, so a panel without its picture still names the map.
    if (picture == nullptr) return;
    // The result is assigned even when loading failed: the picture of a map shown before must not
    // stay beside the new map's name.
    picture->sprite = LoadPortrait(launcher.preview_image);
    if (!picture->sprite)
        Log::Warning(
            "Could not load preview image '{0}' for region_name '{1}'", launcher.preview_image, launcher.region_name);
}

} // namespace korvun::game
