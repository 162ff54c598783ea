/*
 * Writes zone names onto the minimap by cloning one template label per zone. Init stores the zone
 * list, and Place, run after the map is generated or refitted, fills and positions the labels.
 * Visibility is switched on the shared root, apart from placement.
 */
#include "game/view/ZoneIdents.h"

#include "game/view/MinimapGraphic.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

void ZoneIdents::Init(const std::vector<ZoneController*>& zones)
{
    m_zones = zones;
    // Applies the stored choice to the root again, so names start hidden until Display(true) is
    // called.
    Display(m_display);
}

void ZoneIdents::Display(bool show)
{
    m_display = show;
    if (eng::Entity* root = identsRoot.Get()) root->SetActive(show);
}

void ZoneIdents::Place()
{
    MinimapGraphic* map = minimap.Get();
    eng::Label* model = labelTemplate.Get();
    eng::Entity* root = identsRoot.Get();
    if (map == nullptr || model == nullptr || root == nullptr) return;
    model->GetEntity().SetActive(false);
    // Labels are matched to zones by index and reused, so a second Place adds copies just for
    // zones beyond the current count.
    while (m_labels.size() < m_zones.size()) {
        eng::Entity& copy = eng::Instantiate(model->GetEntity(), &root->GetTransform());
        m_labels.emplace_back(*copy.Get<eng::Label>());
    }
    for (size_t i = 0; i < m_zones.size(); ++i) {
        eng::Label* label = m_labels[i].Get();
        if (label == nullptr) continue;
        const ZoneController& zone = *m_zones[i];
        label->GetEntity().SetActive(true);
        label->SetText(korvun::engine::Locale::Text(zone.simulation->real_zone_name));
        if (eng::UiRect* place = label->GetEntity().Get<eng::UiRect>())
            place->SetAnchoredPosition(map->FromMiddle(zone.polygon.ComputeCentroid()));
    }
}

void ZoneIdents::Reflect(eng::Fields& f)
{
    f.Add("identsRoot", identsRoot);
    // The key differs from the field's name because "template" is a reserved word in C++.
    f.Add("template", labelTemplate);
}

} // namespace korvun::game
