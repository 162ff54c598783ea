/*
 * Draws the other region of a multiplayer match inside a window frame and lets the player act on
 * its zones. Build lays out the layers, then Receive compares the region record with what is shown
 * and carries over the differences, every frame, even while closed. World positions reach the
 * screen through ScalePosition, whose factor FitRegionToFrame sets and Rescale applies to picture,
 * zones and dots. While the map is open, the pointer picks one highlighted zone, which feeds the
 * outline, the tooltip and the target of dropped ability buttons and cards. Accepted drops leave
 * through callbacks.
 */
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"

#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/RebelMoveAbilityHelper.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Launcher.h"
#include "game/map/multiplayer/MinimapRect.h"
#include "game/map/multiplayer/MinimapToken.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/tokens/AbilitySystem.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::game::GiftCard;
using korvun::game::MultiplayerZoneMetadata;
using AbilityType = MultiplayerMinimapZone::AbilityType;

constexpr const char* kRefusal = "audio/Solder_cant_move-v2";
/// How far a map picture's width to height may stray from the region's, relatively: its pixels are rounded.
constexpr float kMapPictureShapeTolerance = 0.02f;
/// The share of their opacity the zones' fills keep over the map's picture.
constexpr float kFillOpacityOverMapPicture = 0.6f;
/// Under the zones of a region without a picture of its map.
constexpr eng::Color kMinimapPlainGround { 0.20f, 0.23f, 0.20f, 1.0f };
// Shared by UpdateTooltipWithHighlightedZone, which joins the lines with it, and
// CalculateTooltipTextWidth, which cuts the text at it again. A line joined in another way would
// be measured as part of its neighbour and widen the box.
constexpr const char* kLineJoin = "\n ";

/// The zone's state in one word, first match wins.
std::string StatusWord(const MultiplayerZoneMetadata& zone)
{
    // The order decides between states that overlap: a zone held by the insurgents with
    // rebel_rebel at 3 reads as controlled, not as under attack, and a government zone with one
    // attacker reads as under attack, not as stable.
    if (zone.zone_rebel_control) return Locale::Text("Insurgent Controlled");
    if (zone.rebel_rebel >= 1) return Locale::Text("Under Attack");
    if (zone.zone_gov_control) return Locale::Text("Stable");
    return Locale::Text("Unstable");
}

/// Each character of a UTF-8 text.
std::u32string Decode(std::string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 14, so three; 0xF0 >> 3 is 30, so four. A byte that fits no pattern, such as a stray
        // continuation byte, counts as one character, so the loop always moves on.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For the bytes C3 A9 this gives 3, and the loop below makes (3 << 6) |
        // 0x29 = 233, the letter é.
        char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        // The bound on i + k stops a sequence cut off at the end of the text from being read past
        // it; the character is then built from the bytes there are.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Removes every occurrence in place. The search starts from the beginning after each removal, so
// an occurrence formed by the text closing up is removed too. The piece to remove must not be
// empty: an empty one is found at 0 each time and the loop would not end.
void Erase(std::string& text, std::string_view what)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
}

/// The local ability system holds the insurgent move with its active part.
bool RebelMoveUnlocked(const korvun::game::WorldController& world)
{
    const korvun::game::AbilitySystem* abilities = world.GetEntity().Get<korvun::game::AbilitySystem>();
    const korvun::game::Ability* move
        = abilities != nullptr ? abilities->Find(korvun::game::AbilityType::RebelMove) : nullptr;
    // A missing ability system, or one without the move, counts as locked.
    return move != nullptr && move->IsUnlocked(korvun::game::SubAbilityType::active);
}

} // namespace

// ---- Perk rows ----

MultiplayerMinimapPerks::MultiplayerMinimapPerks() = default;
MultiplayerMinimapPerks::~MultiplayerMinimapPerks() = default;

// Made on the first icon that needs it and then shared by the icons of all three rows and the
// surge icon.
korvun::game::PerkIconProcessor& MultiplayerMinimapPerks::iconProcessor()
{
    if (!m_iconProcessor) m_iconProcessor = std::make_unique<korvun::game::PerkIconProcessor>();
    return *m_iconProcessor;
}

// Here count is both the number of perks shown and the next free slot. A perk that finds the row
// full is dropped without counting, so count never passes the row's size, which hidePast and
// ShowRows build on. A slot whose icon is gone is still used up.
void MultiplayerMinimapPerks::AddPerk(const korvun::game::Perk& perk, Row& row, int& count)
{
    if (count < 0 || static_cast<size_t>(count) >= row.size()) return;
    if (korvun::game::PerkIcon* icon = row[static_cast<size_t>(count)].Get()) {
        icon->Init(perk, iconProcessor(), korvun::game::PerkIconProcessor::IconScale::Small);
        icon->GetEntity().SetActive(true);
    }
    ++count;
}

// Refills the rows from scratch: the counts go back to 0, each known perk takes the next slot of
// its kind's row, and the slots left over are hidden. An ident that finds no perk is skipped
// silently, while a perk of another kind is logged; neither takes a slot.
void MultiplayerMinimapPerks::Init(const std::vector<int32_t>& perkIdents)
{
    using korvun::game::PerkType;
    numMapPerks = numPlayerPerks = numRebelPerks = 0;
    for (const int32_t ident : perkIdents) {
        const korvun::game::Perk* found = nullptr;
        if (!korvun::game::Perk::FindByIdent(ident).TryGet(found) || found == nullptr) continue;
        const korvun::game::Perk& perk = *found;
        switch (perk.perktype) {
        case PerkType::PLAYER_MINOR:
        case PerkType::PLAYER_MAJOR:
            AddPerk(perk, playerPerks, numPlayerPerks);
            break;
        case PerkType::MAP_MINOR:
        case PerkType::MAP_MAJOR:
            AddPerk(perk, mapPerks, numMapPerks);
            break;
        case PerkType::REBEL:
            AddPerk(perk, rebelPerks, numRebelPerks);
            break;
        default:
            Log::Error("Perk {0} of type {1} is not a compatible perk type for the multiplayer minimap", perk.title,
                static_cast<int32_t>(perk.perktype));
        }
    }
    // Icons are reused between lists, so the tail must be hidden explicitly: if the last list
    // filled three slots and this one fills one, slots 1 and 2 would otherwise keep showing the
    // old perks.
    const auto hidePast = [](Row& row, int count) {
        for (size_t i = static_cast<size_t>(std::max(count, 0)); i < row.size(); ++i)
            if (korvun::game::PerkIcon* icon = row[i].Get()) icon->GetEntity().SetActive(false);
    };
    hidePast(mapPerks, numMapPerks);
    hidePast(playerPerks, numPlayerPerks);
    hidePast(rebelPerks, numRebelPerks);
    ShowRows();
}

void MultiplayerMinimapPerks::ShowRows()
{
    // The order is that of rows as Build fills them: map, player, insurgents. The surge icon sits
    // in the third row, so that row must stay up for a surge even without a single insurgent perk.
    // There are three flags, so rows may hold no more than three entries.
    const bool shown[3] = { numMapPerks > 0, numPlayerPerks > 0, numRebelPerks > 0 || m_surgeShown };
    for (size_t i = 0; i < rows.size(); ++i)
        if (eng::Entity* row = rows[i].Get()) row->SetActive(shown[i]);
}

