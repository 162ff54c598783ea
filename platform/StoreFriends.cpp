/*
 * Reads and writes a small JSON list of players and answers lookups from a copy in memory. Loading
 * takes the whole list or, at the first fault, leaves it empty and keeps the cause, which blocks
 * additions until a later load succeeds. Adding builds the new list beside the current one, writes
 * it, and only then makes it current, so a failed write changes nothing in memory. Pointers to
 * entries must not be kept across a load or an addition.
 */
#include "platform/StoreFriends.h"

#include "platform/StoreIds.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {
using FriendsJson = nlohmann::ordered_json;
constexpr int kFriendsFileVersion = 1;
} // namespace

StoreFriends::StoreFriends(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::filesystem::path StoreFriends::DefaultFile()
{
    return eng::PersistentFolder() / "friends.json";
}

eng::IoResult StoreFriends::Load()
{
    m_friends.clear();
    m_damage.clear();
    if (!eng::FileExists(m_file)) return eng::IoResult::Success();
    // Empties the list, since entries before the bad one may already be in it, and keeps the cause
    // so that Add refuses with the same text.
    auto refuse = [&](const std::string& cause) {
        m_friends.clear();
        m_damage = "The friends' list '" + m_file.string() + "' cannot be read: " + cause
            + "; it is left as it is until it is repaired or removed";
        return eng::IoResult::Failure(m_damage);
    };
    eng::IoValue<std::string> text = eng::ReadFileText(m_file, kMaxFileBytes);
    if (text.HasError()) return refuse(text.ErrorText());
    const FriendsJson json = eng::ParseOrderedJsonOrDiscarded(text.Value());
    if (json.is_discarded()) return refuse("it is not JSON");
    if (!json.is_object() || !json.contains("friends") || !json["friends"].is_array())
        return refuse("it is not an object with a list of 'friends'");
    // A missing 'version' reads as null, which equals no number, so it is refused like a wrong
    // one.
    if (json.value("version", FriendsJson()) != kFriendsFileVersion)
        return refuse("its 'version' is not " + std::to_string(kFriendsFileVersion));
    if (json["friends"].size() > kMaxFriends)
        return refuse("it lists more than " + std::to_string(kMaxFriends) + " friends");
    for (const FriendsJson& item : json["friends"]) {
        // Each accepted entry was appended, so the size plus one is this entry's place counted
        // from 1.
        const size_t at = m_friends.size() + 1;
        // A missing field reads as null and fails its type check. A negative or fractional id
        // fails too, so the conversions below meet only the types they expect.
        if (!item.is_object() || !item.value("id", FriendsJson()).is_number_unsigned()
            || !item.value("name", FriendsJson()).is_string() || !item.value("met", FriendsJson()).is_boolean())
            return refuse("friend " + std::to_string(at) + " is not an object with an 'id', a 'name' and 'met'");
        Friend entry { item["id"].get<uint64_t>(), item["name"].get<std::string>(), item["met"].get<bool>() };
        // The top byte must be 1: 0x0100000000000005 passes, a bare 5 does not.
        if (!IsValidUserId(entry.user)) return refuse("friend " + std::to_string(at) + "'s id is no player's");
        if (entry.name.size() > kMaxNameBytes)
            return refuse(
                "friend " + std::to_string(at) + "'s name is longer than " + std::to_string(kMaxNameBytes) + " bytes");
        if (IsFriend(entry.user)) return refuse("friend " + std::to_string(at) + " is listed twice");
        m_friends.push_back(std::move(entry));
    }
    return eng::IoResult::Success();
}

const StoreFriends::Friend* StoreFriends::FriendOf(uint64_t user) const
{
    auto found = std::find_if(m_friends.begin(), m_friends.end(), [user](const Friend& f) { return f.user == user; });
    return found == m_friends.end() ? nullptr : &*found;
}

eng::IoResult StoreFriends::Add(uint64_t user, const std::string& name, bool met)
{
    if (!m_damage.empty()) return eng::IoResult::Failure(m_damage);
    if (!IsValidUserId(user)) return eng::IoResult::Failure("the id " + std::to_string(user) + " is no player's");
    if (name.size() > kMaxNameBytes)
        return eng::IoResult::Failure("a friend's name is at most " + std::to_string(kMaxNameBytes) + " bytes");
    std::vector<Friend> next = m_friends;
    auto found = std::find_if(next.begin(), next.end(), [user](const Friend& f) { return f.user == user; });
    if (found != next.end()) {
        // Nothing would change, so the file is not written: a friend listed as met and added again
        // under the same name with met false ends here.
        if (found->name == name && (found->met || !met)) return eng::IoResult::Success();
        // An empty name keeps the one already known.
        if (!name.empty()) found->name = name;
        found->met = found->met || met;
    } else {
        // Only a new entry counts against the limit, so a friend in a full list of 200 can still
        // be renamed.
        if (next.size() >= kMaxFriends)
            return eng::IoResult::Failure(
                "the friends' list holds " + std::to_string(kMaxFriends) + ", as many as it may");
        next.push_back(Friend { user, name, met });
    }
    FriendsJson json = { { "version", kFriendsFileVersion }, { "friends", FriendsJson::array() } };
    for (const Friend& f : next)
        json["friends"].push_back({ { "id", f.user }, { "name", f.name }, { "met", f.met } });
    eng::IoResult written = eng::WriteFileTextAtomic(m_file, json.dump(1));
    if (written.HasError()) return written;
    m_friends = std::move(next);
    return eng::IoResult::Success();
}

} // namespace platform
