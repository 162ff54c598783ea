#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "game/decisions/PartnerGame.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The peace process: contact with the Insurgents, the five negotiating rounds and the final deal, alone and in a
/// co-operative match, where both regions weigh in on the lower of the two difficulties.
class PeaceDecisions : public DecisionTheme {
public:
    explicit PeaceDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// The single-player talks' decisions with their limits, in declaration order.
    static const MethodTable<PeaceDecisions, VeskoDecisionAttribute>& Table();
    /// The co-operative talks' decisions, which the framework considers after the maps' own.
    static const MethodTable<PeaceDecisions, VeskoDecisionAttribute>& CoopTable();

    std::optional<bool> taliban_contact();
    std::optional<bool> taliban_peace_issue_1();
    std::optional<bool> taliban_peace_issue_2();
    std::optional<bool> taliban_peace_issue_3();
    std::optional<bool> taliban_peace_issue_4();
    std::optional<bool> taliban_peace_issue_5();
    std::optional<bool> taliban_peace_final();

    /// The three stances of a negotiating round: give in, meet halfway, hold firm.
    OptionAction peace_negotiations_protaliban_option(const std::string& title, bool fairness_check);
    OptionAction peace_negotiations_neutral_option(const std::string& title);
    OptionAction peace_negotiations_progov_option(const std::string& title);

    // ---- Co-operative peace process ----

    std::optional<bool> taliban_contact_coop();
    std::optional<bool> taliban_peace_issue_1_coop();
    std::optional<bool> taliban_peace_issue_2_coop();
    std::optional<bool> taliban_peace_issue_3_coop();
    std::optional<bool> taliban_peace_issue_4_coop();
    std::optional<bool> taliban_peace_issue_5_coop();
    std::optional<bool> taliban_peace_final_coop();

    OptionAction multiplayer_peace_negotiations_protaliban_option(const std::string& title, bool fairness_check);
    OptionAction multiplayer_peace_negotiations_neutral_option(const std::string& title);
    OptionAction multiplayer_peace_negotiations_progov_option(const std::string& title);

private:
    struct PeaceIssue;
    /// One negotiating round: its card and its three stances, those of the co-operative talks when `coop`.
    std::optional<bool> PeaceIssue(const PeaceIssue& issue, bool coop);
    /// What the negotiating round of that number (1 to 5) is about.
    static const struct PeaceIssue& PeaceIssueContent(int32_t number);
    /// The support fall of standing up to the Insurgents, heavier on the harder difficulties.
    const NamedFloat& HardLineSupportFall(const char* option);
    const NamedFloat& HardLineSupportFall(const char* option, int32_t difficulty);
    /// The support fall of putting talks off: heavier on the harder difficulties when likely.
    const NamedFloat& DelaySupportFall(float chance, const char* option);
    const NamedFloat& DelaySupportFall(float chance, const char* option, int32_t difficulty);
    /// The peace cards and stances, single-player or co-operative: the co-operative talks share Reputation and
    /// consequences with the partner, weigh both regions and relay what the partner's region must take.
    std::optional<bool> PeaceContact(bool coop);
    std::optional<bool> PeaceFinal(bool coop);
    OptionAction PeaceConcessionOption(const std::string& title, bool fairness_check, bool coop);
    OptionAction PeaceCompromiseOption(const std::string& title, bool coop);
    OptionAction PeaceHardLineOption(const std::string& title, bool coop);
    /// The difficulty the talks are played at: the lower of the partners' in a co-operative match.
    int32_t PeaceDifficulty(bool coop) const;
    /// A Reputation change of the talks; shared half and half in a co-operative match.
    void PeaceReputation(bool coop, float whole);
    void PeaceSupportFall(bool coop, bool outcome, float chance, const NamedFloat& fall);
    /// Sends the message to the partner in a co-operative match; nothing otherwise.
    void PeaceRelay(bool coop, const RelayMessage& message);
    /// The launch is a co-operative match.
    bool InCoopMatch() const;
    /// A Reputation change shared half and half with the partner; `whole` is what the card shows.
    void ShareReputation(float whole);
};

} // namespace korvun::game
