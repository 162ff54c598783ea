/*
 * Draws a zone's icons and its population dots from plain records. UpdateToken reads a record's
 * type number and picks a fixed slot in the bottom row, the top row or, failing both, the ability
 * slot, whose icon then shows or hides itself in ShowAndUpdate. A batch of records ends with
 * ClearAlpha, which hides the row slots the batch did not mark. The ability slot stays outside
 * those marks and follows its own queue, which also decides whether it pulses. The lookup tables
 * are read by number, so their order must follow the enum values.
 */
#include "game/map/multiplayer/MinimapToken.h"

#include "game/map/multiplayer/MinimapRect.h"

#include "game/matchrecords/lobby/PacketRecords.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace korvun::ui {

namespace {

using korvun::game::MultiplayerTokenMetadata;

// Lookups go by an entry's place in kTypes, so entry n must describe the token type numbered n:
// entry 12 is Garrison. A new type needs its entry at the matching place.
struct TypeLook {
    MinimapToken::TokenType type;
    std::string_view name;
    std::string_view picture;
};

/// Every token kind with its look's name and picture, each a small plate in its side's shape and colour.
constexpr std::array<TypeLook, 27> kTypes { {
    { MinimapToken::TokenType::None, "None", "" },
    { MinimapToken::TokenType::IntSoldier, "IntSoldier", "sprites/minimap/IntSoldier" },
    { MinimapToken::TokenType::IntTank, "IntTank", "sprites/minimap/IntTank" },
    { MinimapToken::TokenType::IntUrban, "IntUrban", "sprites/minimap/IntUrban" },
    { MinimapToken::TokenType::IntRemote, "IntRemote", "sprites/minimap/IntRemote" },
    { MinimapToken::TokenType::IntRural, "IntRural", "sprites/minimap/IntRural" },
    { MinimapToken::TokenType::NatSoldier, "NatSoldier", "sprites/minimap/NatSoldier" },
    { MinimapToken::TokenType::NatTank, "NatTank", "sprites/minimap/NatTank" },
    { MinimapToken::TokenType::NatUrban, "NatUrban", "sprites/minimap/NatUrban" },
    { MinimapToken::TokenType::NatRemote, "NatRemote", "sprites/minimap/NatRemote" },
    { MinimapToken::TokenType::NatRural, "NatRural", "sprites/minimap/NatRural" },
    { MinimapToken::TokenType::Airstrike, "Airstrike", "sprites/minimap/Airstrike" },
    { MinimapToken::TokenType::Garrison, "Garrison", "sprites/tokens/Fort" },
    { MinimapToken::TokenType::ExpertFort, "ExpertFort", "sprites/minimap/ExpertFort" },
    { MinimapToken::TokenType::Expert, "Expert", "sprites/minimap/Expert" },
    { MinimapToken::TokenType::Cave, "Cave", "sprites/tokens/CaveToken" },
    { MinimapToken::TokenType::Tunnel, "Tunnel", "sprites/minimap/Tunnel" },
    { MinimapToken::TokenType::InsurgentCamp, "InsurgentCamp", "sprites/tokens/RebelBase" },
    { MinimapToken::TokenType::Stronghold, "Stronghold", "sprites/minimap/Stronghold" },
    { MinimapToken::TokenType::Mines, "Mines", "sprites/minimap/Mines" },
    { MinimapToken::TokenType::OpiumFarm, "OpiumFarm", "sprites/tokens/OpiumField" },
    { MinimapToken::TokenType::Move1, "Move1", "sprites/minimap/Move1" },
    { MinimapToken::TokenType::Move2, "Move2", "sprites/minimap/Move2" },
    { MinimapToken::TokenType::HQ, "HQ", "sprites/tokens/Headquarter" },
    { MinimapToken::TokenType::VIP, "VIP", "sprites/tokens/VIP" },
    { MinimapToken::TokenType::Drone, "Drone", "sprites/minimap/Drone" },
    { MinimapToken::TokenType::CaveOccupied, "CaveOccupied", "sprites/minimap/CaveOccupied" },
} };

// Indexed by the Status number, so Fighting stands at place 3. The array's length is also the
// limit ShowAndUpdate checks a record's corner number against.
constexpr std::array<std::string_view, 11> kStatusNames { "None", "Withdrawing", "Travelling", "Fighting",
    "ClearingCave", "CollectingDepo", "ClearingOpium", "Mission", "Supporting", "Searching", "Building" };

// Gives null for a number outside the table. A negative type turns into a huge size_t in the cast,
// so the one upper bound check catches it too.
const TypeLook* LookOf(MinimapToken::TokenType type)
{
    const auto n = static_cast<size_t>(type);
    return n < kTypes.size() ? &kTypes[n] : nullptr;
}

/// An icon record of the cluster's own making: the kind, its health, nothing else.
MultiplayerTokenMetadata Own(MinimapToken::TokenType type, float health)
{
    MultiplayerTokenMetadata made;
    made.type = static_cast<int32_t>(type);
    made.health = health;
    return made;
}

} // namespace

