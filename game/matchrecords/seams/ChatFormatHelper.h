#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace korvun::game {

/// The kinds of line the match's chat shows: a typed message, or an event another system posts.
enum class ChatEventType : int32_t {
    NONE = 0,
    ChatDisabled = 1,
    ChatEnabled = 2,
    Money = 3,
    IntSoldier = 4,
    NatSoldier = 5,
    NatTank = 6,
    IntTank = 7,
    AAPing = 8,
    AAAirstrike = 9,
    AAFort = 10,
    AADrone = 11,
    RequestAirstrike = 12,
    RequestDrone = 13,
    RequestFort = 14,
    OpponentLeftGame = 15,
};

/// The English text of each kind of chat line: {0} is the sender's name, {1} and {2} the line's own texts.
class ChatFormatHelper {
public:
    static constexpr int32_t kEventTypes = 16;
    static const std::map<ChatEventType, std::string>& eventFormat();
    /// The kind's member name, also the state of its icon.
    static const char* EventName(ChatEventType type);
};

} // namespace korvun::game
