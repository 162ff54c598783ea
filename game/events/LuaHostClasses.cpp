/*
 * Lets Lua scripts read and write members of the game's world, region, zone, zone state and
 * headquarter objects by name. The first access to a kind builds its member table from that
 * object's reflection, storing byte offsets, and then adds hand-written accessors. Later accesses
 * reuse the table for every object of that kind, so the offsets and reflection order learned from
 * one object must hold for the others. Index and NewIndex look the key up and go through an
 * accessor, an offset or, for enumerations, a fresh reflection of the object. Bad keys and values
 * are reported as Lua errors.
 */
#include "game/events/LuaHostClasses.h"
#include "game/events/LuaScript.h"

#include "game/tokens/Headquarter.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Fields.h"

#include <lua.hpp>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::lua_host {

// The names go into the error messages scripts see. The return after the switch covers a value
// that matches no enumerator.
const char* KindName(HostKind kind)
{
    switch (kind) {
    case HostKind::World:
        return "WorldController";
    case HostKind::Region:
        return "WorldSimulation";
    case HostKind::Zone:
        return "ZoneController";
    case HostKind::ZoneState:
        return "ZoneSimulate";
    case HostKind::Headquarter:
        return "Headquarter";
    }
    return "host object";
}

namespace {

using eng::FieldType;

/// A member the reflection does not list: a derived value or one the world keeps outside its save record.
struct Computed {
    // Must leave exactly one value on the Lua stack, because Index reports one result whichever
    // accessor ran.
    std::function<void(lua_State*, void*)> get;
    std::function<void(lua_State*, void*, int)> set; ///< None for a read-only value.
};

/// One script-visible member of a class.
struct Member {
    // For a record of one value this is the inner value's type, not Record.
    FieldType type = FieldType::Bool;
    std::ptrdiff_t offset = 0; ///< Where a reflected value lives inside the object.
    size_t entry = 0; ///< Its place in the class's reflection, for the kinds read through the reflection.
    // Limits declared by the reflection. Only WritePlain tests them, so a computed member's setter
    // has to do its own range checks.
    std::optional<double> min, max;
    // When set, this decides the access and the other fields are ignored. It points into
    // ClassTable::computed, whose map nodes keep their address while other entries are added.
    const Computed* computed = nullptr;
};

// What is known of one kind. The members map points into the computed map, so copying a table
// would leave the copy's pointers aimed at the original.
struct ClassTable {
    bool built = false;
    // The transparent comparison lets Index search with a string_view without building a string
    // for each access.
    std::map<std::string, Member, std::less<>> members;
    std::map<std::string, Computed, std::less<>> computed;
};

/// Calls `visit` with the object as the class its kind names.
template <class Visit> auto AsHostClass(HostKind kind, void* object, Visit visit)
{
    // Nothing here checks the cast: the pointer must have become a void pointer from exactly the
    // class that the kind names, not from a base or a subclass.
    switch (kind) {
    case HostKind::World:
        return visit(*static_cast<WorldController*>(object));
    case HostKind::Region:
        return visit(*static_cast<WorldSimulation*>(object));
    case HostKind::Zone:
        return visit(*static_cast<ZoneController*>(object));
    case HostKind::ZoneState:
        return visit(*static_cast<ZoneSimulate*>(object));
    // Leaves the switch so that the final return serves this kind and every path returns a value.
    case HostKind::Headquarter:
        break;
    }
    return visit(*static_cast<Headquarter*>(object));
}

eng::Fields ReflectionOf(HostKind kind, void* object)
{
    // The entries refer to values inside this particular object, so the result is of use only
    // while the object lives and cannot stand in for another one.
    return AsHostClass(kind, object, [](auto& host) {
        eng::Fields fields;
        host.Reflect(fields);
        return fields;
    });
}

// Gives the size of the class named by the kind, even if the object is really a larger subclass.
// Build uses it as the upper bound for offsets.
size_t SizeOf(HostKind kind, void* object)
{
    return AsHostClass(kind, object, [](auto& host) { return sizeof(host); });
}

// The types that are reached by offset. PushPlain, WritePlain and PlainTarget each handle this
// same list, so a type added here needs a case in all three.
bool IsPlainValue(FieldType type)
{
    switch (type) {
    case FieldType::Bool:
    case FieldType::UInt8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::UInt64:
    case FieldType::UInt32:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::String:
        return true;
    default:
        return false;
    }
}

std::ptrdiff_t OffsetIn(const void* object, const void* target)
{
    return static_cast<const char*>(target) - static_cast<const char*>(object);
}

// ---- Computed members ----

template <class T> T& As(void* object)
{
    return *static_cast<T*>(object);
}

// Wraps a reader that takes the real class into the void pointer form of Computed. The empty
// setter is what makes NewIndex refuse a write.
template <class T, class F> Computed ReadOnly(F read)
{
    return { [read](lua_State* state, void* object) { read(state, As<T>(object)); }, {} };
}

// Follows Lua's own conversion: 3, 3.0 and the string "3" pass, while 3.5 raises an error.
// luaL_error does not return, so a caller only ever receives a valid value.
lua_Integer CheckWhole(lua_State* state, int index, const char* name)
{
    int isWhole = 0;
    const lua_Integer value = lua_tointegerx(state, index, &isWhole);
    if (!isWhole) luaL_error(state, "'%s' takes a whole number", name);
    return value;
}

// Tests the range before narrowing, so 3000000000 raises an error instead of wrapping to a
// negative number.
int32_t CheckInt32(lua_State* state, int index, const char* name)
{
    const lua_Integer value = CheckWhole(state, index, name);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        luaL_error(state, "'%s' takes a 32-bit whole number", name);
    return static_cast<int32_t>(value);
}

/// A script number that stays finite once narrowed to a float (1e300 is finite only as a double).
bool FitsFloat(lua_Number value)
{
    return std::isfinite(value) && std::fabs(value) <= static_cast<lua_Number>(std::numeric_limits<float>::max());
}

// The range test has to come before the cast, since a double beyond the float range has no defined
// float value.
float CheckFloat(lua_State* state, int index, const char* name)
{
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(state, index, &isNumber);
    if (!isNumber || !FitsFloat(value)) luaL_error(state, "'%s' takes a finite number", name);
    return static_cast<float>(value);
}

// Nil comes back as a null pointer without an error, so each caller decides whether nil is
// acceptable: the two methods below refuse it, while the convoy zone setter stores it. An object
// of another kind raises an error.
void* CheckHost(lua_State* state, int index, HostKind kind, const char* name)
{
    if (lua_isnil(state, index)) return nullptr;
    void* object = HostObjectAt(state, index, kind);
    if (object == nullptr) luaL_error(state, "'%s' takes a %s or nil", name, KindName(kind));
    return object;
}

// Called as world:FindZone(ident), which puts the world at stack index 1 and the ident at 2.
int FindZoneMethod(lua_State* state)
{
    auto* world = static_cast<WorldController*>(CheckHost(state, 1, HostKind::World, "FindZone"));
    size_t length = 0;
    // Testing the type first keeps out numbers, which lua_tolstring would otherwise convert to
    // text.
    const char* ident = lua_type(state, 2) == LUA_TSTRING ? lua_tolstring(state, 2, &length) : nullptr;
    if (world == nullptr || ident == nullptr) return luaL_error(state, "FindZone takes a zone ident");
    // Passing the length keeps an ident with embedded zero bytes whole.
    PushHostObject(state, HostKind::Zone, world->FindZone(std::string(ident, length)));
    return 1;
}

// Called as zone:StepsTo(other). Both arguments must be zones; nil passes CheckHost but is refused
// right after it.
int StepsToMethod(lua_State* state)
{
    auto* zone = static_cast<ZoneController*>(CheckHost(state, 1, HostKind::Zone, "StepsTo"));
    auto* other = static_cast<ZoneController*>(CheckHost(state, 2, HostKind::Zone, "StepsTo"));
    if (zone == nullptr || other == nullptr) return luaL_error(state, "StepsTo takes a zone");
    lua_pushinteger(state, zone->StepsTo(*other));
    return 1;
}

// Fills in members the world's reflection cannot supply in this form: links to other host objects,
// the zone list and a method.
void AddWorldMembers(std::map<std::string, Computed, std::less<>>& computed)
{
    using W = WorldController;
    computed["simulation"]
        = ReadOnly<W>([](lua_State* s, W& w) { PushHostObject(s, HostKind::Region, w.simulation.get()); });
    // The cast yields null when the nexus is not a Headquarter, so a script is never handed some
    // other class under that kind.
    computed["nexus"] = ReadOnly<W>(
        [](lua_State* s, W& w) { PushHostObject(s, HostKind::Headquarter, dynamic_cast<Headquarter*>(w.nexus)); });
    computed["nexusZone"] = ReadOnly<W>([](lua_State* s, W& w) { PushHostObject(s, HostKind::Zone, w.nexusZone); });
    computed["zones"] = ReadOnly<W>([](lua_State* s, W& w) {
        // Each read builds the whole table anew: charged as what its objects cost, before they are made.
        ChargeHostWork(s, kHostObjectCost * static_cast<int64_t>(w.zones.size() + 1));
        // Charging for the zones plus one also counts the table itself: 40 zones cost 41 objects.
        lua_createtable(s, static_cast<int>(w.zones.size()), 0);
        for (size_t i = 0; i < w.zones.size(); ++i) {
            PushHostObject(s, HostKind::Zone, w.zones[i]);
            // Lua lists start at 1, so zone 0 goes to slot 1. The call pops the pushed zone,
            // leaving the table on top for the next round and as the final result.
            lua_rawseti(s, -2, static_cast<lua_Integer>(i + 1));
        }
    });
    // Reading the member yields a function, so world:FindZone(x) is an ordinary read followed by a
    // call that passes the world as first argument.
    computed["FindZone"] = ReadOnly<W>([](lua_State* s, W&) { lua_pushcfunction(s, FindZoneMethod); });
}

// Most of these are results of calls on the simulation, evaluated again on each read, and so are
// read-only. Those with a setter are spelled out at the end.
void AddRegionMembers(std::map<std::string, Computed, std::less<>>& computed)
{
    using R = WorldSimulation;
    const auto number = [](auto read) {
        return ReadOnly<R>([read](lua_State* s, R& r) { lua_pushnumber(s, static_cast<lua_Number>(read(r))); });
    };
    // The cast to a Lua integer lets one helper serve results of differing integer types.
    const auto whole = [](auto read) {
        return ReadOnly<R>([read](lua_State* s, R& r) { lua_pushinteger(s, static_cast<lua_Integer>(read(r))); });
    };
    const auto boolean
        = [](auto read) { return ReadOnly<R>([read](lua_State* s, R& r) { lua_pushboolean(s, read(r)); }); };
    computed["authority"] = number([](R& r) { return r.authority(); });
    computed["scale_of_loss"] = number([](R& r) { return r.scale_of_loss(); });
    computed["total_visual_pro_gov"] = number([](R& r) { return r.total_visual_pro_gov(); });
    computed["modified_pr_mod"] = number([](R& r) { return r.modified_pr_mod(); });
    computed["total_inflation"] = number([](R& r) { return r.total_inflation(); });
    computed["rebel_max_strength_total_float"] = number([](R& r) { return r.rebel_max_strength_total_float(); });
    computed["narrative_lack_of_activity_chance"] = number([](R& r) { return r.narrative_lack_of_activity_chance(); });
    computed["total_rebels"] = whole([](R& r) { return r.total_rebels(); });
    computed["total_population"] = whole([](R& r) { return r.total_population(); });
    computed["opium_num_fields_undiscovered"] = whole([](R& r) { return r.opium_num_fields_undiscovered(); });
    computed["gameturn"] = whole([](R&) { return R::gameturn(); });
    computed["lock_to_speed"] = whole([](R& r) { return static_cast<int32_t>(r.lock_to_speed()); });
    computed["peace_or_control_victory"] = boolean([](R& r) { return r.peace_or_control_victory(); });
    computed["isArcade"] = boolean([](R& r) { return r.isArcade(); });
    // Writes go through SetStability instead of a field, so whatever that method does also applies
    // to a script's change.
    computed["stability"] = { [](lua_State* s, void* o) { lua_pushnumber(s, As<R>(o).stability()); },
        [](lua_State* s, void* o, int i) { As<R>(o).SetStability(CheckFloat(s, i, "stability")); } };
    // The events' own name for the turn the troop surge ends, beside the field's.
    computed["surge_withdraw_turn"] = { [](lua_State* s, void* o) { lua_pushinteger(s, As<R>(o).troop_surge_turn); },
        [](lua_State* s, void* o, int i) { As<R>(o).troop_surge_turn = CheckInt32(s, i, "surge_withdraw_turn"); } };
    // This is the stored field, which scripts may set; lock_to_speed without the underscore is the
    // result of a call and read-only.
    computed["_lock_to_speed"]
        = { [](lua_State* s, void* o) { lua_pushinteger(s, static_cast<int32_t>(As<R>(o)._lock_to_speed)); },
              [](lua_State* s, void* o, int i) {
                  const int32_t speed = CheckInt32(s, i, "_lock_to_speed");
                  // Accepts 0 up to the number of Uber and tests before the cast, so no number
                  // outside that range is stored as a speed.
                  if (speed < 0 || speed > static_cast<int32_t>(Simulator::GameSpeed::Uber))
                      luaL_error(s, "'_lock_to_speed' takes a game speed");
                  As<R>(o)._lock_to_speed = static_cast<Simulator::GameSpeed>(speed);
              } };
    computed["super_priority"]
        = { [](lua_State* s, void* o) { lua_pushinteger(s, static_cast<int32_t>(As<R>(o).super_priority)); },
              [](lua_State* s, void* o, int i) {
                  using Priority = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;
                  As<R>(o).super_priority = static_cast<Priority>(CheckInt32(s, i, "super_priority"));
              } };
    computed["convoy_last_deployment_zone"]
        = { [](lua_State* s, void* o) { PushHostObject(s, HostKind::Zone, As<R>(o).convoy_last_deployment_zone); },
              [](lua_State* s, void* o, int i) {
                  // Assigning nil clears the zone, because CheckHost turns nil into a null
                  // pointer.
                  As<R>(o).convoy_last_deployment_zone
                      = static_cast<ZoneController*>(CheckHost(s, i, HostKind::Zone, "convoy_last_deployment_zone"));
              } };
}

// A zone offers nothing here that a script can assign. Its simulation is a ZoneState object, while
// the member of the same name on the world is a Region.
void AddZoneMembers(std::map<std::string, Computed, std::less<>>& computed)
{
    using Z = ZoneController;
    computed["ident"] = ReadOnly<Z>([](lua_State* s, Z& z) {
        // The local copy keeps the text alive while Lua copies it, and makes the pointer and the
        // length come from the same string.
        const std::string ident = z.ident();
        lua_pushlstring(s, ident.data(), ident.size());
    });
    computed["index"] = ReadOnly<Z>([](lua_State* s, Z& z) { lua_pushinteger(s, z.index); });
    computed["simulation"]
        = ReadOnly<Z>([](lua_State* s, Z& z) { PushHostObject(s, HostKind::ZoneState, z.simulation.get()); });
    computed["world"] = ReadOnly<Z>([](lua_State* s, Z& z) { PushHostObject(s, HostKind::World, z.world); });
    computed["StepsTo"] = ReadOnly<Z>([](lua_State* s, Z&) { lua_pushcfunction(s, StepsToMethod); });
}

// The totals are computed on each read and read-only; the four counts at the end can also be
// assigned.
void AddZoneStateMembers(std::map<std::string, Computed, std::less<>>& computed)
{
    using L = ZoneSimulate;
    const auto whole = [](auto read) {
        return ReadOnly<L>([read](lua_State* s, L& l) { lua_pushinteger(s, static_cast<lua_Integer>(read(l))); });
    };
    computed["total_rebels"] = whole([](L& l) { return l.total_rebels(); });
    computed["total_rebels_inc_hidden"] = whole([](L& l) { return l.total_rebels_inc_hidden(); });
    computed["num_soldiers"] = whole([](L& l) { return l.num_soldiers(); });
    computed["num_support"] = whole([](L& l) { return l.num_support(); });
    // The insurgent and army counts are the dot system's: a script reads them back and sets them through it.
    const auto counted = [](DotCount L::*member, const char* name) {
        // The pointer to member lets one helper serve all four counts. The name is captured as a
        // bare pointer, so it must be a string literal or something that lives as long.
        return Computed { [member](lua_State* s, void* o) { lua_pushinteger(s, (As<L>(o).*member).get()); },
            [member, name](lua_State* s, void* o, int i) {
                const int32_t value = CheckInt32(s, i, name);
                if (value < 0) luaL_error(s, "'%s' cannot be negative", name);
                // Assigns to the DotCount itself, so the change passes through that type's
                // assignment and not around it.
                As<L>(o).*member = value;
            } };
    };
    computed["rebel_rebel"] = counted(&L::rebel_rebel, "rebel_rebel");
    computed["rebel_rebel_traveling"] = counted(&L::rebel_rebel_traveling, "rebel_rebel_traveling");
    computed["rebel_rebel_hiding"] = counted(&L::rebel_rebel_hiding, "rebel_rebel_hiding");
    computed["army_units"] = counted(&L::army_units, "army_units");
}

// ---- Reflected members ----

void PushPlain(lua_State* state, FieldType type, const void* place)
{
    // The type must be the one the place was learned with, since each case reinterprets the bytes
    // there without a check.
    switch (type) {
    case FieldType::Bool:
        lua_pushboolean(state, *static_cast<const bool*>(place));
        return;
    case FieldType::UInt8:
        lua_pushinteger(state, *static_cast<const uint8_t*>(place));
        return;
    case FieldType::Int16:
        lua_pushinteger(state, *static_cast<const int16_t*>(place));
        return;
    case FieldType::Int32:
        lua_pushinteger(state, *static_cast<const int32_t*>(place));
        return;
    case FieldType::Int64:
        lua_pushinteger(state, *static_cast<const int64_t*>(place));
        return;
    case FieldType::UInt64:
        // Lua integers are signed, so a value above the signed 64-bit maximum reads as negative:
        // the largest uint64_t reads as -1.
        lua_pushinteger(state, static_cast<lua_Integer>(*static_cast<const uint64_t*>(place)));
        return;
    case FieldType::UInt32:
        lua_pushinteger(state, *static_cast<const uint32_t*>(place));
        return;
    case FieldType::Float:
        lua_pushnumber(state, *static_cast<const float*>(place));
        return;
    case FieldType::Double:
        lua_pushnumber(state, *static_cast<const double*>(place));
        return;
    case FieldType::String: {
        const std::string& text = *static_cast<const std::string*>(place);
        // The explicit length preserves text containing zero bytes.
        lua_pushlstring(state, text.data(), text.size());
        return;
    }
    default:
        lua_pushnil(state);
    }
}

template <class T> void WriteWhole(lua_State* state, int index, const char* name, void* place)
{
    // Compares as long double so that signed and unsigned limits follow the same rule. Compared
    // directly with a uint64_t limit, -1 would turn into a huge positive number. For uint8_t, 255
    // is stored while 300 and -1 raise an error.
    const lua_Integer value = CheckWhole(state, index, name);
    if (static_cast<long double>(value) < static_cast<long double>(std::numeric_limits<T>::min())
        || static_cast<long double>(value) > static_cast<long double>(std::numeric_limits<T>::max()))
        luaL_error(state, "'%s' cannot hold %I", name, value);
    *static_cast<T*>(place) = static_cast<T>(value);
}

// Checks the script's value fully before storing, so a refused write leaves the member as it was.
void WritePlain(lua_State* state, const Member& member, const char* name, int index, void* place)
{
    if (member.type == FieldType::Bool) {
        // No truthiness here: 0, 1 and nil are refused, only true and false pass.
        if (!lua_isboolean(state, index)) luaL_error(state, "'%s' takes a boolean", name);
        *static_cast<bool*>(place) = lua_toboolean(state, index) != 0;
        return;
    }
    if (member.type == FieldType::String) {
        // A number is refused as well, although Lua could convert it to text.
        if (lua_type(state, index) != LUA_TSTRING) luaL_error(state, "'%s' takes a text", name);
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        *static_cast<std::string*>(place) = std::string(text, length);
        return;
    }
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(state, index, &isNumber);
    // Numeric strings pass. NaN has to be stopped here because it compares false with both limits
    // below and would slip through them.
    if (!isNumber || !std::isfinite(number)) luaL_error(state, "'%s' takes a finite number", name);
    // The declared limits come first and a missing one leaves that side open. The type's own range
    // is tested afterwards, so both must allow the value.
    if ((member.min && number < *member.min) || (member.max && number > *member.max))
        luaL_error(state, "'%s' cannot be %f", name, number);
    switch (member.type) {
    case FieldType::UInt8:
        return WriteWhole<uint8_t>(state, index, name, place);
    case FieldType::Int16:
        return WriteWhole<int16_t>(state, index, name, place);
    case FieldType::Int32:
        return WriteWhole<int32_t>(state, index, name, place);
    case FieldType::Int64:
        return WriteWhole<int64_t>(state, index, name, place);
    case FieldType::UInt64:
        return WriteWhole<uint64_t>(state, index, name, place);
    case FieldType::UInt32:
        return WriteWhole<uint32_t>(state, index, name, place);
    case FieldType::Float:
        *static_cast<float*>(place) = CheckFloat(state, index, name);
        return;
    // Needs no further check, as a finite Lua number already is a double.
    case FieldType::Double:
        *static_cast<double*>(place) = number;
        return;
    // Not reached from NewIndex, which passes plain types only; booleans and strings have returned
    // above.
    default:
        return;
    }
}

/// Where a plain value of the reflection lives.
const void* PlainTarget(eng::FieldEntry& entry)
{
    // The type requested from the entry must match its reported type, hence one case for each. A
    // type that is not plain gives null.
    switch (entry.Type()) {
    case FieldType::Bool:
        return entry.TryValue<bool>();
    case FieldType::UInt8:
        return entry.TryValue<uint8_t>();
    case FieldType::Int16:
        return entry.TryValue<int16_t>();
    case FieldType::Int32:
        return entry.TryValue<int32_t>();
    case FieldType::Int64:
        return entry.TryValue<int64_t>();
    case FieldType::UInt64:
        return entry.TryValue<uint64_t>();
    case FieldType::UInt32:
        return entry.TryValue<uint32_t>();
    case FieldType::Float:
        return entry.TryValue<float>();
    case FieldType::Double:
        return entry.TryValue<double>();
    case FieldType::String:
        return entry.TryValue<std::string>();
    default:
        return nullptr;
    }
}

/// Learns a class's members from one object: every reflected field at its place in the object (a nested
/// record of one value, such as a population count, reads as that value), then the computed members, which
/// win over a reflected field of the same name.
void Build(ClassTable& table, HostKind kind, void* object)
{
    // The entries point into the given object, which is what allows offsets to be worked out from
    // it.
    eng::Fields fields = ReflectionOf(kind, object);
    const auto size = static_cast<std::ptrdiff_t>(SizeOf(kind, object));
    for (size_t i = 0; i < fields.Size(); ++i) {
        eng::FieldEntry& entry = fields[i];
        Member member;
        // The position is looked up again in later reflections, so Reflect must list its fields in
        // the same order for every object of the kind.
        member.entry = i;
        member.type = entry.Type();
        member.min = entry.MinValue();
        member.max = entry.MaxValue();
        const void* target = nullptr;
        if (IsPlainValue(entry.Type())) {
            target = PlainTarget(entry);
        } else if (entry.Type() == FieldType::Record) {
            eng::Fields nested = entry.Nested();
            // The member keeps the outer field's name but takes the type, limits and place of the
            // single inner value, so scripts see a plain number or text instead of a record.
            if (nested.Size() == 1 && IsPlainValue(nested[0].Type())) {
                member.type = nested[0].Type();
                member.min = nested[0].MinValue();
                member.max = nested[0].MaxValue();
                target = PlainTarget(nested[0]);
            }
        }
        if (target != nullptr) {
            // If the class takes 400 bytes, a value 416 bytes from its start is dropped, and
            // scripts are told that there is no such member.
            member.offset = OffsetIn(object, target);
            // A field outside the object itself (a subclass's, or held elsewhere) cannot be found again.
            if (member.offset < 0 || member.offset >= size) continue;
        }
        // Records of several values and other unsupported types are listed too, without a usable
        // offset, so that using them gives a more exact error than an unknown name. A repeated
        // name keeps the last entry.
        table.members.insert_or_assign(entry.Name(), member);
    }
    switch (kind) {
    case HostKind::World:
        AddWorldMembers(table.computed);
        break;
    case HostKind::Region:
        AddRegionMembers(table.computed);
        break;
    case HostKind::Zone:
        AddZoneMembers(table.computed);
        break;
    case HostKind::ZoneState:
        AddZoneStateMembers(table.computed);
        break;
    // Has no computed members, so scripts see its reflected fields alone.
    case HostKind::Headquarter:
        break;
    }
    // Runs once the computed map is complete, and after the reflected fields so that these entries
    // replace them.
    for (const auto& [name, computed] : table.computed) {
        Member member;
        member.computed = &computed;
        table.members.insert_or_assign(name, member);
    }
    // Set last, so a build cut short by an exception is repeated at the next access.
    table.built = true;
}

// Enumerations have no offset because their storage type is not among the plain ones; the
// reflection entry does the conversion to and from a number.
bool ReadsThroughReflection(const Member& member)
{
    return member.computed == nullptr && member.type == FieldType::Enum;
}

} // namespace

