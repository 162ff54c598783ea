#include "eng/core/ComponentType.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/Mask.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Slider.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

ENG_COMPONENT_LIBRARY(eng_ui, eng::UiRect, eng::Canvas, eng::PanelGroup, eng::Image, eng::Label, eng::Button,
    eng::Toggle, eng::ToggleGroup, eng::Slider, eng::EmptyGraphic, eng::ScrollRect, eng::RecyclingScrollList,
    eng::CellView, eng::LayoutElement, eng::HorizontalLayoutGroup, eng::VerticalLayoutGroup, eng::GridLayoutGroup,
    eng::ContentSizeFitter, eng::Dropdown, eng::DropdownItem, eng::DropdownBlocker, eng::Mask, eng::RectMask2D,
    eng::TextField)
