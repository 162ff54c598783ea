#pragma once

#include "eng/core/Math.h"

#include <string>
#include <string_view>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

/// The weekly challenges' badges, drawn by the front end's picture script.
struct ChallengeBadges {
    /// A completed challenge's trophy, and its empty place while the challenge is not completed.
    static constexpr std::string_view kTrophy = "menus/challenge_trophy";
    static constexpr std::string_view kTrophyEmpty = "menus/challenge_trophy_empty";
    /// This week's challenges not seen yet.
    static constexpr std::string_view kNewChallenges = "menus/challenge_new";

    /// The badge between the anchors, in its own colours and proportions.
    static eng::Image& Add(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
        eng::Vector2 anchorMax, std::string_view picture, eng::Vector2 sizeDelta = { 0, 0 });
};

} // namespace korvun::game