void MultiplayerMinimapPerks::ToggleInsurgentSurge(bool opponentHasSurge)
{
    m_surgeShown = opponentHasSurge;
    korvun::game::PerkIcon* icon = insurgentSurgePerkIcon.Get();
    if (opponentHasSurge && icon != nullptr) {
        // The surge perk is made once, at the first surge, and kept for later ones. It comes from
        // its own factory and not from the ident list, so Init neither counts nor hides its icon.
        if (!m_surgePerk) m_surgePerk = korvun::game::Perk::CreateInsurgentSurgePerk();
        icon->Init(*m_surgePerk, iconProcessor(), korvun::game::PerkIconProcessor::IconScale::Small);
    }
    if (icon != nullptr) icon->GetEntity().SetActive(opponentHasSurge);
    ShowRows();
}

// ---- Insurgent dots ----

MultiplayerMinimapDot& MultiplayerMinimapRebelDots::GetDot()
{
    // Takes the oldest hidden dot that still exists and throws away handles whose dot is gone;
    // only an empty pool leads to a new dot. Building one dereferences dotParent, so the caller
    // has to check it first, as AddRebelDots does.
    while (!dotPool.empty()) {
        eng::Handle<MultiplayerMinimapDot> pooled = dotPool.front();
        dotPool.pop_front();
        if (MultiplayerMinimapDot* dot = pooled.Get()) return *dot;
    }
    return MultiplayerMinimapDot::Build(*dotParent.Get());
}

void MultiplayerMinimapRebelDots::AddRebelDots(const std::vector<eng::Vector2>& positions,
    const std::vector<int32_t>& personsPerDot, const RescalePosition& rescale)
{
    // The dots on show go back to the pool before any are handed out, so the new set reuses them
    // and new dots are built only when the count grows. This also runs ahead of the parent check,
    // so old dots vanish even when no new ones can be placed.
    for (auto it = activeDotsAndUnscaledPositions.rbegin(); it != activeDotsAndUnscaledPositions.rend(); ++it)
        if (MultiplayerMinimapDot* dot = it->first.Get()) {
            dot->GetEntity().SetActive(false);
            dotPool.push_back(it->first);
        }
    activeDotsAndUnscaledPositions.clear();
    if (dotParent.Get() == nullptr) return;
    // The two lists run in parallel; entries without a partner in the other list are left out.
    const size_t n = std::min(positions.size(), personsPerDot.size());
    for (size_t i = 0; i < n; ++i) {
        MultiplayerMinimapDot& dot = GetDot();
        dot.GetEntity().SetActive(true);
        dot.Init(MultiplayerMinimapDot::Type::Rebel, positions[i]);
        dot.ChangePosition(positions[i]);
        // Size grows more slowly than the number of persons: 1 gives 1, 16 gives 8 and 81 gives
        // 27. The clamp matters because a negative number raised to 0.75 is not a number; 0
        // persons leaves a dot of size 0.
        const float size = std::pow(static_cast<float>(std::max(personsPerDot[i], 0)), 0.75f);
        dot.GetEntity().GetTransform().SetLocalScale({ size, size, size });
        // The position is stored as received, in region units. Rescale computes from it each time,
        // so repeated resizing does not pile up on an already scaled value.
        activeDotsAndUnscaledPositions.emplace_back(dot, positions[i]);
    }
    Rescale(rescale);
}

void MultiplayerMinimapRebelDots::Rescale(const RescalePosition& rescale)
{
    for (auto& [handle, unscaled] : activeDotsAndUnscaledPositions)
        if (MultiplayerMinimapDot* dot = handle.Get()) dot->ChangePosition(rescale(unscaled));
}

// ---- The minimap ----

MultiplayerMinimap::MultiplayerMinimap() = default;
MultiplayerMinimap::~MultiplayerMinimap() = default;

// The clock can be replaced through realTime. Zones get it from AddZone as their own clock, so
// pings and zones run on the same time.
float MultiplayerMinimap::Now() const
{
    return realTime ? realTime() : static_cast<float>(eng::Time::realtimeSinceStartup());
}

