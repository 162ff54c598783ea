#pragma once

// The script-visible host classes behind LuaScript; only LuaScript.cpp and LuaHostClasses.cpp include this.

#include <cstdint>
#include <memory>
#include <string_view>

struct lua_State;

namespace korvun::game::lua_host {

enum class HostKind : int {
    World = 1,
    Region,
    Zone,
    ZoneState,
    Headquarter,
};

const char* KindName(HostKind kind);

/// What the classes' members are, learnt once per interpreter from the reflection of the first object of
/// each class: names, kinds and places inside the object.
class HostClasses {
public:
    HostClasses();
    ~HostClasses();
    HostClasses(const HostClasses&) = delete;
    HostClasses& operator=(const HostClasses&) = delete;

    /// Pushes the member `key` of the object (a value, a host object or a bound method); raises a script
    /// error naming the class when it has no such member.
    int Index(lua_State* state, HostKind kind, void* object, std::string_view key);
    /// Writes the value at `valueIndex` into the member; raises a script error when the member is missing,
    /// read-only, or the value does not fit it.
    int NewIndex(lua_State* state, HostKind kind, void* object, std::string_view key, int valueIndex);

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
};

/// Pushes a host object (nil for a null one); defined by LuaScript.
void PushHostObject(lua_State* state, HostKind kind, void* object);
/// The host object of that kind at the stack index; none for anything else. Defined by LuaScript.
void* HostObjectAt(lua_State* state, int index, HostKind kind);
/// What a host object made for a script is worth in the instruction budget: a userdata with its metatable
/// costs about as much time as this many plain instructions.
inline constexpr int64_t kHostObjectCost = 40;

} // namespace korvun::game::lua_host
