#include "game/multiplayer/match/play/CoopGiftCards.h"

#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/tokens/Deployment.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include <array>
#include <cmath>
#include <memory>

namespace korvun::game {

namespace {

using AttachmentType = CoopGiftCards::AttachmentType;
using AbilityType = CoopGiftCards::AbilityType;

struct SoldierCardRow {
    AttachmentType attachment;
    GiftCard::Type coalition;
    GiftCard::Type national;
};

constexpr std::array<SoldierCardRow, 5> kSoldierCards { {
    { AttachmentType::None, GiftCard::Type::IntSoldier, GiftCard::Type::NatSoldier },
    { AttachmentType::Tank, GiftCard::Type::IntTank, GiftCard::Type::NatTank },
    { AttachmentType::RuralSpecialist, GiftCard::Type::IntRural, GiftCard::Type::NatRural },
    { AttachmentType::RemoteSpecialist, GiftCard::Type::IntRemote, GiftCard::Type::NatRemote },
    { AttachmentType::UrbanSpecialist, GiftCard::Type::IntUrban, GiftCard::Type::NatUrban },
} };

/// A soldier given by the partner: a trainee of that kind, its training stretched by the given soldier's way to the
/// partner's headquarters.
class SoldierGiftCard final : public GiftCard::Card {
public:
    SoldierGiftCard(WorldController& world, MultiplayerInteractor& interactor, CoopGiftCards::SoldierKind kind)
        : m_world(world)
        , m_interactor(interactor)
        , m_kind(kind)
    {
    }
    void Activate(const std::vector<float>& floatMeta) override
    {
        Deployment* deployment = Deployment::Of(&m_world);
        if (deployment == nullptr) return;
        const WorldSimulation& region = *m_world.simulation;
        const bool coalition = m_kind.party == Partisan::International;
        const size_t extraAt = coalition ? 2 : 0;
        int32_t turns = region.coop_train_time;
        if (floatMeta.size() > extraAt)
            turns = static_cast<int32_t>(std::nearbyint(region.coop_train_time_mod
                * static_cast<float>(region.coop_train_time + std::nearbyint(floatMeta[extraAt]))));
        const float withdrawTimer = coalition && floatMeta.size() > 1 ? floatMeta[0] : -1.0f;
        const float withdrawCount = coalition && floatMeta.size() > 1 ? floatMeta[1] : 0.0f;
        std::vector<AttachmentType> attachments;
        if (m_kind.attachment != AttachmentType::None) attachments.push_back(m_kind.attachment);
        deployment->SpawnTrainee(1, m_kind.party, turns, attachments, withdrawTimer, withdrawCount);
    }
    void ReturnGiftCard(const std::vector<float>& floatMeta, int32_t count) override
    {
        m_interactor.ReturnSoldier(m_kind.party, m_kind.attachment, count, floatMeta);
    }

private:
    WorldController& m_world;
    MultiplayerInteractor& m_interactor;
    CoopGiftCards::SoldierKind m_kind;
};

/// Money from the partner: opened, it adds to the funds as a gift.
class MoneyGiftCard final : public GiftCard::Card {
public:
    MoneyGiftCard(WorldController& world, MultiplayerInteractor& interactor)
        : m_world(world)
        , m_interactor(interactor)
    {
    }
    void Activate(const std::vector<float>&) override
    {
        m_world.simulation->dollar_currency += CoopGiftCards::kMoneyGift;
        m_world.simulation->gifted_amount_diff += CoopGiftCards::kMoneyGift;
    }
    void ReturnGiftCard(const std::vector<float>&, int32_t count) override
    {
        m_interactor.ReturnMoney(static_cast<float>(count));
    }

private:
    WorldController& m_world;
    MultiplayerInteractor& m_interactor;
};

/// An airstrike, drone or garrison the partner gave: one more of that kind for the region.
class SupportGiftCard final : public GiftCard::Card {
public:
    SupportGiftCard(WorldController& world, MultiplayerInteractor& interactor, AbilityType kind)
        : m_world(world)
        , m_interactor(interactor)
        , m_kind(kind)
    {
    }
    void Activate(const std::vector<float>&) override
    {
        if (int32_t* count = MultiplayerInteractor::CoopSupportCount(*m_world.simulation, m_kind)) ++*count;
    }
    void ReturnGiftCard(const std::vector<float>&, int32_t count) override
    {
        m_interactor.ReturnSupport(m_kind, count);
    }

private:
    WorldController& m_world;
    MultiplayerInteractor& m_interactor;
    AbilityType m_kind;
};

} // namespace

std::optional<GiftCard::Type> CoopGiftCards::SoldierCard(Partisan party, AttachmentType attachment)
{
    for (const SoldierCardRow& row : kSoldierCards)
        if (row.attachment == attachment) {
            if (party == Partisan::International) return row.coalition;
            if (party == Partisan::National) return row.national;
        }
    return std::nullopt;
}

std::optional<CoopGiftCards::SoldierKind> CoopGiftCards::SoldierOf(GiftCard::Type type)
{
    for (const SoldierCardRow& row : kSoldierCards) {
        if (row.coalition == type) return SoldierKind { Partisan::International, row.attachment };
        if (row.national == type) return SoldierKind { Partisan::National, row.attachment };
    }
    return std::nullopt;
}

std::optional<AbilityType> CoopGiftCards::SupportOf(GiftCard::Type type)
{
    switch (type) {
    case GiftCard::Type::Airstrike:
        return AbilityType::Airstrike;
    case GiftCard::Type::Drone:
        return AbilityType::Drone;
    case GiftCard::Type::Fort:
        return AbilityType::Fort;
    default:
        return std::nullopt;
    }
}

void CoopGiftCards::Fill(GiftCard::Catalogue& cards, WorldController& world, MultiplayerInteractor& interactor)
{
    cards.clear();
    for (const SoldierCardRow& row : kSoldierCards) {
        cards[row.coalition] = std::make_shared<SoldierGiftCard>(
            world, interactor, SoldierKind { Partisan::International, row.attachment });
        cards[row.national]
            = std::make_shared<SoldierGiftCard>(world, interactor, SoldierKind { Partisan::National, row.attachment });
    }
    cards[GiftCard::Type::Money] = std::make_shared<MoneyGiftCard>(world, interactor);
    for (const GiftCard::Type support : { GiftCard::Type::Airstrike, GiftCard::Type::Drone, GiftCard::Type::Fort })
        cards[support] = std::make_shared<SupportGiftCard>(world, interactor, *SupportOf(support));
}

} // namespace korvun::game
