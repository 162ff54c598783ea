/*
 * Fixes the side of each of the two soldier classes when it is created and maps side and
 * attachment to a minimap token type.
 */
#include "game/tokens/SoldierKinds.h"

namespace korvun::game {

void IntSoldier::OnCreated()
{
    // Set before the base call, so that whatever runs in Soldier::OnCreated already sees the right
    // side through party().
    nat_soldier = false;
    int_soldier = true;
    Soldier::OnCreated();
}

MinimapToken::TokenType IntSoldier::GetMinimapTokenType() const
{
    using Type = MinimapToken::TokenType;
    switch (attachment) {
    case AttachmentType::Tank:
        return Type::IntTank;
    case AttachmentType::RuralSpecialist:
        return Type::IntRural;
    case AttachmentType::RemoteSpecialist:
        return Type::IntRemote;
    case AttachmentType::UrbanSpecialist:
        return Type::IntUrban;
    // No attachment, and kinds without a case such as Archaeologist, show as the plain soldier.
    default:
        return Type::IntSoldier;
    }
}

void NatSoldier::OnCreated()
{
    nat_soldier = true;
    int_soldier = false;
    Soldier::OnCreated();
}

MinimapToken::TokenType NatSoldier::GetMinimapTokenType() const
{
    using Type = MinimapToken::TokenType;
    switch (attachment) {
    case AttachmentType::Tank:
        return Type::NatTank;
    case AttachmentType::RuralSpecialist:
        return Type::NatRural;
    case AttachmentType::RemoteSpecialist:
        return Type::NatRemote;
    case AttachmentType::UrbanSpecialist:
        return Type::NatUrban;
    default:
        return Type::NatSoldier;
    }
}

} // namespace korvun::game
