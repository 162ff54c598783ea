#pragma once

#include "game/view/AbstractMinimapFeature.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::game {

/// The minimap's zone names: one label at the middle of each zone, shown or hidden together.
class ZoneIdents final : public AbstractMinimapFeature {
    ENG_SCRIPT(ZoneIdents, 0)

public:
    void Init(const std::vector<ZoneController*>& zones) override;
    void PostGenerate() override { Place(); }
    void Refit(const std::vector<ZoneController*>&, const std::vector<ZoneFeatureBundle>&) override { Place(); }
    void Display(bool show);
    bool Displayed() const { return m_display; }
    const std::vector<eng::Handle<eng::Label>>& Labels() const { return m_labels; }

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Entity> identsRoot;
    eng::Handle<eng::Label> labelTemplate;

private:
    void Place();

    std::vector<ZoneController*> m_zones;
    std::vector<eng::Handle<eng::Label>> m_labels;
    bool m_display = false;
};

} // namespace korvun::game
