#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
class Material;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class Gauntlet;
class Perk;
class PerkIcon;
class PerkIconProcessor;

/// The card of one played campaign map on the campaign's end: the map's picture, its name, the peace and the
/// reputation it ended with and its map perks; a lost map is drawn in grey.
class CampaignGauntletSummary final : public eng::Script {
    ENG_SCRIPT(CampaignGauntletSummary, 0)

public:
    static constexpr float kLostGrayScale = 0.75f;

    eng::Handle<korvun::engine::StateSprite> map; ///< Its states are named after the maps' preview pictures.
    eng::Handle<eng::Label> region;
    eng::Handle<eng::Label> peace;
    eng::Handle<eng::Label> authority;
    /// Pictures whose material takes the grey-scale amount ("_GrayScale").
    std::vector<eng::Handle<eng::Image>> grayscale;
    eng::Handle<eng::Entity> iconTemplate; ///< Hidden; copied once per perk.
    eng::Handle<eng::UiRect> iconParent;
    eng::Handle<PerkIcon> perkIcon; ///< The template's icon.
    std::vector<eng::Handle<PerkIcon>> icons; ///< The copies made by the last `Init`.

    /// The card under the parent between the anchors, its map states one per official map.
    static CampaignGauntletSummary& Build(
        eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

    /// A completed map with its score card; nothing for another.
    void Init(const Gauntlet& gauntlet, PerkIconProcessor& icon);
    void Init(const std::string& mapState, const std::string& regionText, const std::string& peaceText,
        const std::string& authorityText, bool isWin, const std::vector<const Perk*>& perks, PerkIconProcessor& icon);
    /// The grey-scale amount the pictures were last given.
    float GrayScale() const { return m_grayScale; }

private:
    float m_grayScale = 0;
};

} // namespace korvun::game
