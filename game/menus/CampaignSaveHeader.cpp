/*
 * Lays out and fills the header rows that describe a campaign's saved map. Build creates the
 * widgets under the given frame and returns a small struct of handles by value, so copies of it
 * refer to the same widgets. Show changes those widgets through the handles and not the struct,
 * which is why it can be const; a handle that no longer resolves is passed over.
 */
#include "game/menus/CampaignSaveHeader.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"

#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <string>

namespace korvun::game {

using korvun::engine::Locale;

CampaignSaveHeader CampaignSaveHeader::Build(eng::Transform& frame)
{
    CampaignSaveHeader header;
    header.campaignProgress = &AddLabel(frame, "Progress", "", 24, { 0.05f, 0.79f }, { 0.95f, 0.84f });
    header.gauntletName = &AddLabel(frame, "Region", "", 34, { 0.05f, 0.73f }, { 0.95f, 0.79f }, MenuLook::kTitle);
    eng::Image& picture = AddPanel(frame, "Preview", { 0.15f, 0.5f }, { 0.85f, 0.72f }, MenuLook::kButton);
    picture.preserveAspect = true;
    header.preview = &picture;
    // Makes one line of caption on the left and value on the right and returns the value's label,
    // the part Show changes later. The name serves for both entities, the caption's with " Label"
    // added. A line is 0.045 of the frame high and the tops are 0.05 apart: Governor spans 0.48
    // down to 0.435, Difficulty starts at 0.43, and Date ends at 0.185.
    const auto row = [&frame](const char* name, const std::string& caption, float top) {
        eng::Label& heading
            = AddLabel(frame, std::string(name) + " Label", caption, 22, { 0.08f, top - 0.045f }, { 0.5f, top });
        heading.alignment = eng::TextAlignment::MiddleLeft;
        eng::Label& value = AddLabel(frame, name, "", 22, { 0.5f, top - 0.045f }, { 0.92f, top });
        value.alignment = eng::TextAlignment::MiddleRight;
        return &value;
    };
    header.governor = row("Governor", Locale::Text("Governor"), 0.48f);
    header.difficulty = row("Difficulty", Locale::Text("Difficulty"), 0.43f);
    header.reputation = row("Reputation", Locale::Text("Reputation"), 0.38f);
    header.stability = row("Stability", Locale::Text("Stability"), 0.33f);
    header.peaceProgress = row("Peace", Locale::Text("Peace Progress"), 0.28f);
    header.date = row("Date", Locale::Text("Date"), 0.23f);
    return header;
}

void CampaignSaveHeader::Show(const korvun::engine::SaveMeta& meta, const Campaign* campaign) const
{
    const CampaignSaveMetaBundle bundle = CampaignSaveMetaBundle::GetCampaignMeta(meta, campaign);
    // Governor, difficulty and map name are translated here; reputation, stability, peace progress
    // and date are shown just as the bundle gives them.
    if (eng::Label* shown = governor.Get()) shown->SetText(Locale::Text(bundle.partnerName));
    if (eng::Label* shown = difficulty.Get()) shown->SetText(Locale::Text(bundle.difficulty));
    if (eng::Label* shown = reputation.Get()) shown->SetText(bundle.reputation);
    if (eng::Label* shown = stability.Get()) shown->SetText(bundle.stability);
    if (eng::Label* shown = peaceProgress.Get()) shown->SetText(bundle.peaceProgress);
    // A preview that cannot be loaded replaces the former picture too, so no other map's image
    // stays in the header.
    if (eng::Image* shown = preview.Get()) shown->sprite = LoadPortrait(bundle.preview);
    // The total is the number of the campaign's gauntlets: at map number 3 of 8 the text ends in
    // [3/8]. The campaign's name is put in as it stands, and just the surrounding pattern is
    // looked up.
    if (eng::Label* shown = campaignProgress.Get(); shown != nullptr && campaign != nullptr)
        shown->SetText(Locale::Text("Campaign: {0} [{1}/{2}]", campaign->campaignName, campaign->GetMapNumber(),
            static_cast<int32_t>(campaign->gauntlets.size())));
    if (eng::Label* shown = gauntletName.Get()) shown->SetText(Locale::Text(bundle.mapName));
    if (eng::Label* shown = date.Get()) shown->SetText(bundle.dateTimeMeta);
}

} // namespace korvun::game
