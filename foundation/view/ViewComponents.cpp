// The view toolkit's base component types, kept in every program that links it so layouts can name them.

#include "foundation/view/BarChart.h"
#include "foundation/view/DoubleButton.h"
#include "foundation/view/ErrorBox.h"
#include "foundation/view/ErrorMessageRow.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/FillSprite.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/GridPopup.h"
#include "foundation/view/InfiniteScroller.h"
#include "foundation/view/LabelIconButton.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/LineGraphLegend.h"
#include "foundation/view/Lines2D.h"
#include "foundation/view/ListAdjustments.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"
#include "foundation/view/Popup.h"
#include "foundation/view/Presets.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/ScrollSnap.h"
#include "foundation/view/SimpleBars.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"
#include "foundation/view/SmallViewComponents.h"
#include "foundation/view/SpriteResize.h"
#include "foundation/view/StateSprite.h"
#include "foundation/view/TemplateParts.h"

#include "eng/core/ComponentType.h"

// The call stands outside every namespace, so each type is spelled with its full one. Entries do
// not pair off with headers: TemplateParts.h alone supplies five, IconButton, LabelButton,
// LabelIcon, Comment and KorvunInputField, while its RAAI stays out because it is no eng::Script.
// A new component of this toolkit needs both its header among the includes and its name in this
// list. The whole list is one macro call: the comments between the groups are gone before the
// macro expands, but every comma separates arguments, so a comma must follow each entry except the
// last.
ENG_COMPONENT_LIBRARY(foundation_view, korvun::engine::DoubleButton, korvun::engine::ErrorBox,
    korvun::engine::ErrorMessageRow, korvun::engine::FillImage, korvun::engine::FillSprite, korvun::engine::Lines2D,
    korvun::engine::SimpleBars, korvun::engine::StateSprite, korvun::ui::FlyingText, korvun::ui::ProgressBar,
    korvun::ui::ProgressIndicator, korvun::ui::LineGraph, korvun::ui::LineGraphLegend, korvun::ui::SimpleLines,
    korvun::ui::SimpleLinesFill, korvun::ui::SimpleLinesAxis, korvun::ui::PieChart, korvun::ui::PieSlice,
    korvun::ui::Bar, korvun::ui::BarChart,
    // Popups and the parts templates are built from.
    com::korvunworks::foundation::Popup, com::korvunworks::foundation::GridPopup,
    com::korvunworks::foundation::GridPopupCell, com::korvunworks::foundation::LabelIconButton,
    com::korvunworks::foundation::SpinningWheel, com::korvunworks::foundation::IconButton,
    com::korvunworks::foundation::LabelButton, com::korvunworks::foundation::LabelIcon,
    com::korvunworks::foundation::Comment, com::korvunworks::foundation::KorvunInputField,
    // Choosers and sizing.
    com::korvunworks::foundation::SpriteResize, com::korvunworks::foundation::presets::UsesPreset,
    korvun::ui::KorvunDropdown, korvun::engine::AlternateDropdownColor, korvun::engine::ui::UpdateScrollView)