std::string_view MinimapToken::NameOf(TokenType type)
{
    const TypeLook* look = LookOf(type);
    return look != nullptr ? look->name : std::string_view {};
}

std::string_view MinimapToken::NameOf(Status status)
{
    const auto n = static_cast<size_t>(status);
    return n < kStatusNames.size() ? kStatusNames[n] : std::string_view {};
}

std::string_view MinimapToken::PictureOf(TokenType type)
{
    const TypeLook* look = LookOf(type);
    return look != nullptr ? look->picture : std::string_view {};
}

// Relies on the five coalition types holding the consecutive numbers 1 to 5, as IsNationalUnit
// does on 6 to 10; a type inserted among them shifts both tests.
bool MinimapToken::IsCoalitionUnit(TokenType type)
{
    const auto n = static_cast<int32_t>(type);
    return n >= 1 && n <= 5;
}

bool MinimapToken::IsNationalUnit(TokenType type)
{
    const auto n = static_cast<int32_t>(type);
    return n >= 6 && n <= 10;
}

void MinimapToken::ShowAndUpdate(const MultiplayerTokenMetadata& tokenMeta, TokenType shownType)
{
    // Written as a negation so that a NaN health also counts as none left and hides the icon.
    if (!(tokenMeta.health > 0.0f)) {
        // The type goes back to None so that IsShowingIntSoldier and IsShowingNatSoldier stop
        // counting this slot as a unit.
        m_type = TokenType::None;
        // Toggle reaches the icon's entity alone, and the health bar is its sibling, so the
        // group's alpha goes to 0 as well.
        Toggle(false);
        SetAlpha(0.0f);
        return;
    }
    m_type = shownType;
    SetAlpha(1.0f);
    Toggle(true);
    if (eng::Image* picture = icon.Get()) {
        const std::string_view path = PictureOf(shownType);
        picture->sprite = path.empty() ? nullptr : eng::Resources::Load<eng::Sprite>(path);
    }
    // A corner number outside the list keeps the mark it had.
    if (tokenMeta.cornerStatus >= 0 && static_cast<size_t>(tokenMeta.cornerStatus) < kStatusNames.size())
        m_corner = static_cast<Status>(tokenMeta.cornerStatus);
    // The bar is there for damaged tokens: health 0.4 switches it on with a fill of 0.4, while 1.0
    // or more switches it off and leaves the old fill in place.
    if (eng::Image* bar = healthFill.Get()) {
        const bool full = tokenMeta.health >= 1.0f;
        bar->GetEntity().SetActive(!full);
        if (!full) bar->fillAmount = tokenMeta.health;
    }
    // Runs after the fill is written, because SetHealthColor reads the share of health back from
    // the bar.
    SetHealthColor(shownType);
}

void MinimapToken::SetHealthColor(TokenType shownType)
{
    if (IsCoalitionUnit(shownType)) {
        m_healthFrom = healthbarBlue;
        m_healthTo = healthbarRed;
    } else if (IsNationalUnit(shownType)) {
        m_healthFrom = healthbarGreen;
        m_healthTo = healthbarRed;
    } else {
        m_healthFrom = healthbarWhite;
        m_healthTo = healthbarGrey;
    }
    if (eng::Image* bar = healthFill.Get()) {
        // The bar runs from its full colour to its empty one as health goes.
        const float t = 1.0f - std::clamp(bar->fillAmount, 0.0f, 1.0f);
        // A coalition unit with a fill of 0.25 gives t = 0.75, three quarters of the way from blue
        // to red. The clamp keeps t between the two colours.
        bar->color = eng::Color::Lerp(m_healthFrom, m_healthTo, t);
    }
}

std::optional<float> MinimapToken::healthShown() const
{
    const eng::Image* bar = healthFill.Get();
    if (bar == nullptr || !bar->GetEntity().ActiveSelf()) return std::nullopt;
    return bar->fillAmount;
}

