/*
 * Gives decision tests a ready world in which turns are played by hand. The constructor places the
 * headquarters, lets the test adjust the decisions, sets them up and starts collecting news lines;
 * Turn then runs one pass. The lookups throw with a message when their target is missing, so a
 * test can use the returned reference without checking it.
 */
#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/tokens/DecisionToken.h"
#include "game/world/Simulator.h"

#include "tests/game/events/TestDecisions.h"
#include "tests/game/tokens/TokenWorld.h"

#include "eng/core/Event.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// The fixture world with its tokens, the headquarters in Echo and the test decisions registered; the
/// decision pass runs only when a test plays a turn.
class DecisionRig {
public:
    using Card = BaseGameDecisions::EngagedDecision;

    explicit DecisionRig(const std::function<void(TestDecisions&)>& configure = {})
    {
        WorldController& world = *tokens.fixture.world;
        world.PlaceNexus(tokens.fixture.Zone("Echo"));
        decisions = std::make_unique<TestDecisions>(world);
        // Runs between construction and Setup, so a test's changes are already there when Setup
        // starts.
        if (configure) configure(*decisions);
        decisions->Setup(tokens.fixture.Region(), world, LoadPhase::SpawningPrimary);
        m_news = world.events.news.Connect(
            [this](const std::string& line, int32_t priority) { news.emplace_back(line, priority); });
    }

    /// The decision pass of quarter 3 at that game turn.
    void Turn(int32_t turn)
    {
        // The turn is set first because the pass runs under it. It is not stored in the rig.
        Simulator::SetGameturn(turn);
        decisions->SimulateQ3(tokens.fixture.Region(), *tokens.fixture.world);
    }
    Card& OnlyCard() const
    {
        if (decisions->engaged.size() != 1)
            throw std::runtime_error(std::to_string(decisions->engaged.size()) + " open cards, not one");
        return *decisions->engaged.front();
    }
    BaseGameDecisions::Decision& Decision(const std::string& ident) const
    {
        if (BaseGameDecisions::Decision* found = decisions->Find(ident)) return *found;
        throw std::runtime_error("no active decision " + ident);
    }
    BaseGameDecisions::OptionBlock& Option(Card& card, const std::string& ident) const
    {
        for (const std::unique_ptr<BaseGameDecisions::OptionBlock>& option : card.options)
            if (option->ident == ident) return *option;
        throw std::runtime_error("no option " + ident);
    }
    ZoneController& Zone(const std::string& ident) const { return tokens.fixture.Zone(ident); }
    WorldController& World() const { return *tokens.fixture.world; }

    // Declared before decisions, which were built on its world, so it is destroyed after them.
    TokenWorldRig tokens;
    std::unique_ptr<TestDecisions> decisions;
    std::vector<std::pair<std::string, int32_t>> news;

private:
    // Declared last and so destroyed first, while the news list its handler writes to still
    // exists.
    eng::Connection m_news;
};

} // namespace korvun::game::test
