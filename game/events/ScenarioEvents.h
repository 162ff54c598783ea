#pragma once

#include "game/events/BaseGameEvents.h"

#include <optional>
#include <string>

namespace com::korvunworks::foundation {
class Scenario;
struct LuaEventInfo;
} // namespace com::korvunworks::foundation

namespace korvun {

/// Gives the events' interpreter the functions only event snippets have: Text, EventTitle, EventDescription and
/// ShowDialog.
void BindEventFunctions(BaseGameEvents& events);
/// Reads the launched scenario's events file when it names one and its checksum matches; a file refused
/// (checksum, a name leading out of the folder, unreadable) gets an error line naming it and its cause.
/// Content classes call it after registering their own events.
void LoadScenarioEvents(BaseGameEvents& events, const com::korvunworks::foundation::Scenario& scenario);
/// Registers the file's events in order; true when the file gave a root object.
std::optional<bool> EventFromJson(BaseGameEvents& events, const std::string& fileName);
/// Registers one event whose conditions and outcome are Lua snippets run in the events' interpreter (seed 1);
/// a condition is read only when its snippet exists. Errors of its snippets name `fileName` when given.
void AddLuaEvent(BaseGameEvents& events, const std::string& name, std::optional<std::string> globalCode,
    std::optional<std::string> localCode, std::optional<std::string> outcomeCode, const VeskoEventAttribute& meta,
    const std::string& fileName = {});

} // namespace korvun
