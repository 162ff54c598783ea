#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/RecyclingScrollList.h"

#include <string>

namespace eng {
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// A row of the phone's high-score table: the operation (or player), the map and the score, on alternating
/// backgrounds.
class ListHighScoreItem final : public eng::CellView {
    ENG_SCRIPT(ListHighScoreItem, 0)

public:
    static constexpr float kRowHeight = 64.0f;

    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Label> operationname;
    eng::Handle<eng::Label> map;
    eng::Handle<eng::Label> score;
    eng::Handle<eng::Image> background;
    eng::Color onColor { 0.16f, 0.18f, 0.21f, 1.0f };
    eng::Color offColor { 0.11f, 0.12f, 0.15f, 1.0f };

    void InitWith(const std::string& operation, const std::string& mapName, float value, bool on);

    static ListHighScoreItem& Build(eng::Transform& parent, float width);
};

/// A row of the desktop's leaderboard: rank, player, optionally the governor, and the score.
class ListHighScoreItem3d final : public eng::CellView {
    ENG_SCRIPT(ListHighScoreItem3d, 0)

public:
    static constexpr float kRowHeight = 40.0f;

    eng::Handle<eng::Label> rank;
    eng::Handle<eng::Label> user;
    eng::Handle<eng::Label> score;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Label> gov;
    eng::Color onColor { 0.16f, 0.18f, 0.21f, 1.0f };
    eng::Color offColor { 0.11f, 0.12f, 0.15f, 1.0f };

    void InitWith(const std::string& shownRank, const std::string& shownUser, float value, bool on);
    void InitWith(
        const std::string& shownRank, const std::string& shownUser, const std::string& governor, float value, bool on);

    static ListHighScoreItem3d& Build(eng::Transform& parent, float width);
};

} // namespace korvun::game
