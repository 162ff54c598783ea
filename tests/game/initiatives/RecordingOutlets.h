/*
 * Stands in for the systems outside the initiative card by writing down the calls made to it. An
 * overridden outlet appends its arguments to a public list, so a test can run an initiative and
 * then compare the lists, which keep the order of the calls. Nothing is acted on, and the lists
 * grow until the test clears them.
 */
#pragma once

#include "game/initiatives/InitiativeOutlets.h"

#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// Outlets that keep what the initiatives asked of the systems beyond the card, for a test to read.
class RecordingOutlets : public WaitingInitiativeOutlets {
public:
    struct Trainee {
        int32_t count;
        bool national;
        int32_t turns;
        AttachmentType attachment;
        bool operator==(const Trainee&) const = default;
    };
    struct Message {
        std::string name;
        std::vector<float> parameters;
        bool operator==(const Message&) const = default;
    };

    void SpawnTrainee(int32_t count, bool national, int32_t turns, AttachmentType attachment) override
    {
        trainees.push_back({ count, national, turns, attachment });
    }
    void SpawnExpert(int32_t turns, AttachmentType attachment) override
    {
        // An expert call carries no count or party, so it is kept as one trainee that is not
        // national.
        experts.push_back({ 1, false, turns, attachment });
    }
    bool IncreaseAvailable(AttachmentType attachment) override
    {
        stocked.push_back(attachment);
        // The caller is told that the stock was raised, so its success path runs.
        return true;
    }
    void UnlockSubAbility(AbilityType ability, bool passive) override { unlocked.emplace_back(ability, passive); }
    void OffsetCooldownForCoop(AbilityType ability) override { offset.push_back(ability); }
    void SendToOpponent(std::string_view message, const std::vector<float>& parameters) override
    {
        // The text is copied because a string_view may not outlive the call.
        sent.push_back({ std::string(message), parameters });
    }
    void ShowIntelDiscovery(ZoneController& zone) override { shown.push_back(&zone); }

    std::vector<Trainee> trainees;
    std::vector<Trainee> experts;
    std::vector<AttachmentType> stocked;
    std::vector<std::pair<AbilityType, bool>> unlocked;
    std::vector<AbilityType> offset;
    std::vector<Message> sent;
    std::vector<ZoneController*> shown;
};

} // namespace korvun::game::test
