/*
 * Builds and fills one governor entry of a selection screen. Build creates the controls once in a
 * given slot; afterwards one of the two Init methods or ShowAsComingSoon sets what they show, and
 * may do so again for another governor. Both Init methods go through ShowTexts for the common
 * part, then choose between the difficulty row and the exhaustion row, which share the bottom
 * strip. The state getters read the controls themselves, so they report what was last set on them.
 */
#include "game/menus/PartnerSelectButton.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

std::string LowerIdent(const Partner& governor)
{
    std::string lower = governor.ident;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void Show(eng::Transform* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

} // namespace

// The background, button and script are added to the slot's own entity, while the rest become its
// children. Nothing is connected to the press here.
PartnerSelectButton& PartnerSelectButton::Build(eng::Transform& slot)
{
    eng::Entity& entity = slot.GetEntity();
    eng::Image& background = entity.Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Button& press = entity.Add<eng::Button>();
    press.targetGraphic = &background;
    PartnerSelectButton& entry = entity.Add<PartnerSelectButton>();
    entry.button = &press;
    entry.preview = &background;
    entry.canvasGroup = &entity.Add<eng::PanelGroup>();
    eng::Transform& face = slot;
    entry.portrait = &AddPanel(face, "Portrait", { 0.3f, 0.62f }, { 0.7f, 0.79f }, { 1, 1, 1, 1 });
    entry.title = &AddLabel(face, "Title", "", 22, { 0.05f, 0.8f }, { 0.95f, 0.96f }, MenuLook::kTitle);
    entry.description = &AddLabel(face, "Description", "", 13, { 0.06f, 0.3f }, { 0.94f, 0.62f });
    entry.difficultyParent = &AddRect(face, "Difficulties", { 0, 0 }, { 1, 0.24f }).GetTransform();
    for (size_t d = 0; d < kShields; ++d) {
        // Four columns of 0.2 fill the width from 0.1 to 0.9. For d = 3, left is 0.7, so the
        // shield spans 0.72 to 0.88 and the pip below it 0.77 to 0.83, both centred on 0.8.
        const float left = 0.1f + 0.2f * static_cast<float>(d);
        entry.difficulies[d] = &AddPanel(*entry.difficultyParent, "Shield " + std::to_string(d), { left + 0.02f, 0.4f },
            { left + 0.18f, 0.85f }, MenuLook::kShieldOff);
        entry.pipDifficulies[d] = &AddPanel(*entry.difficultyParent, "Pip " + std::to_string(d), { left + 0.07f, 0.1f },
            { left + 0.13f, 0.3f }, MenuLook::kShieldOff);
    }
    entry.exhaustionParent = &AddRect(face, "Exhaustion", { 0, 0.02f }, { 1, 0.22f }).GetTransform();
    for (size_t i = 0; i < kExhaustion; ++i) {
        // Marks are 0.16 wide with gaps of 0.06: 0.20 to 0.36, 0.42 to 0.58 and 0.64 to 0.80,
        // which centres the row.
        const float left = 0.2f + 0.22f * static_cast<float>(i);
        entry.exhaustion[i] = &AddPanel(*entry.exhaustionParent, "Mark " + std::to_string(i), { left, 0.2f },
            { left + 0.16f, 0.8f }, MenuLook::kLocked);
    }
    // The map's own governor carries a mark in the corner.
    entry.notificationIcon = &AddPanel(face, "Needed By Map", { 0.82f, 0.9f }, { 0.97f, 0.99f }, MenuLook::kShieldOn);
    // Covers the same strip as the difficulty and exhaustion rows.
    eng::Image& lock = AddPanel(face, "Padlock", { 0.04f, 0.02f }, { 0.96f, 0.24f }, MenuLook::kLocked);
    AddLabel(lock.GetTransform(), "Text", "<b>Locked</b>", 22, { 0, 0 }, { 1, 1 }, MenuLook::kText);
    entry.padlock = &lock;
    // At creation every shield and pip shows, at unit scale.
    for (size_t d = 0; d < kShields; ++d) {
        SetShieldState(entry.difficulies[d].Get(), "off");
        SetShieldState(entry.pipDifficulies[d].Get(), "off");
    }
    return entry;
}

// Sets what both Init methods share. It also clears comingSoon and restores the background colour,
// so an entry that was a placeholder can be used for a governor again.
void PartnerSelectButton::ShowTexts(const Partner& governor, bool showNotification)
{
    // Stored as a pointer, so the governor must outlive its use by this entry.
    partner = &governor;
    comingSoon = false;
    if (title) title->SetText(Locale::Text(governor.title));
    if (description) description->SetText(Locale::Text(governor.description));
    if (notificationIcon) notificationIcon->GetEntity().SetActive(showNotification);
    previewState = LowerIdent(governor);
    if (eng::Image* picture = portrait.Get()) {
        picture->sprite = LoadPortrait(governor.GetImage());
        // Without a picture the portrait is hidden, so no blank white panel shows in its place.
        picture->GetEntity().SetActive(picture->sprite != nullptr);
    }
    if (preview) preview->color = MenuLook::kButton;
}

void PartnerSelectButton::InitWithPartner(
    const Partner& governor, const Launcher& map, bool isAvailable, bool showNotification, bool showDifficulties)
{
    ShowTexts(governor, showNotification);
    // The entry may have shown a campaign before, so its exhaustion row is switched off.
    Show(exhaustionParent.Get(), false);
    Show(difficultyParent.Get(), showDifficulties);
    if (padlock) padlock->GetEntity().SetActive(!isAvailable);
    if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.75f;
    const int32_t realistic = governor.GetHighestRealisticForLevel(map);
    const int32_t arcade = governor.GetHighestArcadeForLevel(map);
    for (size_t d = 0; d < kShields; ++d) {
        const auto level = static_cast<int32_t>(d);
        // A locked governor shows every shield and pip as "off", whatever records exist. For an
        // available one, both helpers get the highest realistic and arcade results and decide per
        // level.
        SetShieldState(difficulies[d].Get(), isAvailable ? RecordShield(realistic, arcade, level) : "off");
        SetShieldState(pipDifficulies[d].Get(), isAvailable ? RecordPip(realistic, arcade, level) : "off");
    }
}

// The map is unnamed because it plays no part here: a campaign entry shows how often the governor
// was used, not the records on a map.
void PartnerSelectButton::InitWithPartnerCampaign(
    const Partner& governor, const Launcher&, bool isAvailable, bool showNotification, const Campaign& campaign)
{
    ShowTexts(governor, showNotification);
    Show(difficultyParent.Get(), false);
    if (padlock) padlock->GetEntity().SetActive(!isAvailable);
    if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.75f;
    // The clamp comes before the cast because a negative count would turn into a huge size_t and
    // light all the marks.
    const auto used = static_cast<size_t>(std::max(0, campaign.GetPartnerCount(governor)));
    Show(exhaustionParent.Get(), used > 0);
    for (size_t i = 0; i < kExhaustion; ++i)
        if (eng::Image* mark = exhaustion[i].Get()) {
            // A count of 2 gives "on", "on", "none"; a count of 5 lights all three, since the loop
            // ends at kExhaustion.
            SetShieldState(mark, i < used ? "on" : "none");
            // Exhaustion reads in the padlock's colour, whatever the shield palette says.
            mark->color = MenuLook::kLocked;
        }
}

// Turns the entry into a placeholder. partner becomes null, so code handling a tap has to check
// comingSoon or the pointer before using it.
void PartnerSelectButton::ShowAsComingSoon()
{
    partner = nullptr;
    comingSoon = true;
    if (title) title->SetText(Locale::Text("Coming Soon"));
    if (description) description->SetText(Locale::Text("Unknown special governor coming in a future expansion."));
    previewState = "none";
    if (portrait) portrait->GetEntity().SetActive(false);
    // Black at an alpha of about 0.53; ShowTexts puts the normal colour back.
    if (preview) preview->color = { 0, 0, 0, 136.0f / 255.0f };
    Show(difficultyParent.Get(), false);
    Show(exhaustionParent.Get(), false);
    if (notificationIcon) notificationIcon->GetEntity().SetActive(false);
}

// The index is checked before the array is read, so d = 4 gives "none". A hidden row also gives
// "none", although its shields keep the states set by InitWithPartner.
std::string PartnerSelectButton::ShieldState(size_t d) const
{
    if (d >= kShields || !difficultyParent || !difficultyParent->GetEntity().ActiveSelf()) return "none";
    return ShieldStateOf(difficulies[d].Get());
}

// Follows the same rules as ShieldState, for the pip under that shield.
std::string PartnerSelectButton::PipState(size_t d) const
{
    if (d >= kShields || !difficultyParent || !difficultyParent->GetEntity().ActiveSelf()) return "none";
    return ShieldStateOf(pipDifficulies[d].Get());
}

// Reads the mark's active flag and not its colour, since the campaign setup gives used and unused
// marks the same tint. "none" means that the whole row is hidden or the index is out of range.
std::string PartnerSelectButton::ExhaustionState(size_t i) const
{
    if (i >= kExhaustion || !exhaustionParent || !exhaustionParent->GetEntity().ActiveSelf()) return "none";
    const eng::Image* mark = exhaustion[i].Get();
    return mark != nullptr && mark->GetEntity().ActiveSelf() ? "on" : "off";
}

// The padlock's own active flag is the record of the lock; both Init methods set it from
// isAvailable.
bool PartnerSelectButton::IsLocked() const
{
    return padlock && padlock->GetEntity().ActiveSelf();
}

} // namespace korvun::game
