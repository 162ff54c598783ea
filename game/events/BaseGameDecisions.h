#pragma once

#include "game/events/CoreEventSystem.h"
#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"
#include "game/world/CourseChapters.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/CountSet.h"
#include "foundation/core/Log.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {
class Scenario;
struct LuaDecisionInfo;
} // namespace com::korvunworks::foundation

namespace korvun::game {

class Achievement;
class LuaScript;
class Partner;
class Token;
struct EngagedDecision;

/// The decision system: once per turn, in the clock's last quarter, it engages at most one decision whose
/// limits and conditions allow it as a timed card with a marker in a zone, re-checks every open card (validity,
/// option texts, deadline) and carries out the option the player chooses. Content classes supply the
/// decisions, one method each, and build their cards with the builders below while the engine asks them.
class BaseGameDecisions : public CoreEventSystem,
                          public ISimulateQ3,
                          public ISimulationSetup,
                          public korvun::engine::Serializable,
                          public ICourseRecord {
public:
    struct Decision;
    struct EngagedDecision;
    struct OptionBlock;
    struct DecisionResult;
    /// An option's action: false rebuilds its texts and lock, true applies it (and rebuilds the texts too).
    using OptionAction = std::function<void(bool outcome)>;
    /// Where a card's marker stands: a map object it follows.
    using TrackedPosition = std::function<std::optional<eng::Vector2>()>;

    explicit BaseGameDecisions(WorldController& world);
    BaseGameDecisions(const BaseGameDecisions&) = delete;
    BaseGameDecisions& operator=(const BaseGameDecisions&) = delete;
    ~BaseGameDecisions() override;

    void EnableCondition(Condition* condition, ZoneController* zoneContext) final;
    void SimulateQ3(WorldSimulation& global, WorldController& world) override;
    /// In the load phase `SpawningPrimary` the content registers its decisions.
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    /// The chapter "GameDecisions".
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "decisions_under_way": the order the decisions are asked in, the zone a trigger tied each to,
    /// the triggers fired, and each open card's own seed and check, which the chapter above leaves out.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The content registers its own decisions, then the scenario's custom ones.
    virtual void LoadDecisions(const com::korvunworks::foundation::Scenario* scenario) = 0;

    // ---- Registration ----

    /// Registers every method of a content class's table, in its order, each under its method's name.
    template <class T>
    void AutomagicallyRegisterDecisions(T& owner, const MethodTable<T, VeskoDecisionAttribute>& table)
    {
        std::string names;
        for (const auto& entry : table.Entries())
            names += entry.ident + ", ";
        korvun::engine::Log::Verbose("Automagically registering VeskoDecisions: {0}", names);
        for (const auto& entry : table.Entries())
            RegisterDecision(entry.ident, table.Bind(owner, entry.method), entry.meta);
    }

    /// Asks the enable question, probes which conditions the method reads, and lists the decision (pending
    /// when it waits for a trigger). Idents are not checked for duplicates.
    void RegisterDecision(const std::string& ident, EventGenerator decision, const VeskoDecisionAttribute& meta);
    /// Releases the decisions waiting for the trigger, once per game; answers how many.
    int32_t Trigger(const std::string& str, ZoneController* context);
    /// The active decision of that ident; none among pending ones.
    Decision* Find(std::string_view ident) const;

    // ---- Decisions of a custom scenario's script file ----

    /// Reads the launched scenario's decisions file when it names one and its checksum matches; a file that
    /// fails its checksum, lies outside the scenario folder or cannot be read is refused with an error line
    /// naming it and its cause. Content classes call it after registering their own decisions.
    void LoadScenarioDecisions(const com::korvunworks::foundation::Scenario& scenario);
    /// Registers the file's decisions in order; true when every one was, false when the file gave no root
    /// object or a decision was rejected (it and the ones after it are not registered).
    std::optional<bool> DecisionFromJson(const std::string& fileName);
    /// Registers one decision whose conditions, texts and option outcomes are Lua snippets.
    void AddLuaDecision(const std::string& name, const com::korvunworks::foundation::LuaDecisionInfo& decision,
        const VeskoDecisionAttribute& meta);
    /// Makes the system's interpreter on first use, with the decisions' builders as script functions.
    std::optional<bool> EvaluateLua(LuaScript* luaScript, std::string_view evalCode, WorldSimulation& global,
        WorldController& world, ZoneController* local, int32_t seed, std::string_view snippetName = "snippet") override;

    // ---- The engine ----

    /// The cards the pass could engage now, one per decision that passes its limits and conditions.
    std::vector<std::shared_ptr<EngagedDecision>> GetEngagableDecisions();
    /// How a card comes onto the map: engaged now, or restored from a saved game, whose counts already hold it
    /// (a file older than the options' shown counts holds only the decision's).
    enum class Engagement { New, Restored, RestoredWithoutShownCounts };
    /// Counts a new card, presents it, places its marker and lists it as open; `startTurn` -1 is now.
    void Engage(
        const std::shared_ptr<EngagedDecision>& card, int32_t startTurn, Engagement engagement = Engagement::New);
    void LoadOptions(EngagedDecision& card);
    /// One check of an open card: deadline, validity, option texts; answers whether it stays.
    bool ProcessEngaged(EngagedDecision& card);
    /// Checks every open card, last first, removing those that no longer hold.
    void ProcessEngaged();
    bool MeetsGlobalCondition(Decision& decision);
    bool meetsLocalCondition(Decision& decision, ZoneController* candidate);
    bool MeetsValidCheck(EngagedDecision& card, ZoneController* cardZone);
    void ApplyForcePause(EngagedDecision& card, bool doit);
    /// Chooses a random unlocked option of an overdue card; leaves it open when none can be chosen.
    void MonkeyMakesDecisions(EngagedDecision& card);
    /// Carries out the chosen option: its action, the common outcome, the counts and the news line.
    void MakeDecision(EngagedDecision& card, OptionBlock& option);
    /// Engages a decision at once, past every limit and condition; none when it is unknown or invalid at once.
    std::shared_ptr<EngagedDecision> ForceDecision(
        const std::string& ident, ZoneController* inZone, Token* context, TrackedPosition toTrack);
    /// No new cards and no deadline handling for the rest of the game; open cards are checked once.
    void StopPresentingDecisions();
    /// Removes every open card of the decision; no count changes.
    void DestroyDecisions(const std::string& ident);
    bool MutexElapsed(const std::string& ident, float modifier) const;
    void MutexReset(const std::string& ident);
    /// The event system's turns since an event or decision last reset them.
    int32_t turnsSinceLastEngagement() const;
    void SetTurnsSinceLastEngagement(int32_t turns);
    /// The card being built, checked or decided.
    EngagedDecision* decision() const { return contextEngagedDecision; }

    // ---- Authoring: what a decision method calls while the engine asks it ----

    void DecisionTitle(const std::string& str, const std::vector<std::string>& parameters = {});
    void DecisionDescription(const std::string& str, const std::vector<std::string>& parameters = {});
    void DecisionIcon(const std::string& image);
    void AddOption(std::unique_ptr<OptionBlock> option);
    void AddOption(const std::string& ident, OptionAction action);
    void AddOption(const Achievement* achievement, OptionAction action);
    void AddOption(const Achievement* achievement, const std::string& ident, OptionAction action);
    /// A new option of the current card, not yet added.
    std::unique_ptr<OptionBlock> CreateOption(const std::optional<std::string>& ident, OptionAction action);
    int32_t CountOptions() const;
    /// The card's marker stands at, and follows, this map object.
    void SetPosition(TrackedPosition position);
    void OptionTitle(const std::string& str, const std::vector<std::string>& parameters = {});
    void OptionDescription(const std::string& str, const std::vector<std::string>& parameters = {});
    void Flavour(const std::string& str, const std::vector<std::string>& parameters = {});
    void Locked(const std::string& title, const std::string& body);
    void Priority(float priority);
    void ResultGood(const std::string& title, const std::string& body, const Partner* partner = nullptr);
    void ResultBad(const std::string& title, const std::string& body, const Partner* partner = nullptr);
    void ResultNeutral(const std::string& title, const std::string& body, const Partner* partner = nullptr);
    void ResultSpecial(const std::string& title, const std::string& body, const Partner* partner = nullptr);
    /// Sets the text symbol {zone} to the current zone's name ("N/A" without one), then localises.
    std::string Text(const std::string& str, const std::vector<std::string>& parameters = {});
    std::string DecisionOutcomeTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return Text(str, parameters);
    }
    std::string DecisionOutcomeDescription(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return Text(str, parameters);
    }
    int32_t NumFired(std::string_view decision) const;
    int32_t DecisionOption(std::string_view decision) const;
    int32_t DecisionOption(std::string_view decision, const std::string& option) const;
    int32_t LastDecisionMade(std::string_view decision) const;
    /// The saving or loading context while a decision's save hook runs; empty (with a warning) otherwise.
    korvun::engine::Context* GetCurrentSerializationContext();
    /// A decision's save hook: its method asked `condition_serialize` with the context current.
    void SerializeDecision(Decision& decision, korvun::engine::Context& context);

