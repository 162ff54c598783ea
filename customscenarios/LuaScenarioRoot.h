#pragma once

#include "eng/core/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// One scripted event of a scenario's script file. Blank conditions mean the event has no such condition;
/// the limits are the event system's limits of the same names.
struct LuaEventInfo {
    std::string name;
    std::string global; ///< Lua condition evaluated once for the region.
    std::string local; ///< Lua condition evaluated per zone.
    std::string outcome; ///< Lua code run when the event fires.
    int32_t maxfire = 1;
    int32_t recent_event_and_dec_counter = 1;
    bool reset_event_counter = true;
    std::string trigger;
    int32_t spacing = 0;
    int32_t repeat_interval = 0;

    void Reflect(eng::Fields& fields)
    {
        fields.Add("name", name);
        fields.Add("global", global);
        fields.Add("local", local);
        fields.Add("outcome", outcome);
        fields.Add("maxfire", maxfire);
        fields.Add("recent_event_and_dec_counter", recent_event_and_dec_counter);
        fields.Add("reset_event_counter", reset_event_counter);
        fields.Add("trigger", trigger);
        fields.Add("spacing", spacing);
        fields.Add("repeat_interval", repeat_interval);
    }
};

/// One choice of a scripted decision.
struct LuaDecisionOption {
    std::string title;
    std::string description;
    std::string outcome; ///< Lua code run when the option is chosen.

    void Reflect(eng::Fields& fields)
    {
        fields.Add("title", title);
        fields.Add("description", description);
        fields.Add("outcome", outcome);
    }
};

/// A scripted decision: an event that asks the player to choose.
struct LuaDecisionInfo : LuaEventInfo {
    std::string title;
    std::string description;
    std::string icon; ///< Icon image path.
    std::vector<LuaDecisionOption> options;
    int32_t deadline = 20;

    void Reflect(eng::Fields& fields)
    {
        LuaEventInfo::Reflect(fields);
        fields.Add("title", title);
        fields.Add("description", description);
        fields.Add("icon", icon);
        fields.Add("options", options);
        fields.Add("deadline", deadline);
    }
};

/// A scenario's script file as the event and decision systems read it.
struct LuaScenarioRoot {
    int32_t version = 0; ///< Format version of the script file.
    std::vector<LuaEventInfo> events;
    std::vector<LuaDecisionInfo> decisions;

    void Reflect(eng::Fields& fields)
    {
        fields.Add("version", version);
        fields.Add("events", events);
        fields.Add("decisions", decisions);
    }
};

} // namespace com::korvunworks::foundation
