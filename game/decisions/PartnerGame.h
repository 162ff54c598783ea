#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korvun::game {

/// One typed parameter of a message to the other player's game: a whole number or a floating-point value.
using RelayParameter = std::variant<int32_t, float>;

/// A named method message: the receiving game calls its member of the receiver's name with the parameters.
struct RelayMessage {
    std::string receiver;
    std::vector<RelayParameter> parameters;
};

/// The other player's game in a co-operative match, as the decisions see it: where the outcomes that also
/// weigh on the partner's region are sent. The match's transport stands behind it; nothing is acknowledged.
class PartnerGame {
public:
    virtual ~PartnerGame() = default;

    /// Sends the message at once and reliably; it is dropped while no partner is connected.
    virtual void SendImmediateMethod(const RelayMessage& message) = 0;
    /// Shares a Reputation change with the partner, who books the amount on its own pending Reputation.
    virtual void ChargeOpponentForAuthChange(float amount) = 0;
};

} // namespace korvun::game