    // ---- State ----

    int32_t numDecisionsMade = 0;
    std::vector<std::unique_ptr<Decision>> decisions; ///< Active, in registration order.
    std::list<std::unique_ptr<Decision>> decisionsPendingTrigger;
    korvun::engine::CountSet<std::string> mutex_last_fired; ///< Group -> game turn last decided.
    std::vector<std::shared_ptr<EngagedDecision>> engaged; ///< Open cards, in engagement order.
    OptionBlock* contextOption = nullptr;
    EngagedDecision* contextEngagedDecision = nullptr;
    Condition present_decision;
    Condition valid_check;
    Condition always_outcome;
    Condition on_valid_check_fail;
    Condition condition_reload_flavour_text;
    Condition condition_serialize;
    bool blockDecisions = false;

    /// An overdue card decided itself: the option's title floats over the bottom bar.
    eng::Event<const EngagedDecision&, const OptionBlock&> autoDecided;
    /// A card was decided and shows its results in the decision window.
    eng::Event<const EngagedDecision&> decided;
    /// A saved card could not be restored: the menu's popup tells the player (title, text).
    eng::Event<const std::string&, const std::string&> restoreFailed;
    /// A card holds the forced pause: the view brings the camera to its marker; false when it lets go.
    eng::Event<const EngagedDecision&, bool> forcedPause;

private:
    Decision* FindAnywhere(const std::string& ident, bool* pending);
    /// The turn the decision's group was last decided (0 for a group never decided).
    int32_t GroupLastDecided(Decision& decision) const;
    void RemoveCardToken(EngagedDecision& card);
    /// The event system's turns since the last reset, which this system shares; its own without one.
    int32_t& TurnsSinceLastEvent();
    const int32_t& TurnsSinceLastEvent() const { return const_cast<BaseGameDecisions*>(this)->TurnsSinceLastEvent(); }
    /// Every open card goes, with its marker and its hold on the pause; no count changes.
    void ClearCards();
    void PublishCards();
    /// Asks the method one question with the card's context current; none when it throws (logged under `where`).
    std::optional<bool> Ask(Decision& decision, Condition* condition, ZoneController* asked, const char* where);