// The world, the region record and the opponent's info are kept by address and read again later,
// so they must outlive the minimap; the opponent may be null. The callbacks set here also capture
// the map by reference. Layers, raycaster and move helper come first and Receive last, because the
// zones it adds use them.
MultiplayerMinimap& MultiplayerMinimap::Build(eng::UiRect& frame, korvun::game::WorldController& world,
    const korvun::game::OpponentRegionRecord& region, const korvun::game::OpponentWorldInfo* opponent, bool coop)
{
    MultiplayerMinimap& map = frame.GetEntity().Add<MultiplayerMinimap>();
    map.m_world = &world;
    map.m_region = &region;
    map.m_opponent = opponent;
    map.m_coop = coop;
    map.containingRect = frame;
    eng::Transform& root = frame.GetTransform();

    eng::UiRect& back = AddMinimapRect(root, "Background", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    back.SetPivot({ 0.5f, 0.5f });
    eng::Image& picture = back.GetEntity().Add<eng::Image>();
    picture.color = kMinimapPlainGround;
    picture.raycastTarget = false;
    map.background = picture;

    eng::UiRect& zonesRoot = AddMinimapRect(root, "Zones", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    map.zonesParent = zonesRoot.GetTransform();
    eng::UiRect& hover = AddMinimapRect(root, "HoverOutline", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    korvun::engine::UiMeshRenderer& outline = hover.GetEntity().Add<korvun::engine::UiMeshRenderer>();
    outline.color = { 1.0f, 1.0f, 1.0f, 0.9f };
    outline.raycastTarget = false;
    map.zones = outline;
    eng::UiRect& dots = AddMinimapRect(root, "Dots", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    map.rebelDotsManager.dotParent = dots.GetTransform();
    eng::UiRect& prints = AddMinimapRect(root, "Footprints", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    map.footprintParent = prints.GetTransform();

    // The perk rows along the top edge: the map's, the player's, the insurgents'.
    for (size_t r = 0; r < map.perks.rows.size(); ++r) {
        eng::UiRect& row = AddMinimapRect(root, "PerkRow", { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 24.0f * 7, 24.0f });
        row.SetPivot({ 0.0f, 1.0f });
        // Each row is 24 * 7 = 168 wide with a gap of 8, so the rows start at x = 4, 180 and 356.
        row.SetAnchoredPosition({ 4.0f + static_cast<float>(r) * (24.0f * 7 + 8.0f), -4.0f });
        map.perks.rows[r] = row.GetEntity();
        MultiplayerMinimapPerks::Row& slots = r == 0 ? map.perks.mapPerks
            : r == 1                                 ? map.perks.playerPerks
                                                     : map.perks.rebelPerks;
        // Makes one empty perk slot: a 22 by 22 frame with three image layers filling it. The
        // layers start disabled and the frame inactive; AddPerk or ToggleInsurgentSurge switches
        // the frame on when there is a perk to show.
        const auto slot = [&row](float x) -> korvun::game::PerkIcon& {
            eng::UiRect& frameOfIcon
                = AddMinimapRect(row.GetTransform(), "Perk", { 0.0f, 0.5f }, { 0.0f, 0.5f }, { 22, 22 });
            frameOfIcon.SetAnchoredPosition({ x, 0.0f });
            korvun::game::PerkIcon& icon = frameOfIcon.GetEntity().Add<korvun::game::PerkIcon>();
            const auto layer = [&frameOfIcon](const char* part) {
                eng::Image& image = AddMinimapRect(frameOfIcon.GetTransform(), part, { 0, 0 }, { 1, 1 })
                                        .GetEntity()
                                        .Add<eng::Image>();
                image.preserveAspect = true;
                image.SetEnabled(false);
                return &image;
            };
            icon.tech = layer("Icon");
            icon.overlay = layer("Overlay");
            icon.corner = layer("Corner");
            frameOfIcon.GetEntity().SetActive(false);
            return icon;
        };
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = slot(12.0f + static_cast<float>(i) * 24.0f);
        // One step past the last ordinary slot of the insurgents' row. It is not an element of
        // that row, so AddPerk can't give it to another perk and hidePast leaves it alone.
        if (r == 2) map.perks.insurgentSurgePerkIcon = slot(12.0f + static_cast<float>(slots.size()) * 24.0f);
        row.GetEntity().SetActive(false);
    }

    eng::UiRect& tip = AddMinimapRect(root, "ZoneTooltip", { 0.0f, 0.0f }, { 0.0f, 0.0f }, { 150.0f, 60.0f });
    tip.SetPivot({ 0.0f, 0.0f });
    eng::Image& tipBack = tip.GetEntity().Add<eng::Image>();
    tipBack.color = { 0.05f, 0.06f, 0.08f, 0.92f };
    tipBack.raycastTarget = false;
    eng::UiRect& tipText
        = AddMinimapRect(tip.GetTransform(), "Text", { 0.0f, 0.0f }, { 1.0f, 1.0f }, { -16.0f, -12.0f });
    eng::Label& label = tipText.GetEntity().Add<eng::Label>();
    label.fontSize = 13;
    label.color = { 0.92f, 0.92f, 0.90f, 1.0f };
    label.alignment = eng::TextAlignment::MiddleLeft;
    // The box is sized to the widest line; bold runs measure a little wider than their letters' advances.
    label.wrap = false;
    label.raycastTarget = false;
    map.zoneHoverTooltipRoot = tip;
    map.zoneHoverTooltip = label;
    tip.GetEntity().SetActive(false);

    MultiplayerMinimapZoneRaycaster& caster = frame.GetEntity().Add<MultiplayerMinimapZoneRaycaster>();
    map.zoneRaycaster = caster;
    map.m_highlightListener = caster.onZoneHighlightChanged.Connect(
        [&map](MultiplayerMinimapZone* zone) { map.OnZoneHighlightUpdated(zone); });

    // The ability buttons along the bottom edge; each shows only where its match and charges allow.
    struct ButtonKind {
        AbilityType ability;
        GiftCard::Type token;
    };
    // The order of this table is the order in aaButtons, and so the order in which
    // UpdateAAButtonStates stacks the buttons that are shown.
    static constexpr ButtonKind kButtons[] = {
        { AbilityType::Airstrike, GiftCard::Type::Airstrike },
        { AbilityType::Drone, GiftCard::Type::Drone },
        { AbilityType::Fort, GiftCard::Type::Fort },
        { AbilityType::Ping, GiftCard::Type::Ping },
        { AbilityType::RebelCamp, GiftCard::Type::RebelCamp },
        { AbilityType::RebelMove, GiftCard::Type::RebelMove },
        { AbilityType::RebelSpawn, GiftCard::Type::RebelSpawn },
    };
    // These places hold only until UpdateAAButtonStates moves a shown button into the column at
    // the left edge.
    float x = 24.0f;
    for (const ButtonKind& kind : kButtons) {
        map.aaButtons.emplace_back(MinimapAAButton::Build(root, map, kind.ability, kind.token, { x, 24.0f }));
        x += 44.0f;
    }
    // Must exist before the first Receive: reports on finished and allowed moves go straight to it
    // without a null check, and the zones' rebelMoveSource callback reads its origin zone.
    map.m_rebelMove = std::make_unique<RebelMoveAbilityHelper>(world, *map.footprintParent.Get(), caster);
    map.m_rebelMove->refuse = [&map] { map.Refuse(); };
    map.m_rebelMove->isCoop = [&map] { return map.m_coop; };
    map.Receive();
    return map;
}

// How much taller the frame is than the height the layout was planned for; a frame half that
// height gives 0.5. The result is 0 without a frame or a positive reference height, and callers
// take 0 as not measurable yet. The negated comparison also catches a height that is not a number.
float MultiplayerMinimap::scale() const
{
    const eng::UiRect* rect = containingRect.Get();
    if (rect == nullptr || !(parentRectReferenceHeight > 0.0f)) return 0.0f;
    return rect->Size().y / parentRectReferenceHeight;
}

// Turns a position in the region into one on the minimap. Only x is stretched and mirrored: with a
// reference scale of 2, a frame scale of 0.5 and a stretch of 1.5, the point (30, 10) becomes (45,
// 10), or (-45, 10) when flipped.
eng::Vector2 MultiplayerMinimap::ScalePosition(eng::Vector2 p) const
{
    const float s = scale();
    const float x = p.x * dotAndZoneReferenceScale * s * horizontalStretchScale;
    return { flipX() ? -x : x, p.y * dotAndZoneReferenceScale * s };
}

void MultiplayerMinimap::FitRegionToFrame()
{
    const eng::UiRect* rect = containingRect.Get();
    const float s = scale();
    // Until frame and region both have a size, the earlier factor stays in place; the divisions
    // below need these values to be above zero.
    if (rect == nullptr || !(s > 0.0f) || !(minimapWorldWidth > 0.0f) || !(minimapWorldHeight > 0.0f)
        || !(horizontalStretchScale > 0.0f))
        return;
    // Our maps differ in size by more than twice: a fixed world-to-minimap factor left the larger ones spilling
    // out of the window.
    const float frameWidth = rect->Size().x / s / horizontalStretchScale;
    // The smaller ratio makes the whole region fit both ways. Take a frame of 300 by 200 with
    // reference height 400 and no stretch: the scale is 0.5 and the width before scaling 600. A
    // region of 1200 by 1000 gives min(0.5, 0.4) = 0.4 and so covers 240 by 200 of the frame.
    dotAndZoneReferenceScale = std::min(frameWidth / minimapWorldWidth, parentRectReferenceHeight / minimapWorldHeight);
}

void MultiplayerMinimap::UpdateMinimapImageSize()
{
    FitRegionToFrame();
    eng::Image* picture = background.Get();
    if (picture == nullptr) return;
    const float s = scale();
    const float sx = s * horizontalStretchScale;
    // The frame scale goes into the transform and the region's size into the size delta below;
    // multiplied, they match ScalePosition, which keeps the picture under the zones. The negative
    // x scale mirrors the picture together with them.
    picture->GetEntity().GetTransform().SetLocalScale({ flipX() ? -sx : sx, s, 1.0f });
    if (eng::UiRect* rect = picture->GetEntity().Get<eng::UiRect>(); rect != nullptr && minimapWorldWidth > 0.0f)
        rect->SetSizeDelta(
            { minimapWorldWidth * dotAndZoneReferenceScale, minimapWorldHeight * dotAndZoneReferenceScale });
}

void MultiplayerMinimap::Rescale()
{
    // Goes first because it sets the factor that ScalePosition reads; zones and dots moved before
    // it would sit at the old fit.
    UpdateMinimapImageSize();
    const RescalePosition scaler = [this](eng::Vector2 p) { return ScalePosition(p); };
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->Rescale(scaler);
    rebelDotsManager.Rescale(scaler);
}

// Null both for an index that was never added and for a zone that no longer exists, so indices
// from the other game can be passed in unchecked.
MultiplayerMinimapZone* MultiplayerMinimap::Zone(int32_t zoneIndex) const
{
    const auto found = minimapZonesByZoneIndex.find(zoneIndex);
    return found != minimapZonesByZoneIndex.end() ? found->second.Get() : nullptr;
}

// A fresh list of the zones that still exist. Callers can change the zones while walking it
// without touching the index.
std::vector<MultiplayerMinimapZone*> MultiplayerMinimap::AllZones() const
{
    std::vector<MultiplayerMinimapZone*> all;
    for (const auto& [index, handle] : minimapZonesByZoneIndex)
        if (MultiplayerMinimapZone* zone = handle.Get()) all.push_back(zone);
    return all;
}

// Builds a zone under the zones layer, wires it to the map and files it under its index. The map's
// settings and callbacks are set before Init, so they are in place when the zone starts up. The
// callbacks capture this map, which must therefore outlive its zones. Receive calls this only for
// an index that Zone does not find.
MultiplayerMinimapZone& MultiplayerMinimap::AddZone(
    int32_t index, eng::Vector2 position, std::vector<eng::Vector2> outline, std::string name)
{
    Log::Debug("Adding zone {0}", name);
    MultiplayerMinimapZone& zone = MultiplayerMinimapZone::Build(*zonesParent.Get());
    zone.isCoop = m_coop;
    zone.fillOpacity = m_zoneFillOpacity;
    zone.zoneByIndex = [this](int32_t i) { return Zone(i); };
    zone.rebelMoveSource = [this]() -> const MultiplayerMinimapZone* { return m_rebelMove->fromZone; };
    zone.realTime = [this] { return Now(); };
    if (MinimapTokenCluster* cluster = zone.tokenCluster.Get())
        for (MultiplayerMinimapCombatToken* mark : { cluster->supportArrow.Get(), cluster->fortSupportArrow.Get() })
            if (mark != nullptr) mark->arrowParent = *zonesParent.Get();
    zone.Init(position, std::move(outline), index, std::move(name));
    minimapZonesByZoneIndex.emplace(index, zone);
    // With no usable frame height a rescale would put everything at the origin. Such a zone waits
    // for OnLateFrame, which rescales once the scale changes.
    if (scale() != 0.0f) zone.Rescale([this](eng::Vector2 p) { return ScalePosition(p); });
    return zone;
}

// Safe to repeat at any time: launcher, perks, batch number and dots are compared with the copies
// last shown, and only a difference does the heavier work. The order matters, since the world size
// is needed for the picture's shape and the zones must exist before a batch or a move report
// refers to them.
void MultiplayerMinimap::Receive()
{
    if (m_region == nullptr || zonesParent.Get() == nullptr) return;
    const korvun::game::OpponentRegionRecord& region = *m_region;
    if (!region.launcherIdent.empty() && region.launcherIdent != m_shownLauncher) {
        m_shownLauncher = region.launcherIdent;
        minimapWorldWidth = region.worldSize.x;
        minimapWorldHeight = region.worldSize.y;
        // A map the game does not know keeps the picture it had.
        if (const korvun::game::Launcher* map = korvun::game::Launcher::GetByIdent(region.launcherIdent))
            ShowMapPicture(map->minimap_texture);
        Rescale();
    }
    if (region.perkIdents != m_shownPerks) {
        m_shownPerks = region.perkIdents;
        perks.Init(m_shownPerks);
    }
    for (const auto& [index, received] : region.zones) {
        MultiplayerMinimapZone* zone = Zone(index);
        if (zone == nullptr) {
            // A zone can't be drawn without its outline, so it is left for a later call, when the
            // record may have one.
            if (received.outline.empty()) continue;
            zone = &AddZone(index, received.position, received.outline, received.displayName);
        }
        zone->AddNeighbours(received.neighbours);
        if (zone->displayName != received.displayName) zone->displayName = received.displayName;
    }
    // Tokens, metadata and support lines are taken over together when the batch number moves, not
    // whenever the record differs.
    if (region.zoneBatches != m_shownBatch) {
        m_shownBatch = region.zoneBatches;
        ApplyBatch();
    }
    // The other game's reports on the insurgents moved there free the move tool's origins.
    for (; m_movesFinishedSeen < region.rebelMovesFinished.size(); ++m_movesFinishedSeen)
        m_rebelMove->ReceiveRebelMoveFinished(Zone(region.rebelMovesFinished[m_movesFinishedSeen].first));
    // Both report lists are read with a running position, so each entry is passed on once. This
    // relies on the record only appending to them; an index with no zone reaches the helper as
    // null.
    for (; m_movesAllowedSeen < region.rebelMovesAllowed.size(); ++m_movesAllowedSeen)
        m_rebelMove->ReceiveRebelMoveAllowed(Zone(region.rebelMovesAllowed[m_movesAllowedSeen]));
    if (region.rebelDotPositions != m_shownDots || region.rebelDotPersons != m_shownPersons) {
        m_shownDots = region.rebelDotPositions;
        m_shownPersons = region.rebelDotPersons;
        rebelDotsManager.AddRebelDots(m_shownDots, m_shownPersons, [this](eng::Vector2 p) { return ScalePosition(p); });
    }
}

void MultiplayerMinimap::ShowMapPicture(const std::string& path)
{
    eng::Image* picture = background.Get();
    if (picture == nullptr || path.empty()) return;
    static constexpr std::string_view kMapPictureFiles[] = { ".png" };
    // A missing picture would load as the placeholder's checks.
    std::shared_ptr<eng::Sprite> sprite
        = eng::Resources::FindFile(path, kMapPictureFiles) ? eng::Resources::Load<eng::Sprite>(path) : nullptr;
    if (sprite == nullptr) {
        Log::Warning(
            "The minimap background \"{0}\" is not in the game's data; the region is shown on plain ground", path);
    } else {
        // The picture is drawn to the world's rectangle: one made for a region of another shape (a level played
        // under an official map's name) would stretch its ground away from the zones over it.
        const eng::Rect pixels = sprite->rect;
        const float pictureShape = pixels.height > 0.0f ? pixels.width / pixels.height : 0.0f;
        const float regionShape = minimapWorldHeight > 0.0f ? minimapWorldWidth / minimapWorldHeight : 0.0f;
        // The tolerance is relative to the region's shape. A region of 1000 by 500 has shape 2 and
        // allows 0.04 either way: a picture of 1024 by 512 fits exactly, while 1024 by 500 has
        // shape 2.048 and is turned down. A region without a height has shape 0 and takes no
        // picture.
        if (!(regionShape > 0.0f) || std::abs(pictureShape - regionShape) > kMapPictureShapeTolerance * regionShape) {
            Log::Warning("The minimap background \"{0}\" is {1} x {2} pixels, not of the other region's shape {3} x "
                         "{4}; the region is shown on plain ground",
                path, pixels.width, pixels.height, minimapWorldWidth, minimapWorldHeight);
            sprite = nullptr;
        }
    }
    // The colour has to be chosen before the sprite is moved out in the next line. White leaves
    // the picture's own colours, and the plain ground colour stands in when there is none.
    picture->color = sprite != nullptr ? eng::Color::White() : kMinimapPlainGround;
    picture->sprite = std::move(sprite);
    m_zoneFillOpacity = picture->sprite != nullptr ? kFillOpacityOverMapPicture : 1.0f;
    // Zones already on the map must be repainted to take the new opacity; those added later get it
    // from m_zoneFillOpacity in AddZone.
    for (MultiplayerMinimapZone* zone : AllZones()) {
        zone->fillOpacity = m_zoneFillOpacity;
        zone->UpdateControl();
    }
}

// Relies on Receive having checked the region and added its zones; a record entry still without a
// zone is skipped. Each zone gets its tokens before its metadata, and the passes over all zones
// wait until every entry is in.
void MultiplayerMinimap::ApplyBatch()
{
    for (const auto& [index, received] : m_region->zones) {
        MultiplayerMinimapZone* zone = Zone(index);
        if (zone == nullptr) continue;
        if (MinimapTokenCluster* cluster = zone->tokenCluster.Get())
            for (const korvun::game::MultiplayerTokenMetadata& token : received.tokens)
                cluster->UpdateToken(token);
        zone->SetMetadata(received.metadata);
    }
    for (MultiplayerMinimapZone* zone : AllZones())
        if (MinimapTokenCluster* cluster = zone->tokenCluster.Get()) cluster->ClearAlpha();
    ApplySupportLines(m_region->supportLines);
}

void MultiplayerMinimap::ApplySupportLines(const std::vector<std::pair<int32_t, int32_t>>& lines)
{
    // A line is drawn only when both ends are on the map. The clearing pass follows the drawing
    // and covers every zone, also those that have no line in this list.
    for (const auto& [from, to] : lines) {
        MultiplayerMinimapZone* a = Zone(from);
        MultiplayerMinimapZone* b = Zone(to);
        if (a != nullptr && b != nullptr) a->DrawCombatSupportArrows(*b);
    }
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->ClearStaleSupportArrows();
}

void MultiplayerMinimap::ToggleMinimap()
{
    if (eng::Image* picture = background.Get()) picture->GetEntity().SetActive(!picture->GetEntity().ActiveSelf());
}

// Only notes the ping; CheckPing flashes the zone on a frame while the map is open. A second ping
// before that replaces the first.
void MultiplayerMinimap::OnOpponentPingedOwnZone(int32_t zoneIndex)
{
    pingedZoneIndex = zoneIndex;
    pingTimeSinceStartup = Now();
}

// At most one zone shows a request for a given ability: the others are switched off before the
// target is switched on. An index with no zone just clears the request everywhere.
void MultiplayerMinimap::AddRequestedAbilityUse(AbilityType abilityType, int32_t zoneIndex)
{
    for (MultiplayerMinimapZone* zone : AllZones())
        if (zone->zoneIndex != zoneIndex && zone->requestShown(abilityType)) zone->ToggleRequest(abilityType, false);
    if (MultiplayerMinimapZone* target = Zone(zoneIndex)) target->ToggleRequest(abilityType, true);
}

void MultiplayerMinimap::RebelFocusZone(int32_t zoneIndex)
{
    // Works as a switch: focusing the zone that already shows the focus turns it off, and every
    // other zone loses it either way.
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->ToggleRebelFocus(zone->zoneIndex == zoneIndex ? !zone->showsRebelFocus() : false);
}

void MultiplayerMinimap::OnOpen()
{
    m_open = true;
    Receive();
    Rescale();
    // Rescale has just run at this scale; remembering it keeps OnLateFrame from doing the same
    // work again.
    previousScale = scale();
    UpdateAAButtonStates();
    for (MultiplayerMinimapZone* zone : AllZones())
        if (zone->hasPendingRequest()) zone->Flash();
    for (eng::Handle<MinimapAAButton>& button : aaButtons)
        if (MinimapAAButton* b = button.Get()) b->ResetAnimator();
}

// Undoes whatever the open map left running: highlight, tooltip, flashing zones, a half-made
// insurgent move and buttons being dragged. The highlight is cleared here as well as in the
// raycaster; if the raycaster's signal has already done it, the second call returns at once.
void MultiplayerMinimap::OnClose()
{
    m_open = false;
    if (MultiplayerMinimapZoneRaycaster* caster = zoneRaycaster.Get()) caster->ClearCurrentlyHighlighted();
    OnZoneHighlightUpdated(nullptr);
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->StopFlashing();
    if (m_rebelMove) m_rebelMove->Reset();
    CancelAADeployments();
    for (eng::Handle<MinimapAAButton>& button : aaButtons)
        if (MinimapAAButton* b = button.Get()) b->ResetAnimator();
}

void MultiplayerMinimap::OnDisabled()
{
    // A map closed before it is disabled must not go through OnClose twice.
    if (m_open) OnClose();
}

void MultiplayerMinimap::CheckSurge()
{
    // Acts only when the opponent's flag differs from the last one seen, so the perk icon is not
    // set up anew each frame.
    if (m_opponent == nullptr || m_opponent->coop_opponent_insurgent_surge == opponentHadSurgeLastUpdate) return;
    opponentHadSurgeLastUpdate = m_opponent->coop_opponent_insurgent_surge;
    perks.ToggleInsurgentSurge(opponentHadSurgeLastUpdate);
}

void MultiplayerMinimap::CheckPing()
{
    // kNoPing marks that no ping is waiting. A ping made while the map was closed still flashes if
    // it is opened within kPingFlashSeconds; an older one is passed over.
    if (pingTimeSinceStartup == kNoPing || Now() - pingTimeSinceStartup > kPingFlashSeconds) return;
    if (MultiplayerMinimapZone* zone = Zone(pingedZoneIndex)) zone->Flash();
    // The ping is spent even if its zone is not on the map, so it is not tried again each frame.
    pingTimeSinceStartup = kNoPing;
}

// Takes the pointer into the zones layer's own space, the one ScalePosition places zones in, so
// the raycaster compares like with like.
eng::Vector2 MultiplayerMinimap::MapPoint(eng::Vector2 screenPoint) const
{
    const eng::Transform* parent = zonesParent.Get();
    if (parent == nullptr) return screenPoint;
    const eng::Vector3 local = parent->WorldToLocalMatrix().MultiplyPoint({ screenPoint.x, screenPoint.y, 0.0f });
    return { local.x, local.y };
}

void MultiplayerMinimap::UpdatePointer()
{
    MultiplayerMinimapZoneRaycaster* caster = zoneRaycaster.Get();
    if (caster == nullptr) return;
    const eng::ScreenPoint at = GetEntity().GetScene().GetEngine().GetInput().MousePosition();
    const eng::UiRect* frame = containingRect.Get();
    // This test uses the raw screen position, not the mapped one. Leaving the frame drops the
    // highlight, so a button or card let go outside finds no zone.
    if (frame != nullptr && !frame->Contains({ at.x, at.y })) {
        caster->ClearCurrentlyHighlighted();
        return;
    }
    caster->Update(MapPoint({ at.x, at.y }), AllZones());
}

void MultiplayerMinimap::OnFrame()
{
    // Runs while closed too, so reports and batches are taken in as they arrive and opening shows
    // the current state.
    Receive();
    if (!m_open) return;
    UpdatePointer();
    UpdateAAButtonStates();
    CheckSurge();
    CheckPing();
    // The zone's metadata and the deployment in progress can change under a resting pointer, so
    // tooltip and outline are refreshed each frame, after UpdatePointer has settled which zone is
    // meant.
    if (highlightedZone != nullptr) {
        UpdateTooltipWithHighlightedZone();
        UpdateHighlightForDeployments();
    }
    if (m_rebelMove) m_rebelMove->UpdateFootprints();
}

void MultiplayerMinimap::OnLateFrame()
{
    // Looked at late in the frame and compared exactly: any change in the scale, including the
    // first usable one after 0, refits the picture, zones and dots.
    const float now = scale();
    if (now != previousScale) {
        Rescale();
        previousScale = now;
    }
}

// ---- The pointer's zone ----

void MultiplayerMinimap::OnZoneHighlightUpdated(MultiplayerMinimapZone* zone)
{
    // Lets OnClose and the raycaster report the same zone again without rebuilding the tooltip.
    if (zone == highlightedZone) return;
    korvun::engine::UiMeshRenderer* outline = zones.Get();
    if (highlightedZone != nullptr && outline != nullptr) outline->SetSharedMesh(nullptr);
    highlightedZone = zone;
    if (zone != nullptr && outline != nullptr) outline->SetSharedMesh(zone->highlightMesh);
    UpdateTooltipWithHighlightedZone();
    UpdateHighlightForDeployments();
}

// Decides only whether the outline is visible; its shape was set when the highlight changed. The
// zone itself knows if its outline fits the deployment in progress.
void MultiplayerMinimap::UpdateHighlightForDeployments()
{
    if (highlightedZone == nullptr) return;
    if (korvun::engine::UiMeshRenderer* outline = zones.Get())
        outline->GetEntity().SetActive(highlightedZone->ShouldShowHoverOutline());
}

std::vector<std::string> MultiplayerMinimap::PopulateZoneTooltipCoop(const MultiplayerMinimapZone& zone) const
{
    const MultiplayerZoneMetadata& m = zone.metadata();
    std::vector<std::string> lines;
    lines.push_back(korvun::engine::Format("<b>{0}</b>", zone.displayName));
    lines.push_back(StatusWord(m));
    lines.push_back(Locale::Text("{0}: {1}", Locale::Text("Stability"), Locale::Percent(m.stability, 2, false)));
    lines.push_back(Locale::Text(
        "{0}: {1}", Locale::Text("Local Support level"), Locale::Number(m.modified_gov_perception, 1, false)));
    if (m.active_priority == Locale::Text("None"))
        lines.push_back(Locale::Text("{0} ({1})", Locale::Text("Concern"), Locale::Text(m.active_priority)));
    else
        lines.push_back(Locale::Text("{0} ({1}): -{2}", Locale::Text("Concern"), m.active_priority,
            Locale::Percent(m.priority_modifer, 2, false)));
    return lines;
}

std::vector<std::string> MultiplayerMinimap::PopulateZoneTooltipVersus(const MultiplayerMinimapZone& zone) const
{
    const MultiplayerZoneMetadata& m = zone.metadata();
    std::vector<std::string> lines;
    lines.push_back(korvun::engine::Format("<b>{0}</b> - {1}", zone.displayName, StatusWord(m)));
    // Stability and security are left out for a zone the insurgents hold; its status word in the
    // first line says it already.
    if (!m.zone_rebel_control) {
        lines.push_back(Locale::Text("{0}: {1}", Locale::Text("Stability"), Locale::Percent(m.stability, 0, false)));
        lines.push_back(
            Locale::Text("{0}: {1}", Locale::Text("Security"), Locale::Percent(m.security_level, 0, false)));
    }
    if (m.fight_active) {
        // A fight at 0.2 or below is marked as holding: 0.15 gets the extra words, 0.5 shows only
        // its progress.
        if (m.fight_progress > 0.2f)
            lines.push_back(Locale::Text("In Combat (Progress: {0:P0})", m.fight_progress));
        else
            lines.push_back(
                Locale::Text("In Combat (Progress: {0:P0}) {1}", m.fight_progress, Locale::Text("- Holding")));
    }
    if (m.total_rebels_inc_hidden > 0)
        lines.push_back(
            Locale::Text("Insurgents: {0:F0} strength ({1:F0} fighters)", m.rebel_strength, m.total_rebels_inc_hidden));
    if (m.total_soldier_strength > 0.0f)
        lines.push_back(Locale::Text("{opponent_operation}: {0:F0} strength", m.total_soldier_strength));
    if (m.insurgentTakeoverCount > 0)
        lines.push_back(Locale::Text("{0}: {1}", Locale::Text("Insurgent Takeovers"), m.insurgentTakeoverCount));
    return lines;
}

// Measures the joined text line by line, without its bold tags, by adding up the advance of each
// character, and returns the widest. The text must already be set on the label. Fractions are cut
// off: lines of 90 and 212.7 give 212.
int MultiplayerMinimap::CalculateTooltipTextWidth(const eng::Label& text) const
{
    float widest = 0.0f;
    const std::string& whole = text.Text();
    size_t start = 0;
    while (true) {
        const size_t end = whole.find(kLineJoin, start);
        std::string part = whole.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Erase(part, "<b>");
        Erase(part, "</b>");
        float sum = 0.0f;
        // Advances belong to characters, not bytes: é takes two bytes in UTF-8 but must be
        // measured once.
        for (const char32_t c : Decode(part))
            sum += text.CharacterAdvance(c);
        widest = std::max(widest, sum);
        if (end == std::string::npos) break;
        start = end + std::string_view(kLineJoin).size();
    }
    // 150 is the least width, also used for an empty text or a sum that is not finite, which could
    // not be converted to an integer.
    if (!std::isfinite(widest) || widest <= 150.0f) return 150;
    return static_cast<int>(widest);
}

// The label's preferred height plus 20 of room above and below in total. It follows from the
// label's current layout, so the width has to be settled first.
int MultiplayerMinimap::CalculateTooltipTextHeight(const eng::Label& text) const
{
    return static_cast<int>(const_cast<eng::Label&>(text).PreferredHeight() + 20.0f);
}

// Shows, fills, sizes and places the box for the highlighted zone, or hides it when there is none.
// It is run on every change of highlight and again each frame while a zone is highlighted.
void MultiplayerMinimap::UpdateTooltipWithHighlightedZone()
{
    eng::UiRect* root = zoneHoverTooltipRoot.Get();
    eng::Label* label = zoneHoverTooltip.Get();
    if (root == nullptr || label == nullptr) return;
    root->GetEntity().SetActive(highlightedZone != nullptr);
    if (highlightedZone == nullptr) return;
    const std::vector<std::string> lines
        = m_coop ? PopulateZoneTooltipCoop(*highlightedZone) : PopulateZoneTooltipVersus(*highlightedZone);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
        joined += (i == 0 ? "" : kLineJoin) + lines[i];
    label->SetText(joined);
    // The text's own margins (16 across) come on top of the widest line.
    const float width = static_cast<float>(CalculateTooltipTextWidth(*label)) + 16.0f;
    // The width goes in with the old height and the layout is forced, so that the height below is
    // measured on a label that already has its new width.
    root->SetSizeDelta({ width, root->SizeDelta().y });
    root->ForceUpdate();
    root->SetSizeDelta({ width, static_cast<float>(CalculateTooltipTextHeight(*label)) });
    // Beside the zone, kept inside the minimap.
    const eng::UiRect* frame = containingRect.Get();
    // The zone's centre counts from the middle of the frame but the box is anchored at the lower
    // left, hence the half sizes added below. In a frame of 400 by 300, a centre at (150, 0) and a
    // box of 166 by 80 give x = 370 and y = 110; x is then held to 400 - 166 = 234.
    const eng::Vector2 centre = highlightedZone->centre();
    const eng::Vector2 size = frame != nullptr ? frame->Size() : eng::Vector2 {};
    float x = centre.x + size.x * 0.5f + 20.0f;
    float y = centre.y + size.y * 0.5f - root->SizeDelta().y * 0.5f;
    // For a box larger than the frame the upper limit would fall below 0, which std::clamp does
    // not allow; the inner maximum keeps it at 0, so the box starts at the frame's edge.
    x = std::clamp(x, 0.0f, std::max(0.0f, size.x - root->SizeDelta().x));
    y = std::clamp(y, 0.0f, std::max(0.0f, size.y - root->SizeDelta().y));
    root->SetAnchoredPosition({ x, y });
}

std::string MultiplayerMinimap::tooltipText() const
{
    const eng::Label* label = zoneHoverTooltip.Get();
    // The label keeps its last text while the box is hidden, so visibility is checked first and a
    // hidden tooltip reads as empty.
    return tooltipShown() && label != nullptr ? label->Text() : std::string {};
}

bool MultiplayerMinimap::tooltipShown() const
{
    const eng::UiRect* root = zoneHoverTooltipRoot.Get();
    return root != nullptr && root->GetEntity().ActiveSelf();
}

// ---- The ability buttons ----

void MultiplayerMinimap::UpdateAAButtonStates()
{
    if (m_world == nullptr) return;
    // The shown buttons stand in a column down the map's left edge, in their fixed order.
    int shown = 0;
    for (eng::Handle<MinimapAAButton>& button : aaButtons)
        if (MinimapAAButton* b = button.Get()) {
            UpdateAAButtonState(*b, *m_world);
            if (!b->shown()) continue;
            // Only shown buttons are counted, so a hidden one leaves no gap: the first stands at y
            // = -22, the second at -66, the third at -110.
            if (eng::UiRect* rect = b->GetEntity().Get<eng::UiRect>())
                rect->SetAnchoredPosition({ 22.0f, -22.0f - 44.0f * static_cast<float>(shown) });
            ++shown;
        }
}

// Sets one button's visibility, deployment size and cooldown from the current match. The three
// commander abilities and the ping belong to cooperative matches, the insurgent ones to versus; an
// ability with no case here stays hidden.
void MultiplayerMinimap::UpdateAAButtonState(MinimapAAButton& button, korvun::game::WorldController& world)
{
    const korvun::game::WorldSimulation* sim = world.simulation.get();
    const bool multiplayerLaunch = world.launchdata && world.launch().multiplayerMetadata.has_value();
    const bool versus = !m_coop;
    bool shown = false;
    switch (button.abilityType) {
    case AbilityType::Airstrike:
        shown = sim && sim->coop_airstrike_commander && multiplayerLaunch && m_coop;
        break;
    case AbilityType::Fort:
        shown = sim && sim->coop_fort_commander && multiplayerLaunch && m_coop;
        break;
    case AbilityType::Drone:
        shown = sim && sim->coop_drone_commander && multiplayerLaunch && m_coop;
        break;
    case AbilityType::Ping:
        shown = m_coop;
        break;
    case AbilityType::RebelCamp:
        shown = versus;
        break;
    case AbilityType::RebelMove:
        // The move asks whether the opponent has ever had an insurgent base, the spawn below
        // whether there is one now. After the last base is lost the move can therefore stay while
        // the spawn goes.
        shown = versus && m_opponent != nullptr && m_opponent->opponent_num_rebel_base_ever > 0
            && RebelMoveUnlocked(world);
        break;
    case AbilityType::RebelSpawn:
        shown = versus && m_opponent != nullptr && m_opponent->opponent_num_rebel_base > 0;
        break;
    default:
        break;
    }
    // Without a simulation there are no charges, and LowestCooldown then falls back on the
    // cooldowns.
    const int32_t charges = sim != nullptr ? sim->GetCombinedChargeCount(static_cast<int32_t>(button.abilityType)) : 0;
    button.SetShown(shown);
    if (m_opponent != nullptr) button.ShowDeploymentSize(m_opponent->opponentRebelsNeeded);
    button.UpdateCooldown(LowestCooldown(button.abilityType, charges), charges);
}

// A charge in hand gives 0 whatever the timers say, and the ping, the focus and the move have no
// cooldown at all. Where no source for the cooldown is known the answer is 1, the top of the
// range.
float MultiplayerMinimap::LowestCooldown(AbilityType type, int32_t charges) const
{
    switch (type) {
    case AbilityType::Ping:
    case AbilityType::RebelFocus:
    case AbilityType::RebelMove:
        return 0.0f;
    case AbilityType::Airstrike:
    case AbilityType::Fort:
    case AbilityType::Drone: {
        if (charges > 0) return 0.0f;
        const korvun::game::AbilitySystem* abilities
            = m_world != nullptr ? m_world->GetEntity().Get<korvun::game::AbilitySystem>() : nullptr;
        // The cast carries the number over unchanged, so the minimap's ability types and the
        // ability system's must give these three the same values.
        const korvun::game::Ability::SubAbility* own = abilities != nullptr
            ? abilities->Find(static_cast<korvun::game::AbilityType>(type), korvun::game::SubAbilityType::active)
            : nullptr;
        if (own == nullptr) return 1.0f;
        const float mine = own->GetCooldown();
        if (!m_coop || m_opponent == nullptr) return mine;
        const float partners = type == AbilityType::Airstrike ? m_opponent->airstrikeCooldown
            : type == AbilityType::Fort                       ? m_opponent->fortCooldown
                                                              : m_opponent->droneCooldown;
        // In a cooperative match the sooner of the two players counts: 0.6 here and 0.25 at the
        // partner's gives 0.25.
        return std::min(mine, partners);
    }
    case AbilityType::RebelCamp:
    case AbilityType::RebelAttackMission:
    case AbilityType::RebelSpawn:
        if (charges > 0) return 0.0f;
        return chargerCooldown ? std::clamp(chargerCooldown(type), 0.0f, 1.0f) : 1.0f;
    default:
        return 0.0f;
    }
}

// Puts every zone into the state for this ability. The marks of a card are taken off first, so a
// zone is not marked for a card and an ability at once.
void MultiplayerMinimap::OnMinimapAAButtonStarted(MinimapAAButton& button)
{
    for (MultiplayerMinimapZone* zone : AllZones()) {
        zone->ToggleDeployingCard(nullptr, false);
        zone->ToggleDeployingAA(button.abilityType);
    }
}

void MultiplayerMinimap::OnMinimapAAButtonHidden(MinimapAAButton&)
{
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->ToggleDeployingAA(AbilityType::None);
}

void MultiplayerMinimap::Refuse()
{
    if (playSound)
        playSound(kRefusal);
    else
        korvun::engine::SoundController::Play(kRefusal, korvun::engine::SoundController::Group::sfx, 1.0f);
}

// The target is the zone the raycaster last highlighted, so a drop off the map does nothing and
// makes no sound. A zone or charge pool that does not allow the ability plays the refusal;
// otherwise the ability goes out through sendActiveAbility with the button's token type and the
// zone's index.
void MultiplayerMinimap::OnMinimapAAButtonDropped(MinimapAAButton& button)
{
    MultiplayerMinimapZoneRaycaster* caster = zoneRaycaster.Get();
    MultiplayerMinimapZone* zone = caster != nullptr ? caster->highlighted : nullptr;
    if (zone == nullptr || m_world == nullptr) return;
    korvun::game::WorldSimulation* sim = m_world->simulation.get();
    const MultiplayerZoneMetadata& m = zone->metadata();
    // The buttons are refreshed right after sending, so a charge used up by the call shows without
    // waiting for the next frame.
    const auto send = [&] {
        if (sendActiveAbility) sendActiveAbility(button.tokenType, zone->zoneIndex);
        UpdateAAButtonStates();
    };
    // Reads one charge pool of the simulation, chosen by member pointer. With no simulation it
    // gives 0, which makes every ability that needs a charge refuse.
    const auto pool = [sim](int32_t korvun::game::WorldSimulation::*field) { return sim != nullptr ? sim->*field : 0; };
    switch (button.abilityType) {
    case AbilityType::Airstrike:
    case AbilityType::Fort:
    case AbilityType::Drone: {
        const bool can = button.abilityType == AbilityType::Airstrike ? m.canAirstrike
            : button.abilityType == AbilityType::Fort                 ? m.canFort
                                                                      : m.canDrone;
        const int32_t charges = button.abilityType == AbilityType::Airstrike
            ? pool(&korvun::game::WorldSimulation::airstrikeChargePool)
            : button.abilityType == AbilityType::Fort ? pool(&korvun::game::WorldSimulation::fortChargePool)
                                                      : pool(&korvun::game::WorldSimulation::droneChargePool);
        if (!can || charges == 0) return Refuse();
        // Using the ability answers a request shown on the zone, so its mark comes off. A refused
        // drop has returned already and leaves the request up.
        zone->ToggleRequest(button.abilityType, false);
        send();
        return;
    }
    case AbilityType::RebelCamp:
        if (pool(&korvun::game::WorldSimulation::rebelCampChargePool) == 0 || !m.canRebelBase) return Refuse();
        return send();
    case AbilityType::RebelSpawn:
        if (pool(&korvun::game::WorldSimulation::rebelSpawnChargePool) < 1 || !zone->canSpawnRebels()) return Refuse();
        return send();
    case AbilityType::RebelAttackMission:
        if (pool(&korvun::game::WorldSimulation::rebelAttackMissionChargePool) == 0 || m.rebel_rebel < 1)
            return Refuse();
        return send();
    case AbilityType::RebelMove:
        // This move may take more than one drop. When the helper returns true the button is
        // pressed again in code, so the player carries on to the next zone without picking it up
        // anew.
        if (m_rebelMove->ProcessAbilityDrop(zone)) button.OnMouseDown();
        return;
    default:
        // Abilities without a case of their own, such as the ping, need neither a charge nor the
        // zone's consent.
        return send();
    }
}

bool MultiplayerMinimap::CancelAADeployments()
{
    if (m_rebelMove) m_rebelMove->Cancel();
    bool any = false;
    // The call stands to the left of the or on purpose: with any first, the first cancelled button
    // would short-circuit the rest and leave them deploying. The helper's own cancel above does
    // not count towards the result.
    for (eng::Handle<MinimapAAButton>& button : aaButtons)
        if (MinimapAAButton* b = button.Get()) any = b->CancelDeployment() || any;
    return any;
}

// Marks every zone for the card being dragged; the flag is the negated answer of canZoneSend, so
// true means the zone refuses. OnMinimapCardEnd takes the marks off again.
void MultiplayerMinimap::UpdateZonesForActiveDeployable(
    GiftCard::Type, const GiftCard::Card& card, const std::function<bool(const MultiplayerZoneMetadata&)>& canZoneSend)
{
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->ToggleDeployingCard(&card, !canZoneSend(zone->metadata()));
}

void MultiplayerMinimap::OnMinimapCardEnd()
{
    for (MultiplayerMinimapZone* zone : AllZones())
        zone->ToggleDeployingCard(nullptr, false);
}

// False means only that the zone under the pointer refuses the card. Letting go over no zone
// returns true without signalling anything, so a caller that needs to know whether the card was
// played must listen to onCardWasDropped.
bool MultiplayerMinimap::OnMinimapCardDropped(
    GiftCard::Type cardType, const std::function<bool(const MultiplayerZoneMetadata&)>& canZoneSend)
{
    MultiplayerMinimapZoneRaycaster* caster = zoneRaycaster.Get();
    MultiplayerMinimapZone* zone = caster != nullptr ? caster->highlighted : nullptr;
    if (zone == nullptr) return true;
    if (!canZoneSend(zone->metadata())) return false;
    onCardWasDropped.Invoke(cardType, zone->zoneIndex);
    return true;
}

} // namespace korvun::ui