void MinimapToken::SetAlpha(float alpha)
{
    if (eng::PanelGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

float MinimapToken::Alpha() const
{
    const eng::PanelGroup* group = canvasGroup.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

void MinimapToken::Toggle(bool enabled)
{
    if (eng::Image* picture = icon.Get()) picture->GetEntity().SetActive(enabled);
}

MinimapToken& MinimapToken::Build(eng::Transform& parent, std::string_view name, eng::Vector2 size)
{
    eng::UiRect& rect = AddMinimapRect(parent, name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, size);
    MinimapToken& token = rect.GetEntity().Add<MinimapToken>();
    eng::PanelGroup& group = rect.GetEntity().Add<eng::PanelGroup>();
    group.blocksPointer = false;
    group.interactable = false;
    token.canvasGroup = group;
    eng::Image& picture = AddMinimapRect(rect.GetTransform(), "Icon", { 0.5f, 0.5f }, { 0.5f, 0.5f }, size)
                              .GetEntity()
                              .Add<eng::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    token.icon = picture;
    eng::UiRect& barRect
        = AddMinimapRect(rect.GetTransform(), "Health", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { size.x, 3.0f });
    // Half the icon plus 2 below the centre: for an icon 16 high the bar is centred at -10, and
    // its height of 3 puts its top edge at -8.5, just under the icon.
    barRect.SetAnchoredPosition({ 0.0f, -size.y * 0.5f - 2.0f });
    eng::Image& bar = barRect.GetEntity().Add<eng::Image>();
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.raycastTarget = false;
    token.healthFill = bar;
    bar.GetEntity().SetActive(false);
    return token;
}

// Several kinds share a slot, so a zone shows one of them at a time: if HQ and Garrison both
// arrive, the later record decides slot 0. The highest number returned, 5, has to stay below the
// size of the row, or UpdateBottomTokens drops the record.
std::optional<int> MinimapTokenCluster::BottomPosition(TokenType type)
{
    switch (type) {
    case TokenType::HQ:
    case TokenType::VIP:
    case TokenType::Garrison:
        return 0;
    case TokenType::InsurgentCamp:
        return 1;
    case TokenType::Mines:
    case TokenType::Stronghold:
    case TokenType::OpiumFarm:
        return 2;
    case TokenType::Cave:
    case TokenType::CaveOccupied:
        return 3;
    case TokenType::Tunnel:
        return 4;
    case TokenType::ExpertFort:
        return 5;
    default:
        return std::nullopt;
    }
}

std::optional<int> MinimapTokenCluster::TopPosition(TokenType type)
{
    if (MinimapToken::IsCoalitionUnit(type) || MinimapToken::IsNationalUnit(type) || type == TokenType::Expert)
        return 0;
    return std::nullopt;
}

void MinimapTokenCluster::Init()
{
    topChange.assign(topTokens.size(), false);
    bottomChange.assign(bottomTokens.size(), false);
    for (auto* row : { &topTokens, &bottomTokens })
        for (eng::Handle<MinimapToken>& slot : *row)
            if (MinimapToken* token = slot.Get()) {
                token->SetAlpha(0.0f);
                token->Toggle(false);
            }
    if (MinimapToken* token = aaToken.Get()) {
        token->SetAlpha(0.0f);
        token->Toggle(false);
    }
}

// A type without a row slot falls through to the ability slot: Airstrike, Drone, the two move
// marks, and also None or a number off the list.
void MinimapTokenCluster::UpdateToken(const MultiplayerTokenMetadata& tokenMeta)
{
    const auto type = static_cast<TokenType>(tokenMeta.type);
    if (const std::optional<int> slot = BottomPosition(type))
        UpdateBottomTokens(tokenMeta, type, *slot);
    else if (const std::optional<int> top = TopPosition(type))
        UpdateTopTokens(tokenMeta, type, *top);
    else
        UpdateAAToken(tokenMeta, type);
}

void MinimapTokenCluster::UpdateBottomTokens(const MultiplayerTokenMetadata& tokenMeta, TokenType type, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= bottomTokens.size()) return;
    if (MinimapToken* token = bottomTokens[static_cast<size_t>(position)].Get()) token->ShowAndUpdate(tokenMeta, type);
    // Marked even when the record has no health: ShowAndUpdate has hidden the icon by then, and
    // ClearAlpha needs to know just that the slot was dealt with.
    if (static_cast<size_t>(position) < bottomChange.size()) bottomChange[static_cast<size_t>(position)] = true;
}

void MinimapTokenCluster::UpdateTopTokens(const MultiplayerTokenMetadata& tokenMeta, TokenType type, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= topTokens.size()) return;
    if (MinimapToken* token = topTokens[static_cast<size_t>(position)].Get()) token->ShowAndUpdate(tokenMeta, type);
    if (static_cast<size_t>(position) < topChange.size()) topChange[static_cast<size_t>(position)] = true;
}

// Keeps a queue of the abilities in force, with the newest at the back and on show. With Airstrike
// and then Drone added, the slot shows Drone; a Drone record with health 0 removes it and brings
// Airstrike back.
void MinimapTokenCluster::UpdateAAToken(const MultiplayerTokenMetadata& tokenMeta, TokenType type)
{
    MinimapToken* token = aaToken.Get();
    if (tokenMeta.health != 0.0f) {
        aaQueue.push_back(type);
        if (token != nullptr) token->ShowAndUpdate(tokenMeta, type);
        return;
    }
    if (const auto first = std::find(aaQueue.begin(), aaQueue.end(), type); first != aaQueue.end())
        aaQueue.erase(first);
    if (token == nullptr) return;
    // The ability that takes over is shown with health 1, which keeps its bar hidden. With an
    // empty queue the ending record itself goes through, and its zero health hides the icon.
    if (!aaQueue.empty())
        token->ShowAndUpdate(Own(aaQueue.back(), 1.0f), aaQueue.back());
    else
        token->ShowAndUpdate(tokenMeta, type);
}

void MinimapTokenCluster::ClearAlpha()
{
    const auto clear = [](std::vector<eng::Handle<MinimapToken>>& row, std::vector<bool>& marks) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i < marks.size() && marks[i]) {
                // Using up the mark here means a slot must be named again in the next batch to
                // stay: HQ sent in one batch and left out of the following one disappears at the
                // second call.
                marks[i] = false;
                continue;
            }
            if (MinimapToken* token = row[i].Get()) {
                token->SetAlpha(0.0f);
                token->Toggle(false);
            }
        }
    };
    clear(topTokens, topChange);
    clear(bottomTokens, bottomChange);
}

