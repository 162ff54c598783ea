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

class Launcher;

/// A campaign map's picture with its region's name and description, where the next map is chosen or briefed.
class CampaignMapPreview final : public eng::Script {
    ENG_SCRIPT(CampaignMapPreview, 0)

public:
    eng::Handle<eng::Image> preview;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;

    /// The panel under the parent between the anchors: the picture over the name and the description.
    static CampaignMapPreview& Build(
        eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
    /// The map's region name, description and preview picture; a picture that cannot be loaded is logged.
    void InitWithLaunchData(const Launcher& launcher);
};

} // namespace korvun::game
