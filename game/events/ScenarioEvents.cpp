/*
 * Turns the records of a scenario's events file into registered events whose conditions and
 * outcome are Lua snippets. The file's path is settled first, then the file is read, the
 * interpreter gets the functions the snippets call, and the records are registered in turn.
 * Registering evaluates no snippet: an event runs one when it is called, and the flags set on the
 * events object at that moment pick which.
 */
#include "game/events/ScenarioEvents.h"

#include "game/events/LuaScript.h"
#include "game/events/ScenarioScriptFile.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/LuaScenarioRoot.h"
#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

namespace korvun {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::LuaEventInfo;
using com::korvunworks::foundation::LuaScenarioRoot;
using com::korvunworks::foundation::Scenario;
using game::LuaScript;
using game::LuaValue;

namespace {

// The reference answered points into `arguments`, so it lasts only as long as they do. A missing
// argument and one of another type are refused alike, as nothing is converted to text.
const std::string& TextArgument(std::span<const LuaValue> arguments, size_t index, const char* function)
{
    const std::string* text = index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
    if (text == nullptr) throw std::invalid_argument(std::string(function) + " takes a text");
    return *text;
}

} // namespace

void BindEventFunctions(BaseGameEvents& events)
{
    LuaScript& lua = events.Lua();
    // The functions keep a reference to `events`, so they may be called only while that object
    // lives.
    lua.SetGlobalFunction("Text", [&events](std::span<const LuaValue> arguments) -> LuaValue {
        return events.Text(TextArgument(arguments, 0, "Text"));
    });
    // Plain localisation: the {zone} symbol keeps the name the last Text call gave it.
    for (const char* name : { "EventTitle", "EventDescription" })
        lua.SetGlobalFunction(name, [name](std::span<const LuaValue> arguments) -> LuaValue {
            // `name` is captured by value: it points at a literal, which outlives the loop that
            // bound it.
            return korvun::engine::Locale::Text(TextArgument(arguments, 0, name));
        });
    // The game view's dialog itself, without the tip rules: (text, title, image, zone ident, allowInteraction).
    lua.SetGlobalFunction("ShowDialog", [&events](std::span<const LuaValue> arguments) -> LuaValue {
        const std::string& text = TextArgument(arguments, 0, "ShowDialog");
        const std::string& title = TextArgument(arguments, 1, "ShowDialog");
        // From here on an argument that is missing or of another type falls back to its default:
        // ShowDialog("a", "b") shows no image, no zone and passes false.
        const std::string* image = arguments.size() > 2 ? std::get_if<std::string>(&arguments[2]) : nullptr;
        const std::string* zone = arguments.size() > 3 ? std::get_if<std::string>(&arguments[3]) : nullptr;
        const bool* allow = arguments.size() > 4 ? std::get_if<bool>(&arguments[4]) : nullptr;
        return events.world.ShowDialog(text, title, image != nullptr ? *image : std::string(),
            zone != nullptr ? events.world.FindZone(*zone) : nullptr, allow != nullptr && *allow);
    });
}

void LoadScenarioEvents(BaseGameEvents& events, const Scenario& scenario)
{
    const std::optional<std::string> file = game::ScenarioScriptFile(scenario, scenario.events, "events");
    // The result can be dropped because EventFromJson has already logged a failure.
    if (file) static_cast<void>(EventFromJson(events, *file));
}

std::optional<bool> EventFromJson(BaseGameEvents& events, const std::string& fileName)
{
    const Error<LuaScenarioRoot> read = game::ReadScenarioScriptFile(fileName);
    if (read.HasError()) {
        korvun::engine::Log::Error("{0}", read.ErrorText());
        return false;
    }
    const LuaScenarioRoot* root = &read.GetValue();
    // A file without events leaves the interpreter as it was.
    if (!root->events.empty()) BindEventFunctions(events);
    // Only the last path component goes into snippet names, so "maps/a/events.json" appears as
    // "events.json".
    const std::string file = std::filesystem::path(fileName).filename().string();
    for (const LuaEventInfo& entry : root->events) {
        const VeskoEventAttribute meta(entry.maxfire, entry.recent_event_and_dec_counter, entry.reset_event_counter,
            game::SnippetOrNone(entry.trigger), entry.spacing, entry.repeat_interval, false,
            CoreEventSystem::Tag::None);
        AddLuaEvent(events, entry.name, game::SnippetOrNone(entry.global), game::SnippetOrNone(entry.local),
            game::SnippetOrNone(entry.outcome), meta, file);
    }
    return true;
}

void AddLuaEvent(BaseGameEvents& events, const std::string& name, std::optional<std::string> globalCode,
    std::optional<std::string> localCode, std::optional<std::string> outcomeCode, const VeskoEventAttribute& meta,
    const std::string& fileName)
{
    const std::string named = fileName.empty() ? name : fileName + ": " + name;
    // Zone and simulation are read through `events` at each call, so a snippet sees the zone of
    // that moment and not the one at registration.
    const auto evaluate = [&events](const std::string& code, const std::string& snippetName) {
        return events.EvaluateLua(nullptr, code, *events.world.simulation, events.world, events.zone, 1, snippetName);
    };
    events.RegisterEvent(
        name,
        [&events, named, evaluate, global = std::move(globalCode), local = std::move(localCode),
            outcome = std::move(outcomeCode)]() -> std::optional<bool> {
            // The first flag that is set and has a snippet decides. A flag whose snippet is absent
            // falls through to no answer. An error in the global condition of "strike" from
            // events.json is named "events.json: strike.global".
            if (global && events.condition_global) return evaluate(*global, named + ".global");
            if (local && events.condition_local) return evaluate(*local, named + ".local");
            if (outcome && events.outcome) {
                // An outcome is run for its effects; whatever it returns is dropped.
                static_cast<void>(evaluate(*outcome, named + ".outcome"));
                return std::nullopt;
            }
            return std::nullopt;
        },
        meta);
}

} // namespace korvun