bool MinimapTokenCluster::IsShowingIntSoldier() const
{
    const MinimapToken* first = topTokens.empty() ? nullptr : topTokens.front().Get();
    return first != nullptr && MinimapToken::IsCoalitionUnit(first->type());
}

// Reads the same slot as IsShowingIntSoldier, so the two are never true together; an expert there
// makes both false.
bool MinimapTokenCluster::IsShowingNatSoldier() const
{
    const MinimapToken* first = topTokens.empty() ? nullptr : topTokens.front().Get();
    return first != nullptr && MinimapToken::IsNationalUnit(first->type());
}

void MinimapTokenCluster::Pulse(float seconds)
{
    // Without abilities the phase stands still, and a zero, negative or NaN step is dropped before
    // it can reach fmod.
    if (aaQueue.empty() || !(seconds > 0.0f)) return;
    // Linear, bouncing between transparent and opaque, a second a sweep.
    m_pulseTime = std::fmod(m_pulseTime + seconds, 2.0f);
    // The phase stays from 0 to below 2. From 1.5, a step of 0.75 gives 2.25, which wraps to 0.25
    // and alpha 0.25; a phase of 1.5 gives alpha 0.5 on the way down.
    aaPulse = m_pulseTime <= 1.0f ? m_pulseTime : 2.0f - m_pulseTime;
    if (MinimapToken* token = aaToken.Get()) token->SetAlpha(aaPulse);
}

// Measures the slots as laid out, takes the tightest ratio of room to need and scales the whole
// cluster by it. Build's layout reaches 48 sideways, 36 up and 16 down, so half extents of 24 and
// 36 give the ratios 0.5, 1 and 2.25 and a scale of 0.5.
void MinimapTokenCluster::FitWithin(eng::Vector2 halfExtent)
{
    // How far the slots reach from the cluster's middle, sideways, up and down; each is centred on its position.
    float across = 0.0f;
    float up = 0.0f;
    float down = 0.0f;
    const auto reach = [&](const eng::Handle<MinimapToken>& slot) {
        const MinimapToken* token = slot.Get();
        const eng::UiRect* rect = token != nullptr ? token->GetEntity().Get<eng::UiRect>() : nullptr;
        if (rect == nullptr) return;
        const eng::Vector2 at = rect->AnchoredPosition();
        const eng::Vector2 half = rect->SizeDelta() * 0.5f;
        across = std::max(across, std::abs(at.x) + half.x);
        up = std::max(up, at.y + half.y);
        down = std::max(down, half.y - at.y);
    };
    for (const auto* row : { &topTokens, &bottomTokens })
        for (const eng::Handle<MinimapToken>& slot : *row)
            reach(slot);
    reach(aaToken);
    float fit = 1.0f;
    // A room below 0 counts as 0, so the scale cannot turn negative and mirror the icons.
    // Directions that need nothing are skipped, which also avoids dividing by 0.
    for (const auto& [room, needed] :
        { std::pair { halfExtent.x, across }, std::pair { halfExtent.y, up }, std::pair { halfExtent.y, down } })
        if (needed > 0.0f) fit = std::min(fit, std::max(room, 0.0f) / needed);
    GetEntity().GetTransform().SetLocalScale({ fit, fit, 1.0f });
}

