#include "eng/ui/PanelGroup.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace eng {

PanelGroupState PanelGroup::Resolve(const Entity& entity)
{
    PanelGroupState state;
    for (const Entity* at = &entity; at; at = at->ParentEntity()) {
        bool stop = false;
        for (PanelGroup* group : at->GetAll<PanelGroup>()) {
            if (!group->Enabled()) continue;
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksPointer = state.blocksPointer && group->blocksPointer;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

void PanelGroup::Reflect(Fields& fields)
{
    fields.Add("alpha", alpha).Min(0).Max(1);
    fields.Add("interactable", interactable);
    fields.Add("blocksPointer", blocksPointer);
    fields.Add("ignoreParentGroups", ignoreParentGroups);
}

} // namespace eng
