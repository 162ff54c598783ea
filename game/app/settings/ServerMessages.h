#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::game {

/// The records exchanged with the maker's game-service endpoint. The member names are the JSON names on the
/// wire and in the settings file.

/// The reply of the weekly challenge start request.
struct SeedMessage {
    int32_t seedOffset = 0;
    int32_t seedVersion = 0;
    int64_t timestamp = 0; ///< Latest challenge refresh, seconds since 1970-01-01 00:00 UTC.
    bool clientUpdateRequired = false;
    void Reflect(eng::Fields& f);

    struct RequestBody {
        std::string platform;
        int32_t build = 0;
        std::string branch;
        std::string version;
        void Reflect(eng::Fields& f);
    };
    struct ErrorResponse {
        std::string error;
        void Reflect(eng::Fields& f);
    };
};

/// The reply of the dynamic news request.
struct KorvunServerMessage {
    struct News {
        int32_t id = 0;
        std::string title;
        std::string content;
        bool popup = false;
        int32_t priority = 0;
        std::string group;
        std::string moreInfo;
        bool enabled = false;
        void Reflect(eng::Fields& f);
    };
    /// One entry of the menu's news bar.
    struct Scroller {
        std::string scrollbar;
        int32_t id = 0;
        std::string title;
        std::string content;
        bool popup = false;
        int32_t priority = 0;
        std::string group;
        std::string moreInfo;
        bool enabled = false;
        std::string button1;
        std::string button2;
        std::string button1Action;
        std::string button2Action;
        std::string image;
        std::string forceshow; ///< "always": once per run; another text: a key shown once ever.
        void Reflect(eng::Fields& f);
    };

    std::vector<News> news;
    std::vector<Scroller> scrollers;
    void Reflect(eng::Fields& f);
};

struct GamesInProgressMessage {
    int32_t numGames = 0;
    void Reflect(eng::Fields& f);
};

/// The maker's remote settings: whole numbers by key, a JSON object on the wire ({"push_token_version": 2}).
/// Values of other kinds are left out; keys are kept in their sorted order.
struct RemoteSettingsMessage {
    std::map<std::string, int32_t> values;
};

struct BanListGETResponse {
    std::string ban;
    void Reflect(eng::Fields& f);
};

} // namespace korvun::game
