#pragma once

#include "game/view/CenterConsole.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::ui {
class ProgressIndicator;
}

namespace korvun::game {

/// The region's console: its stability against its insecurity, and its government and hostile supporters. A
/// click opens the region window.
class RegionConsole final : public CenterConsole {
    ENG_SCRIPT(RegionConsole, 0)
    ENG_METHODS(OnClick)

public:
    virtual void ReloadGui();
    void OnClick() override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::ui::ProgressIndicator> greenIndicator;
    eng::Handle<korvun::ui::ProgressIndicator> redIndicator;
    eng::Handle<eng::Label> textIndicator;
    eng::Handle<eng::Label> leftText;
    eng::Handle<eng::Label> rightText;
    eng::Handle<eng::Entity> LeftSectionsupportersBox;
};

} // namespace korvun::game
