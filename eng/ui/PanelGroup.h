#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace eng {

class Entity;

/// What the panel groups above an element add up to.
struct PanelGroupState {
    float alpha = 1.0f; ///< Product of the groups' alphas.
    bool interactable = true; ///< Every group is interactable.
    bool blocksPointer = true; ///< Every group lets its elements take the pointer.
};

/// Fades, locks and lets the pointer through a whole subtree at once. Nested groups multiply their alpha and
/// combine their flags, up to and including a group that ignores its parent groups.
class PanelGroup final : public Script {
    ENG_SCRIPT(PanelGroup, 0)

public:
    float alpha = 1.0f; ///< 0..1, multiplies every graphic below.
    bool interactable = true; ///< Controls below answer the pointer.
    bool blocksPointer = true; ///< Graphics below can be hit; when off the pointer passes through them.
    bool ignoreParentGroups = false; ///< Groups above this one have no say below it.

    /// The combined state of the enabled groups on the entity and its ancestors.
    static PanelGroupState Resolve(const Entity& entity);
    /// The state on an entity given the state of its parent: what a walk down the hierarchy carries along.
    static PanelGroupState Below(const PanelGroupState& above, const Entity& entity);

    void Reflect(Fields& fields) override;
};

} // namespace eng
