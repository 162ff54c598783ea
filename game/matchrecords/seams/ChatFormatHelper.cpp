/*
 * Supplies the fixed text data that turns a kind of chat line into something to draw.
 * ChatWindow::ConfigureText looks a line's kind up in the format table, fills in the sender and
 * texts, then recolours the white tags, and for event lines takes the icon state from the name
 * table. Both tables are static and stay unchanged once built, so they may be read in any order.
 */
#include "game/matchrecords/seams/ChatFormatHelper.h"

#include "foundation/data/Locale.h"

#include <array>

namespace korvun::game {

using korvun::engine::Locale;

const std::map<ChatEventType, std::string>& ChatFormatHelper::eventFormat()
{
    // Built once, on the first call, so Locale::T runs then and its results are kept for the rest
    // of the program. The opening tag must stay exactly "<color=white>", since
    // ChatWindow::AddColourTags searches for that literal to put in the sender's colour.
    static const std::map<ChatEventType, std::string> formats {
        { ChatEventType::NONE, "<color=white><b>{0}</b></color>: {1}" },
        { ChatEventType::ChatDisabled, Locale::T("<color=white><b>{0} </b></color>has muted chat.") },
        { ChatEventType::ChatEnabled, Locale::T("<color=white><b>{0} </b></color>has un-muted chat.") },
        { ChatEventType::Money, Locale::T("<color=white><b>{0} </b></color>has sent funds to {1}") },
        { ChatEventType::IntSoldier,
            Locale::T("<color=white><b>{0} </b></color>has sent a Coalition Soldier Unit to {1}") },
        { ChatEventType::NatSoldier,
            Locale::T("<color=white><b>{0} </b></color>has sent a National Soldier Unit to {1}") },
        { ChatEventType::NatTank, Locale::T("<color=white><b>{0} </b></color>has sent a National Tank Unit to {1}") },
        { ChatEventType::IntTank, Locale::T("<color=white><b>{0} </b></color>has sent a Coalition Tank Unit to {1}") },
        { ChatEventType::AAPing, Locale::T("<color=white><b>{0} </b></color>pinged {1} in {2}") },
        { ChatEventType::AAAirstrike, Locale::T("<color=white><b>{0} </b></color>has launched an Airstrike in {1}") },
        { ChatEventType::AAFort, Locale::T("<color=white><b>{0} </b></color>has placed a Garrison in {1}") },
        { ChatEventType::AADrone, Locale::T("<color=white><b>{0} </b></color>has launched a Drone in {1}") },
        { ChatEventType::RequestAirstrike,
            Locale::T("<color=white><b>{0} </b></color>has requested an Airstrike in {1}") },
        { ChatEventType::RequestDrone, Locale::T("<color=white><b>{0} </b></color>has requested a Drone in {1}") },
        { ChatEventType::RequestFort, Locale::T("<color=white><b>{0} </b></color>has requested a Garrison in {1}") },
        { ChatEventType::OpponentLeftGame, Locale::T("<color=white><b>{0}</b></color> has left the game") },
    };
    return formats;
}

const char* ChatFormatHelper::EventName(ChatEventType type)
{
    // The position is the enum's value, so the order must follow ChatEventType: AAPing is 8 and
    // names[8] is "AAPing". A kind added to the enum needs its name here and a larger kEventTypes.
    static constexpr std::array<const char*, kEventTypes> names { "NONE", "ChatDisabled", "ChatEnabled", "Money",
        "IntSoldier", "NatSoldier", "NatTank", "IntTank", "AAPing", "AAAirstrike", "AAFort", "AADrone",
        "RequestAirstrike", "RequestDrone", "RequestFort", "OpponentLeftGame" };
    // A negative value becomes a huge size_t, so the one comparison below turns away values on
    // both sides of the range.
    const auto at = static_cast<size_t>(type);
    return at < names.size() ? names[at] : "";
}

} // namespace korvun::game
