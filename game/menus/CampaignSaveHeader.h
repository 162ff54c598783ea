#pragma once

#include "eng/core/Handle.h"

namespace eng {
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

class Campaign;

/// What a campaign's half-played map says of itself on the phone's campaign screens: the campaign's progress,
/// the map with its picture, and the saved game's governor, difficulty, reputation, stability, peace and date.
struct CampaignSaveHeader {
    eng::Handle<eng::Label> campaignProgress;
    eng::Handle<eng::Label> gauntletName;
    eng::Handle<eng::Image> preview;
    eng::Handle<eng::Label> governor;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> reputation;
    eng::Handle<eng::Label> stability;
    eng::Handle<eng::Label> peaceProgress;
    eng::Handle<eng::Label> date;

    /// The rows under a phone screen's title, down to a fifth of its height from the bottom.
    static CampaignSaveHeader Build(eng::Transform& frame);
    /// Fills the rows from the saved game's header, the campaign's progress from the campaign (none: left as is).
    void Show(const korvun::engine::SaveMeta& meta, const Campaign* campaign) const;
};

} // namespace korvun::game