    /// The interpreter of the scenario's decisions, made at the first evaluation.
    std::unique_ptr<LuaScript> luaEnv;
    /// The script file whose decisions are being registered: their snippets are named after it in errors.
    std::string m_script_file;
    korvun::engine::Context* m_serialization_context = nullptr;
    bool m_loaded = false; ///< LoadDecisions ran.
    /// The counter of a world without an event system.
    int32_t m_own_turns_since_last_event = -1;
    /// The zone name texts last set as the symbol {zone}, and the symbols' write count just after.
    std::string m_zoneSymbol;
    std::optional<uint32_t> m_zoneSymbolWrites;
};

/// One registered decision and its counts.
struct BaseGameDecisions::Decision {
    std::string ident;
    EventGenerator decision; ///< Empty for a throw-away record read from a save.
    std::optional<VeskoDecisionAttribute> meta;
    bool hasLocal = false;
    bool hasGlobal = false;
    bool hasValidCheck = false;
    int32_t numfired = 0; ///< Cards engaged in this game.
    int32_t numchosen = 0;
    int32_t numValidCheckFails = 0;
    int32_t last_decision_made = -9999;
    korvun::engine::CountSet<std::string> optionsChosen;
    korvun::engine::CountSet<std::string> optionsShown;
    korvun::engine::CountSet<std::string> lastShown; ///< Option -> game turn last shown.
    korvun::engine::CountSet<std::string> lastChosen; ///< Option -> game turn last chosen.
    int32_t cachedSeed = 123; ///< The seed of the most recent card made for it.
    ZoneController* zone = nullptr; ///< The zone a trigger tied it to.
    /// The turn its group was last decided, read from the groups' set at its count of changes: every pass asks it, and
    /// the set is searched again once the count moved (each write or clearing moves it, a load by the writes it makes).
    struct GroupSeen {
        uint32_t changes = 0;
        int32_t lastDecided = 0;
    };
    std::optional<GroupSeen> groupSeen;

