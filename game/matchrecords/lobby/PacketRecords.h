#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// One zone of a player's region as the other player's map shows it; the fields keep their wire order.
struct MultiplayerZoneMetadata {
    int32_t zoneIndex = 0;
    bool zone_rebel_control = false;
    bool zone_gov_control = false;
    float stability = 0.0f;
    float modified_gov_perception = 0.0f;
    std::string active_priority;
    float priority_modifer = 0.0f;
    int32_t rebel_rebel = 0;
    int32_t total_rebels_inc_hidden = 0;
    bool full_intel = false;
    bool isSelectedByOpponent = false;
    bool canAirstrike = false;
    bool canDrone = false;
    bool canFort = false;
    bool canRebelBase = false;
    bool hasFort = false;
    float rebel_reach = 0.0f;
    float fight_progress = 0.0f;
    bool fight_active = false;
    float security_level = 0.0f;
    float rebel_strength = 0.0f;
    float total_soldier_strength = 0.0f;
    bool hasHQ = false;
    float hostilePerception = 0.0f;
    int32_t insurgentTakeoverCount = 0;
    bool hasCave = false;
    bool hasCamp = false;
    bool hasMinefield = false;
    bool hasStronghold = false;
    bool hasOpium = false;
    bool range_spawn = false;
    bool hasTunnel = false;

    bool operator==(const MultiplayerZoneMetadata&) const = default;
};

/// A soldier shown on the other player's minimap.
struct MinimapSoldierToken {
    int32_t zoneIndex = 0;
    int32_t attachment = 0; ///< The attachment kind's number.
    bool isCoalition = false;
    bool isTravelling = false;

    bool operator==(const MinimapSoldierToken&) const = default;
};

/// A token on the other player's map.
struct MultiplayerTokenMetadata {
    int32_t zoneIndex = 0;
    float health = 0.0f;
    int32_t type = 0;
    int32_t cornerStatus = 0;
    bool showStatus = false;

    bool operator==(const MultiplayerTokenMetadata&) const = default;
};

/// One cause of authority loss.
struct AuthorityLossMetadata {
    int32_t turn = 0;
    std::string title;
    float recentLoss = 0.0f;
    float total = 0.0f;

    bool operator==(const AuthorityLossMetadata&) const = default;
};

/// The message receipts of a match.
enum class ReceiptName : int32_t { MinimapInitialise = 0, InitialisedZones = 1, InitialDataFromHost = 2 };

} // namespace korvun::game
