/*
 * Turns the decisions of a scenario's script file into registered decisions whose texts,
 * conditions and outcomes are Lua snippets. Loading reads the file, copies the snippets of an
 * entry into a shared block and registers one closure that answers the conditions and presents the
 * decision. Snippets run through EvaluateLua, which builds this system's interpreter on first use
 * and binds global functions such as DecisionTitle and ResultGood to builder methods. Control
 * therefore runs from the closure into Lua and back into the same object, and titles, descriptions
 * and results reach the presentation through those calls, not through return values.
 */
#include "game/events/BaseGameDecisions.h"
#include "game/events/LuaScript.h"
#include "game/events/ScenarioScriptFile.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/LuaScenarioRoot.h"
#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::LuaDecisionInfo;
using com::korvunworks::foundation::LuaDecisionOption;
using com::korvunworks::foundation::LuaScenarioRoot;
using com::korvunworks::foundation::Scenario;
using korvun::engine::Log;

namespace {

// Formats a script argument for use inside a text. A value of a kind not tested here gives an
// empty string, so it still holds its position among the parameters.
std::string AsText(const LuaValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    if (const auto* number = std::get_if<double>(&value)) {
        // A whole number held as a double is written without decimals: 3.0 becomes 3, while 2.5
        // keeps its fraction. The bound keeps the cast well inside int64_t; larger values,
        // infinity and NaN take the line below.
        if (std::isfinite(*number) && *number == std::floor(*number) && std::fabs(*number) < 1e15)
            return std::to_string(static_cast<int64_t>(*number));
        return std::to_string(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return {};
}

/// The script's first argument as the text and the ones after it as the text's parameters.
std::pair<std::string, std::vector<std::string>> TextAndParameters(
    std::span<const LuaValue> arguments, const char* function)
{
    // The empty list is ruled out before index 0 is read. A number in first place is refused as
    // well, because conversion to text applies to the later arguments only.
    const std::string* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments[0]);
    if (text == nullptr) throw std::invalid_argument(std::string(function) + " takes a text first");
    std::vector<std::string> parameters;
    // For the arguments ("A", 2.0, true) the text is A and the parameters are "2" and "true".
    for (size_t i = 1; i < arguments.size(); ++i)
        parameters.push_back(AsText(arguments[i]));
    return { *text, parameters };
}

/// A builder called where it cannot build (a title snippet adding a result) is the script's mistake: it
/// becomes a runtime error of the snippet.
template <typename Body> LuaValue AsScriptError(Body&& body)
{
    try {
        return body();
    } catch (const std::logic_error& e) {
        // std::invalid_argument is itself a logic_error, so a bad argument reported by the body
        // leaves with the same message. Exceptions outside that family, such as
        // std::runtime_error, pass through unchanged.
        throw std::invalid_argument(e.what());
    }
}

} // namespace

std::optional<bool> BaseGameDecisions::EvaluateLua(LuaScript* luaScript, std::string_view evalCode,
    WorldSimulation& global, WorldController& world_controller, ZoneController* local, int32_t seed,
    std::string_view snippetName)
{
    // A caller that brings its own interpreter skips this block, so the functions below are not
    // bound to it here.
    if (luaScript == nullptr) {
        if (!luaEnv) {
            luaEnv = std::make_unique<LuaScript>();
            InitLua(luaEnv.get());
            // Bound once: the functions reach this system, which lives as long as its interpreter.
            const auto text
                = [this](const char* name,
                      void (BaseGameDecisions::*builder)(const std::string&, const std::vector<std::string>&)) {
                      // The name and builder are captured by value because the bound function
                      // outlives this call. The inner closure runs at once and may use references.
                      luaEnv->SetGlobalFunction(name, [this, name, builder](std::span<const LuaValue> arguments) {
                          return AsScriptError([&] {
                              const auto [str, parameters] = TextAndParameters(arguments, name);
                              (this->*builder)(str, parameters);
                              return LuaValue {};
                          });
                      });
                  };
            text("DecisionTitle", &BaseGameDecisions::DecisionTitle);
            text("DecisionDescription", &BaseGameDecisions::DecisionDescription);
            text("OptionTitle", &BaseGameDecisions::OptionTitle);
            text("Flavour", &BaseGameDecisions::Flavour);
            // Bound apart from the four above because it hands its string back to the script,
            // while those act on the decision and return an empty value.
            luaEnv->SetGlobalFunction("Text", [this](std::span<const LuaValue> arguments) {
                const auto [str, parameters] = TextAndParameters(arguments, "Text");
                return LuaValue { Text(str, parameters) };
            });
            const auto result
                = [this](const char* name,
                      void (BaseGameDecisions::*builder)(const std::string&, const std::string&, const Partner*)) {
                      luaEnv->SetGlobalFunction(name, [this, name, builder](std::span<const LuaValue> arguments) {
                          return AsScriptError([&] {
                              // Both arguments must be strings; a number is not converted here,
                              // unlike the parameters of the texts. Arguments after the second are
                              // ignored, and the partner is passed as null because the script has
                              // no argument for it.
                              const std::string* title
                                  = arguments.size() > 0 ? std::get_if<std::string>(&arguments[0]) : nullptr;
                              const std::string* body
                                  = arguments.size() > 1 ? std::get_if<std::string>(&arguments[1]) : nullptr;
                              if (title == nullptr || body == nullptr)
                                  throw std::invalid_argument(std::string(name) + " takes a title and a body");
                              (this->*builder)(*title, *body, nullptr);
                              return LuaValue {};
                          });
                      });
                  };
            result("ResultSpecial", &BaseGameDecisions::ResultSpecial);
            result("ResultGood", &BaseGameDecisions::ResultGood);
            result("ResultNeutral", &BaseGameDecisions::ResultNeutral);
            result("ResultBad", &BaseGameDecisions::ResultBad);
        }
        luaScript = luaEnv.get();
    }
    return CoreEventSystem::EvaluateLua(luaScript, evalCode, global, world_controller, local, seed, snippetName);
}

void BaseGameDecisions::LoadScenarioDecisions(const Scenario& scenario)
{
    // Without a file there is nothing to load and the call ends quietly. The answer of
    // DecisionFromJson is dropped because a false has already been logged there.
    const std::optional<std::string> file = ScenarioScriptFile(scenario, scenario.decisions, "decisions");
    if (file) static_cast<void>(DecisionFromJson(*file));
}

std::optional<bool> BaseGameDecisions::DecisionFromJson(const std::string& fileName)
{
    const Error<LuaScenarioRoot> read = ReadScenarioScriptFile(fileName);
    // On a read failure nothing has been registered yet and m_script_file keeps its former value.
    if (read.HasError()) {
        Log::Error("{0}", read.ErrorText());
        return false;
    }
    // Points into the local result, which ends with this method; AddLuaDecision therefore copies
    // whatever the decision needs later.
    const LuaScenarioRoot* root = &read.GetValue();
    // Must be set before the loop, because AddLuaDecision puts it in front of the snippet names.
    // Just the last part of the path is kept: scripts/decisions.lua gives decisions.lua.
    m_script_file = std::filesystem::path(fileName).filename().string();
    for (const LuaDecisionInfo& entry : root->decisions) {
        VeskoDecisionAttribute meta(entry.maxfire, entry.recent_event_and_dec_counter, entry.reset_event_counter,
            entry.repeat_interval, entry.deadline, false, SnippetOrNone(entry.trigger), "default", false, std::nullopt,
            1.0f);
        if (entry.options.empty() || IsBlankSnippet(entry.title) || IsBlankSnippet(entry.description)) {
            Log::Warning("Decision {0} had no options, skipping", entry.name);
            return false;
        }
        AddLuaDecision(entry.name, entry, meta);
    }
    return true;
}

void BaseGameDecisions::AddLuaDecision(
    const std::string& name, const LuaDecisionInfo& decision, const VeskoDecisionAttribute& meta)
{
    struct Snippets {
        std::string name;
        std::optional<std::string> global;
        std::optional<std::string> local;
        std::string title;
        std::string description;
        std::string icon;
        std::vector<LuaDecisionOption> options;
    };
    // The closure registered below runs after the file's data is gone, so it holds these copies.
    // Sharing them means that copying the closure does not copy the snippets.
    auto snippets = std::make_shared<Snippets>();
    // A decision Tax from decisions.lua is named "decisions.lua: Tax", and its title snippet
    // "decisions.lua: Tax.title". Without a file name the prefix is left out.
    snippets->name = (m_script_file.empty() ? std::string() : m_script_file + ": ") + name;
    snippets->global = SnippetOrNone(decision.global);
    snippets->local = SnippetOrNone(decision.local);
    snippets->title = decision.title;
    snippets->description = decision.description;
    snippets->icon = decision.icon;
    snippets->options = decision.options;

    // The world and zone are read when a snippet runs, not at registration, because the closure
    // captures the object itself. The null script selects this system's own interpreter.
    const auto evaluate = [this](const std::string& code, int32_t seed, const std::string& snippetName) {
        return EvaluateLua(nullptr, code, *world.simulation, world, zone, seed, snippetName);
    };
    // A condition is read only when its snippet exists, so the registration probe sees exactly the snippets
    // present.
    RegisterDecision(
        name,
        [this, snippets, evaluate]() -> std::optional<bool> {
            // Conditions run with the fixed seed 1, so the seed is no reason for their answer to
            // change from one asking to the next.
            if (snippets->global && condition_global) return evaluate(*snippets->global, 1, snippets->name + ".global");
            if (snippets->local && condition_local) return evaluate(*snippets->local, 1, snippets->name + ".local");
            // When neither condition answered and no presentation is wanted, the result is no
            // value, which differs from an answer of false.
            if (!present_decision) return std::nullopt;
            // Each presentation draws its own seed from a new generator on the engine's clock, so a headless
            // replay draws the same ones.
            const int32_t seed = korvun::engine::Rand().RandomInt(0, 100);
            evaluate(snippets->title, seed, snippets->name + ".title");
            evaluate(snippets->description, seed, snippets->name + ".description");
            DecisionIcon(snippets->icon);
            for (size_t i = 0; i < snippets->options.size(); ++i) {
                const LuaDecisionOption& option = snippets->options[i];
                // An option is dropped when all three snippets are blank; one that has just an
                // outcome is still added.
                if (IsBlankSnippet(option.title) && IsBlankSnippet(option.description)
                    && IsBlankSnippet(option.outcome))
                    continue;
                // Counts from one, as Lua tables do, and skipped options keep their number: if the
                // first is blank, the second is still options[2].
                const std::string where = snippets->name + ".options[" + std::to_string(i + 1) + "]";
                // The option is captured by value together with the presentation's seed, so its
                // title and description run with the same seed whenever the closure is called.
                // With outcome false the call just rebuilds those texts; with true the outcome
                // snippet follows them.
                AddOption(option.title, [evaluate, option, seed, where](bool outcome) {
                    evaluate(option.title, seed, where + ".title");
                    evaluate(option.description, seed, where + ".description");
                    if (outcome) evaluate(option.outcome, seed, where + ".outcome");
                });
            }
            return std::nullopt;
        },
        meta);
}

} // namespace korvun::game