    bool hasTrigger() const { return meta && meta->trigger.has_value(); }
    /// The decision's own record in the chapter "GameDecisions".
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
};

/// One open card on the map.
struct BaseGameDecisions::EngagedDecision {
    EngagedDecision(
        Decision& decision, ZoneController* zone, Token* context, WorldController& world, int32_t persistentSeed);
    ~EngagedDecision();

    Decision* decision;
    ZoneController* zone; ///< None for region-wide cards.
    std::string title;
    std::string description;
    std::string image;
    int32_t engagedtime = 0;
    float multiplayerMultiplier = 1.0f;
    eng::Handle<Token> token; ///< The marker on the map; empty once it is gone.
    std::vector<std::unique_ptr<OptionBlock>> options; ///< In display order after each check.
    std::vector<DecisionResult> results;
    bool retainedPause = false;
    TrackedPosition transformToTrack;
    Token* context = nullptr;
    int32_t persistentSeed = 0; ///< 0 to 999; content seeds its random choices with it.
    bool hasValidCheckFailed = false;
    /// What the marker and the world's queries see of the card.
    std::shared_ptr<::korvun::game::EngagedDecision> view;

    /// Turns left before the deadline (negative when overdue).
    int32_t timeleft() const;
};

/// One option of a card.
struct BaseGameDecisions::OptionBlock {
    OptionAction option;
    std::optional<std::string> ident; ///< Counts are kept under it.
    EngagedDecision* decision = nullptr;
    int32_t order = 0; ///< The card's option count when this one was made.
    std::string title;
    std::string description;
    float priority = 5.0f; ///< Higher first.
    std::vector<std::string> flavours;
    std::optional<std::string> lockedTitle;
    std::optional<std::string> lockedMessage;
    const Achievement* achievement = nullptr;

    bool isLocked() const { return lockedMessage.has_value(); }
    /// Clears the lock and the flavours, then runs the action.
    void ReloadFlavours(bool outcome);
    int32_t numChosen() const;
    int32_t numShown() const;
    int32_t lastChosen() const;
    int32_t lastShown() const;
};

/// One outcome line of a chosen option.
struct BaseGameDecisions::DecisionResult {
    DecisionResult(
        std::string title_, std::string body_, std::string ident_, std::optional<std::string> bottomRightImage)
        : ident(std::move(ident_))
        , title(std::move(title_))
        , body(std::move(body_))
        , cornerImage(std::move(bottomRightImage))
    {
    }
    std::string ident; ///< "good", "bad", "neutral", "special" or "error".
    std::string title;
    std::string body;
    std::optional<std::string> cornerImage; ///< A governor's portrait.
};

} // namespace korvun::game
