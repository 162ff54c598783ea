#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

/// The players the store stand-in counts as the player's friends: those this game met in a lobby and those added
/// by name. Kept in one JSON file in the data folder and checked whole when read: a damaged file is refused with
/// its cause and never written over, so that nothing in it is lost.
class StoreFriends {
public:
    struct Friend {
        uint64_t user = 0;
        std::string name;
        bool met = false; ///< Met in a lobby, rather than added by name.
        bool operator==(const Friend&) const = default;
    };
    static constexpr size_t kMaxFriends = 200;
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    explicit StoreFriends(std::filesystem::path file);
    /// The game's list: "friends.json" in the persistent folder.
    static std::filesystem::path DefaultFile();

    /// Reads the file (a missing one is an empty list); the cause, naming the file, when it is damaged.
    eng::IoResult Load();
    /// Adds a friend or renames one already listed (met stays once met), and writes the file. Refused, with the
    /// cause, while the file is damaged, for an id that is no player's, a bad name or a full list.
    eng::IoResult Add(uint64_t user, const std::string& name, bool met);

    const std::vector<Friend>& friends() const { return m_friends; }
    bool IsFriend(uint64_t user) const { return FriendOf(user) != nullptr; }
    /// The friend of that id; none when it is none.
    const Friend* FriendOf(uint64_t user) const;
    /// Why the file was refused; empty while it was read.
    const std::string& damage() const { return m_damage; }
    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::vector<Friend> m_friends;
    std::string m_damage;
};

} // namespace platform
