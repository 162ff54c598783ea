#pragma once

#include "game/world/DebugHooks.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Label;
class Slider;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class GameView;

/// The debug window's card of live sliders: each frame the world registers the sliders that apply now (the
/// selected zone's, or the region's), and the card shows one row per title with its value, kept in the order the
/// titles first came. A row whose title was not registered in a frame goes at the end of that frame; moving a
/// slider runs its action on the simulation.
class DebugSliderRows : public eng::Script {
    ENG_SCRIPT(DebugSliderRows, 0)

public:
    /// One slider row.
    struct Bundle {
        int32_t generation = 0; ///< The frame pass of the last registration.
        eng::Handle<eng::Slider> slider;
        eng::Handle<eng::Label> title;
        eng::Handle<eng::Label> value;
        eng::Handle<eng::Entity> row;
        DebugSliders::Changed e;
        eng::Connection moved;
    };
    static constexpr float kRowHeight = 40.0f;

    /// The card over the whole of the parent.
    static DebugSliderRows& Build(eng::Transform& parent, const std::string& name);

    /// Shows the row of the title with the value and range, making it when new, and binds it to the action.
    void Register(const std::string& title, float initial, float min, float max, DebugSliders::Changed callback);
    /// The developer moved the row's slider.
    void OnSliderChanged(Bundle& bundle);
    /// Lets the world register its sliders, then drops the rows it did not register.
    void Refresh();
    /// The row of that title; none.
    Bundle* Find(const std::string& title);
    /// The titles shown, top to bottom.
    std::vector<std::string> Titles() const;

    eng::Handle<eng::UiRect> content;
    eng::Handle<GameView> gameView;
    std::string valueFormat = "{0:F3}";
    int32_t generation = 0;
    std::vector<std::shared_ptr<Bundle>> lookup; ///< In the order the rows were made.

protected:
    void OnLateFrame() override;

private:
    void Place();
};

} // namespace korvun::game