// Holds one table for each kind, built when first needed. The map keeps tables in place, so a
// reference from For stays valid when another kind is added.
struct HostClasses::Tables {
    std::map<HostKind, ClassTable> classes;

    ClassTable& For(HostKind kind, void* object)
    {
        // Creates an empty, unbuilt table on the first request for a kind.
        ClassTable& table = classes[kind];
        if (!table.built) Build(table, kind, object);
        return table;
    }
};

HostClasses::HostClasses()
    : m_tables(std::make_unique<Tables>())
{
}

// Defined here because the unique_ptr needs the complete Tables type to delete it.
HostClasses::~HostClasses() = default;

// Pushes the member's value and returns 1, the number of results Lua expects. An unknown key is an
// error, not nil, so a misspelt name shows up at once.
int HostClasses::Index(lua_State* state, HostKind kind, void* object, std::string_view key)
{
    ClassTable& table = m_tables->For(kind, object);
    const auto found = table.members.find(key);
    if (found == table.members.end())
        return luaL_error(state, "%s has no member '%s'", KindName(kind), std::string(key).c_str());
    const Member& member = found->second;
    // Must be tested first: a computed member keeps the default type Bool and offset 0, so the
    // next branch would read the object's first byte as a boolean.
    if (member.computed != nullptr) {
        member.computed->get(state, object);
    } else if (IsPlainValue(member.type)) {
        PushPlain(state, member.type, static_cast<const char*>(object) + member.offset);
    } else if (ReadsThroughReflection(member)) {
        // Reflects the object anew on each read, since the entries seen by Build belong to the
        // object used then.
        eng::Fields fields = ReflectionOf(kind, object);
        lua_pushinteger(state, fields[member.entry].EnumValue());
    } else {
        return luaL_error(state, "%s's member '%s' (%s) cannot be read by scripts", KindName(kind),
            std::string(key).c_str(), std::string(eng::FieldTypeName(member.type)).c_str());
    }
    return 1;
}

