/*
 * Names the render component types in a single ENG_COMPONENT_LIBRARY list under eng_render, which
 * needs the headers that declare them included above it.
 */
#include "eng/core/ComponentType.h"
#include "eng/render/Camera.h"
#include "eng/render/Decal.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PostProcessing.h"
#include "eng/render/SpriteRenderer.h"

ENG_COMPONENT_LIBRARY(eng_render, eng::Camera, eng::SpriteRenderer, eng::MeshRenderer, eng::MeshFilter,
    eng::LineRenderer, eng::Decal, eng::DecalProjector, eng::DecalRoot, eng::DynamicDecalMesh, eng::PostProcessVolume)