void MinimapTokenCluster::OnFrame()
{
    Pulse(eng::Time::unscaledDeltaTime());
}

MinimapTokenCluster& MinimapTokenCluster::Build(eng::Transform& parent)
{
    constexpr float kIcon = 16.0f;
    eng::UiRect& rect = AddMinimapRect(
        parent, "Tokens", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { kIcon * kBottomSlots, kIcon * 2.0f + 4.0f });
    MinimapTokenCluster& cluster = rect.GetEntity().Add<MinimapTokenCluster>();
    for (int i = 0; i < kTopSlots; ++i) {
        MinimapToken& token = MinimapToken::Build(rect.GetTransform(), "Top", { kIcon, kIcon });
        token.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { (i - (kTopSlots - 1) * 0.5f) * kIcon, kIcon * 0.5f });
        cluster.topTokens.emplace_back(token);
    }
    for (int i = 0; i < kBottomSlots; ++i) {
        MinimapToken& token = MinimapToken::Build(rect.GetTransform(), "Bottom", { kIcon, kIcon });
        // Six slots of 16 give the centres -40, -24, -8, 8, 24 and 40, in the order of
        // BottomPosition's slot numbers.
        token.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { (i - (kBottomSlots - 1) * 0.5f) * kIcon, -kIcon * 0.5f });
        cluster.bottomTokens.emplace_back(token);
    }
    MinimapToken& ability = MinimapToken::Build(rect.GetTransform(), "Ability", { kIcon * 1.5f, kIcon * 1.5f });
    ability.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0.0f, kIcon * 1.5f });
    cluster.aaToken = ability;
    // Comes after the rows are filled, since Init sizes the marks from them. Run earlier, it would
    // leave the marks empty, and ClearAlpha would hide slots that were just updated.
    cluster.Init();
    return cluster;
}

void MultiplayerMinimapDot::Init(Type dotType, eng::Vector2 at)
{
    type = dotType;
    position = at;
    ReloadImage();
}

void MultiplayerMinimapDot::ChangePosition(eng::Vector2 at)
{
    position = at;
    // The dot is laid out as an interface rectangle, whose layout puts it back at its anchored position: a local
    // position alone left every dot at the middle of the map after the next layout.
    if (eng::UiRect* rect = GetEntity().Get<eng::UiRect>())
        rect->SetAnchoredPosition(at);
    else
        GetEntity().GetTransform().SetLocalPosition({ at.x, at.y, 0.0f });
}

void MultiplayerMinimapDot::ChangeType(Type dotType)
{
    type = dotType;
    ReloadImage();
}

void MultiplayerMinimapDot::ReloadImage()
{
    static constexpr std::array<std::pair<std::string_view, eng::Color>, 3> kLooks { {
        { "rebel", { 0.86f, 0.19f, 0.17f, 1.0f } },
        { "int", { 0.0f, 0.86f, 0.97f, 1.0f } },
        { "nat", { 0.0f, 0.97f, 0.29f, 1.0f } },
    } };
    const auto n = static_cast<size_t>(type);
    if (n >= kLooks.size()) return;
    // The view points at a string literal, so it stays valid for the dot's whole life.
    m_look = kLooks[n].first;
    if (eng::Image* picture = image.Get()) picture->color = kLooks[n].second;
}

MultiplayerMinimapDot& MultiplayerMinimapDot::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddMinimapRect(parent, "Dot", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 3.0f, 3.0f });
    MultiplayerMinimapDot& dot = rect.GetEntity().Add<MultiplayerMinimapDot>();
    eng::Image& picture = rect.GetEntity().Add<eng::Image>();
    picture.raycastTarget = false;
    dot.image = picture;
    dot.ReloadImage();
    return dot;
}

} // namespace korvun::ui
