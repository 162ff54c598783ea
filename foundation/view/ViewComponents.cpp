#include "foundation/view/DoubleButton.h"
#include "foundation/view/ErrorBox.h"
#include "foundation/view/ErrorMessageRow.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/Lines2D.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/SimpleBars.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(foundation_view, korvun::engine::DoubleButton, korvun::engine::ErrorBox,
    korvun::engine::ErrorMessageRow, korvun::engine::Lines2D, korvun::engine::SimpleBars, korvun::ui::FlyingText,
    korvun::ui::ProgressBar, korvun::ui::ProgressIndicator)
