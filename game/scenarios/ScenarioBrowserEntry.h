#pragma once

#include "customscenarios/MetaVariables.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {
struct Sprite;
}

namespace korvun::game {

/// One row of a scenario browser: an official scenario, a local or downloaded folder, a server scenario (which
/// may not be downloaded yet) or a desktop-store item.
struct ScenarioBrowserEntry {
    using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

    ScenarioBrowserEntry(uint64_t publishID, std::string path, std::string author, std::string title,
        std::string description, std::string lastEdit, std::shared_ptr<eng::Sprite> preview, float score, int32_t vote,
        std::string tags, OfficialScenario officialScenario, bool isMobileScenario, int32_t highestDifficulty,
        int32_t ratings, float previewIconBrowserYOffset, bool isNew);
    /// The same with the preview as the bytes of an encoded picture: none when there are none or they do not
    /// decode.
    ScenarioBrowserEntry(uint64_t publishID, std::string path, std::string author, std::string title,
        std::string description, std::string lastEdit, std::span<const uint8_t> previewBytes, float score, int32_t vote,
        std::string tags, OfficialScenario officialScenario, bool isMobileScenario, int32_t highestDifficulty,
        int32_t ratings, float previewIconBrowserYOffset, bool isNew);

    /// A picture decoded from encoded bytes; none when they do not decode.
    static std::shared_ptr<eng::Sprite> DecodePreview(std::span<const uint8_t> bytes);

    uint64_t publishID = 0; ///< The server's or the store's id; 0 for official and local rows.
    std::string path; ///< The resource folder, the folder on disk, or where a server row will be downloaded.
    std::string author;
    std::string title;
    std::string description;
    std::string lastEdit;
    float score = 0.0f; ///< 0 to 1: a cell fills ceil(score x 5) stars.
    int32_t vote = 0; ///< The player's own: 1 up, -1 down, 0 none.
    int32_t ratings = -1; ///< Up votes of a server row; -1 unknown.
    std::string tags; ///< Joined by ", ".
    std::shared_ptr<eng::Sprite> preview;
    float previewIconBrowserYOffset = 0.0f;
    OfficialScenario officialScenario = OfficialScenario::None;
    int32_t highestDifficulty = -1;
    bool isMobileScenario = false; ///< A row of the sharing server (downloaded or downloadable).
    bool isNew = false;
};

} // namespace korvun::game
