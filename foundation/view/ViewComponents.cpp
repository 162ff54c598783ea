// The view toolkit's base component types, kept in every program that links it so layouts can name them.

#include "foundation/view/FillImage.h"
#include "foundation/view/FillSprite.h"
#include "foundation/view/StateSprite.h"

ENG_COMPONENT_LIBRARY(
    foundation_view, korvun::engine::FillImage, korvun::engine::FillSprite, korvun::engine::StateSprite)
