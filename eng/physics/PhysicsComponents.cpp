/*
 * Names the concrete 2D and 3D colliders for the eng_physics component library.
 */
#include "eng/core/ComponentType.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collider2D.h"

ENG_COMPONENT_LIBRARY(
    eng_physics, eng::BoxCollider2D, eng::CircleCollider2D, eng::PolygonCollider2D, eng::BoxCollider, eng::MeshCollider)
