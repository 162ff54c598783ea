// The view toolkit's component types, kept in every program that links it so templates can name them.

#include "foundation/view/Cloak.h"
#include "foundation/view/ScreenSpace.h"
#include "foundation/view/ScreenSpaceObject.h"
#include "foundation/view/TerrainObject.h"
#include "foundation/view/TetrisBar.h"
#include "foundation/view/ToolTip.h"
#include "foundation/view/ToolTipComponent.h"
#include "foundation/view/UIArrow.h"
#include "foundation/view/UIArrowHandle.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(foundation_view, korvun::engine::Cloak, korvun::engine::ScreenSpace,
    korvun::engine::ScreenSpaceObject, korvun::engine::TerrainObject, korvun::engine::TetrisBar,
    korvun::engine::UIArrowHandle, korvun::ui::ToolTip, korvun::ui::ToolTipComponent, korvun::ui::UIArrow)