// Mirrors Index branch for branch and returns 0, as an assignment has no result. The value stays
// on the stack at valueIndex.
int HostClasses::NewIndex(lua_State* state, HostKind kind, void* object, std::string_view key, int valueIndex)
{
    ClassTable& table = m_tables->For(kind, object);
    const auto found = table.members.find(key);
    const std::string name(key);
    if (found == table.members.end()) return luaL_error(state, "%s has no member '%s'", KindName(kind), name.c_str());
    const Member& member = found->second;
    if (member.computed != nullptr) {
        // An empty setter marks a read-only member. Without this test, calling it would throw
        // std::bad_function_call.
        if (!member.computed->set) return luaL_error(state, "%s's '%s' is read-only", KindName(kind), name.c_str());
        member.computed->set(state, object, valueIndex);
    } else if (IsPlainValue(member.type)) {
        WritePlain(state, member, name.c_str(), valueIndex, static_cast<char*>(object) + member.offset);
    } else if (ReadsThroughReflection(member)) {
        const lua_Integer value = CheckWhole(state, valueIndex, name.c_str());
        eng::Fields fields = ReflectionOf(kind, object);
        // Asks the enumeration whether it can hold the number before setting it, so a refused
        // value changes nothing.
        if (!fields[member.entry].EnumCanHold(value))
            return luaL_error(state, "'%s' has no value %I", name.c_str(), value);
        fields[member.entry].SetEnumValue(value);
    } else {
        return luaL_error(state, "%s's member '%s' cannot be written by scripts", KindName(kind), name.c_str());
    }
    return 0;
}

} // namespace korvun::game::lua_host
