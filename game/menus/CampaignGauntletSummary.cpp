/*
 * Builds a summary card once and refills it for any played map. Build makes the picture, the
 * labels and one hidden perk icon that serves as a template. The Init that takes a Gauntlet turns
 * its record into texts and passes them to the other Init, which switches the picture, replaces
 * the perk icons and sets the grey amount. Widgets are reached through handles, and one that is
 * gone is skipped.
 */
#include "game/menus/CampaignGauntletSummary.h"

#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::StateSprite;

namespace {

// Side of a perk icon; Init also derives the spacing of the row from it.
constexpr float kIcon = 30;

} // namespace

CampaignGauntletSummary& CampaignGauntletSummary::Build(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::Image& card = AddPanel(parent, name, anchorMin, anchorMax, MenuLook::kButton);
    card.raycastTarget = false;
    CampaignGauntletSummary& summary = card.GetEntity().Add<CampaignGauntletSummary>();
    eng::Transform& root = card.GetTransform();
    eng::Image& picture = AddPanel(root, "Map", { 0.04f, 0.42f }, { 0.96f, 0.96f }, { 1, 1, 1, 1 });
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    StateSprite& maps = picture.GetEntity().Add<StateSprite>();
    // Each state is keyed by the launcher's preview picture name. Init selects by that same name,
    // so both sides must keep using preview_image.
    for (const Launcher* launcher : Launcher::All())
        maps.AddState(StateSprite::Bundle(launcher->preview_image, LoadPortrait(launcher->preview_image)));
    summary.map = &maps;
    // The card's picture and its frame turn grey together for a lost map.
    for (eng::Image* grey : { &picture, &card }) {
        // A new material is made for each image, so the amounts that Init sets reach this card's
        // images and not those of another card.
        auto material = std::make_shared<eng::Material>(eng::Shader::Find("Sprites/Default"), "GauntletSummaryGrey");
        material->EnableKeyword("GRAYSCALE");
        grey->material = std::move(material);
        summary.grayscale.emplace_back(grey);
    }
    summary.region = &AddLabel(root, "Region", "", 18, { 0.04f, 0.3f }, { 0.96f, 0.42f }, MenuLook::kTitle);
    summary.peace = &AddLabel(root, "Peace", "", 14, { 0.04f, 0.2f }, { 0.5f, 0.3f });
    summary.authority = &AddLabel(root, "Reputation", "", 14, { 0.5f, 0.2f }, { 0.96f, 0.3f });
    summary.iconParent = &AddRect(root, "Perks", { 0.04f, 0.02f }, { 0.96f, 0.2f });
    PerkIcon& icon = PerkRows::AddPerkIcon(
        summary.iconParent->GetTransform(), "Perk Template", { 0, 0.5f }, { 0, 0.5f }, { kIcon, kIcon });
    summary.perkIcon = &icon;
    summary.iconTemplate = &icon.GetEntity();
    // Hidden only once it is fully built; Init shows it just while copies are being made.
    icon.GetEntity().SetActive(false);
    return summary;
}

void CampaignGauntletSummary::Init(const Gauntlet& gauntlet, PerkIconProcessor& icon)
{
    // An unfinished map, or one without a score card, leaves the card as it was, with whatever an
    // earlier Init put there.
    if (!gauntlet.completed || !gauntlet.scoreCard) return;
    // Without a launcher of its own the map borrows the first official one, so Launcher::All()
    // must hold at least one entry.
    const Launcher& launcher = gauntlet.launcher != nullptr ? *gauntlet.launcher : *Launcher::All().front();
    Init(launcher.preview_image, Locale::Text(gauntlet.gauntletName),
        Locale::Percent(gauntlet.scoreCard->negotiation_peace_perc, 1, false),
        Locale::Number(gauntlet.scoreCard->authority, 0, false), gauntlet.scoreCard->gameWin, gauntlet.perks, icon);
}

void CampaignGauntletSummary::Init(const std::string& mapState, const std::string& regionText,
    const std::string& peaceText, const std::string& authorityText, bool isWin, const std::vector<const Perk*>& perks,
    PerkIconProcessor& icon)
{
    if (StateSprite* shown = map.Get()) shown->SwitchState(mapState);
    // The old copies are destroyed before their handles are dropped; otherwise a second Init would
    // leave them in the row with nothing to find them by.
    for (const eng::Handle<PerkIcon>& made : icons)
        if (PerkIcon* old = made.Get()) eng::Engine::Current().Destroy(old->GetEntity());
    icons.clear();
    eng::Entity* original = iconTemplate.Get();
    eng::UiRect* parent = iconParent.Get();
    if (original != nullptr && parent != nullptr && perkIcon) {
        // Switched on for the loop so that the copies are taken from an active object, then hidden
        // again.
        original->SetActive(true);
        for (size_t i = 0; i < perks.size(); ++i) {
            if (perks[i] == nullptr) continue;
            // The perk is put into the template first and the copy is taken from it afterwards, so
            // this call has to come before Instantiate.
            perkIcon->Init(*perks[i], icon, PerkIconProcessor::IconScale::Small);
            eng::Entity& copy = eng::Instantiate(*original, &parent->GetTransform());
            copy.name = "Perk " + std::to_string(i);
            // Centres lie at 15, 49, 83 and so on: half an icon, then 34 for each index. The index
            // counts null perks too, so a skipped one leaves a gap.
            copy.Get<eng::UiRect>()->SetAnchoredPosition({ kIcon / 2 + (kIcon + 4) * static_cast<float>(i), 0 });
            icons.emplace_back(*copy.Get<PerkIcon>());
        }
        original->SetActive(false);
    }
    if (eng::Label* shown = region.Get()) shown->SetText(regionText);
    if (eng::Label* shown = peace.Get()) shown->SetText(Locale::Text("Peace: {0}", peaceText));
    if (eng::Label* shown = authority.Get()) shown->SetText(Locale::Text("Reputation: {0}", authorityText));
    // A won map gets 0, its full colours; a lost one gets 0.75.
    m_grayScale = isWin ? 0.0f : kLostGrayScale;
    for (const eng::Handle<eng::Image>& each : grayscale)
        if (eng::Image* picture = each.Get(); picture != nullptr && picture->material) {
            picture->material->SetFloat("_GrayScale", m_grayScale);
            picture->material->SetFloat("_GrayIntensity", m_grayScale);
        }
}

} // namespace korvun::game
