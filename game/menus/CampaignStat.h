#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>

namespace eng {
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

/// One row of a campaign's statistics table: the statistic's name and its value over a background that
/// alternates.
class CampaignStat : public eng::Script {
    ENG_SCRIPT(CampaignStat, 0)

public:
    struct Bundle {
        std::string ident;
        std::string value;
    };

    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> value;
    eng::Handle<eng::Image> background;

    virtual void Init(const Bundle& bundle, bool backgroundOn, bool win);
    virtual void Init(const std::string& identText, const std::string& valueText, bool backgroundOn, bool win);
};

/// The phone's row: its marker shows a won or lost campaign on a shaded row, and nothing on a plain one.
class CampaignStat2d final : public CampaignStat {
    ENG_SCRIPT(CampaignStat2d, 0)

public:
    static constexpr eng::Color kWin { 0.36f, 0.62f, 0.40f, 1.0f };
    static constexpr eng::Color kLose { 0.62f, 0.26f, 0.24f, 1.0f };

    /// The marker's state: "win", "lose" or "empty".
    std::string state = "empty";
    eng::Handle<eng::Image> marker;

    using CampaignStat::Init;
    void Init(const std::string& identText, const std::string& valueText, bool backgroundOn, bool win) override;

    /// A row between the anchors.
    static CampaignStat2d& Build(
        eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
};

} // namespace korvun::game
