#pragma once

#include "game/app/settings/ServerMessages.h"

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::services {

/// The poll the desktop billboard invites experienced players to.
struct BillboardPoll {
    std::string ident; ///< Votes are kept under it: a new poll gets a new ident.
    std::string question;
    std::vector<std::string> choices;
    void Reflect(eng::Fields& f);
};

/// "billboard.json": the news the desktop billboard shows, and its poll.
struct BillboardFile {
    std::vector<korvun::game::KorvunServerMessage::News> news;
    BillboardPoll poll;
    void Reflect(eng::Fields& f);
};

/// The files in the data folder that the operator edits while the service runs, each read again once it has
/// changed: "news.json" (the phone's ticker and its popups, the news reply's scrollers), "billboard.json"
/// (above), "remotesettings.json" (a JSON object of whole numbers, the game's remote settings) and
/// "banlist.txt" (store user ids barred from two-player games, one a line; "#" begins a comment). A file made
/// unreadable by an edit is logged once and the last good version is served until it reads again.
class OperatorFiles {
public:
    using LogLine = std::function<void(std::string_view line)>;

    static constexpr size_t kLargestFileBytes = 96 * 1024;

    OperatorFiles(std::filesystem::path folder, LogLine log);

    /// Makes each missing file with sensible contents (from the game's official scenarios in the packaged data
    /// folder and its own records); a file that exists is never replaced.
    eng::IoResult MakeMissing(const std::filesystem::path& packagedData);

    /// The news reply: the ticker's entries and the billboard's news.
    korvun::game::KorvunServerMessage News();
    BillboardPoll Poll();
    /// The remote settings as the JSON text of an object.
    std::string RemoteSettings();
    bool IsBanned(uint64_t storeUserId);

private:
    struct Watched {
        std::filesystem::file_time_type written {};
        std::uintmax_t size = static_cast<std::uintmax_t>(-1);
        bool known = false;
    };
    /// Reads the file again when it changed since the last look; false when it is as it was.
    bool Changed(const std::filesystem::path& file, Watched& watched);
    void Refresh();

    std::filesystem::path m_folder;
    LogLine m_log;
    std::mutex m_mutex;
    Watched m_news_seen, m_billboard_seen, m_settings_seen, m_bans_seen;
    korvun::game::KorvunServerMessage m_news;
    BillboardFile m_billboard;
    std::string m_settings = "{}";
    std::set<uint64_t> m_bans;
};

} // namespace korvun::services
