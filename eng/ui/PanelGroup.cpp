/*
 * Combines panel groups into one state, either by climbing from an entity through its ancestors or
 * by taking the parent's finished state and folding in the entity's own groups. Alphas multiply
 * and flags are and-ed, so both directions agree.
 */
#include "eng/ui/PanelGroup.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace eng {

namespace {

/// Calls visit for each enabled group on the entity, found by exact type (this runs for every element).
template <class Visit> void ForEachGroup(const Entity& entity, Visit visit)
{
    const ComponentType* group_type = &ComponentType::Of<PanelGroup>();
    for (const auto& component : entity.Components()) {
        if (&component->Type() != group_type || component->IsDestroyPending()) continue;
        auto& group = static_cast<PanelGroup&>(*component);
        if (group.Enabled()) visit(group);
    }
}

void Fold(PanelGroupState& state, const PanelGroup& group)
{
    // The clamp keeps each factor within 0..1, so nesting can only fade further: 0.5 inside 0.5
    // gives 0.25, and an alpha of 3 counts as 1.
    state.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && group.interactable;
    state.blocksPointer = state.blocksPointer && group.blocksPointer;
}

} // namespace

PanelGroupState PanelGroup::Resolve(const Entity& entity)
{
    PanelGroupState state;
    for (const Entity* at = &entity; at; at = at->ParentEntity()) {
        // Acted on only after the whole entity is folded, so groups beside the ignoring one still
        // count.
        bool stop = false;
        ForEachGroup(*at, [&](const PanelGroup& group) {
            Fold(state, group);
            stop = stop || group.ignoreParentGroups;
        });
        if (stop) break;
    }
    return state;
}

PanelGroupState PanelGroup::Below(const PanelGroupState& above, const Entity& entity)
{
    // A first pass looks for a reset, because an ignoring group may come after others on the same
    // entity.
    bool any = false;
    bool reset = false;
    ForEachGroup(entity, [&](const PanelGroup& group) {
        any = true;
        reset = reset || group.ignoreParentGroups;
    });
    if (!any) return above;
    PanelGroupState state = reset ? PanelGroupState {} : above;
    ForEachGroup(entity, [&](const PanelGroup& group) { Fold(state, group); });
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
