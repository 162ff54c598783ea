/*
 * Shows a co-op campaign as a row of diamonds, one per stage, and blinks the stage to be played
 * next. The bar turns a list of difficulties and a win count into one call per diamond. In each
 * diamond SetDifficulty first returns everything to a steady state, and the two MakeCurrent
 * methods then switch blinking on. OnFrame flips the marker or the gem whenever the timer runs out
 * and starts it again. Build must come first, as it creates the parts the handles point to.
 */
#include "game/menus/CoopBar.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Difficulty.h"
#include "game/view/ToolTip.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

using korvun::engine::StateSprite;

namespace {

/// The gems' colours by difficulty, easiest first.
constexpr eng::Color kGemColours[] {
    { 0.45f, 0.78f, 0.42f, 1.0f },
    { 0.32f, 0.62f, 0.92f, 1.0f },
    { 0.93f, 0.60f, 0.20f, 1.0f },
    { 0.86f, 0.22f, 0.24f, 1.0f },
};
constexpr eng::Color kSocket { 0.16f, 0.18f, 0.22f, 0.9f };
constexpr eng::Color kMarker { 1.0f, 1.0f, 1.0f, 1.0f };

} // namespace

// Gives the stage an equal share of the parent's width: stage 2 of 9 spans about 0.22 to 0.33. The
// stage index counts from 0, the name from 1.
CoopDiamond& CoopDiamond::Build(eng::Transform& parent, int32_t stage, int32_t stages)
{
    const float width = 1.0f / static_cast<float>(stages);
    const float left = width * static_cast<float>(stage);
    eng::UiRect& rect = AddRect(parent, "Diamond " + std::to_string(stage + 1), { left, 0 }, { left + width, 1 });
    eng::Transform& slot = rect.GetTransform();
    // The socket, the marker of the current stage round it, and the gem, each turned a quarter to stand on a tip.
    auto square = [&slot](const char* name, float size, eng::Color colour) -> eng::Image& {
        eng::Image& image = AddPanel(slot, name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, colour, { size, size });
        image.GetTransform().SetLocalEulerAngles({ 0, 0, 45 });
        return image;
    };
    // The sizes 30, 24 and 18 nest, so the marker shows as a rim round the socket and the socket
    // as a rim round the gem.
    eng::Image& marker = square("Current", 30, kMarker);
    eng::PanelGroup& markerGroup = marker.GetEntity().Add<eng::PanelGroup>();
    markerGroup.alpha = 0.0f;
    square("Socket", 24, kSocket);
    eng::Image& gem = square("Gem", 18, kGemColours[0]);
    StateSprite& states = gem.GetEntity().Add<StateSprite>();
    states.image = &gem;
    for (int32_t difficulty = 0; difficulty < 4; ++difficulty) {
        // The states are named "0" to "3", the same strings SetDifficulty builds from its number.
        // A new difficulty needs a colour, a state here and a wider range check there.
        StateSprite::Bundle look(std::to_string(difficulty), eng::Resources::LoadSprite("sprites/hud/Panel"));
        look.color = kGemColours[difficulty];
        states.images.push_back(look);
    }
    korvun::ui::ToolTip& tip = gem.GetEntity().Add<korvun::ui::ToolTip>();
    CoopDiamond& diamond = rect.GetEntity().Add<CoopDiamond>();
    diamond.diamondState = &states;
    diamond.tooltip = &tip;
    diamond.currentCanvas = &markerGroup;
    gem.GetEntity().SetActive(false);
    return diamond;
}

void CoopDiamond::ShowGem(bool shown)
{
    if (diamondState) diamondState->GetEntity().SetActive(shown);
}

// Reads the gem's own switch, which OnFrame flips, so it can be false for half of each blink.
bool CoopDiamond::GemShown() const
{
    return diamondState && diamondState->GetEntity().ActiveSelf();
}

float CoopDiamond::MarkerAlpha() const
{
    return currentCanvas ? currentCanvas->alpha : 0.0f;
}

// Stops any blinking and hides the marker before it looks at the number, so it works as a reset
// too. Values outside 0 to 3, such as -1 for a stage not won, hide the gem and turn off its
// tooltip.
void CoopDiamond::SetDifficulty(int32_t difficulty)
{
    flashTimer.reset();
    isCurrent = false;
    if (currentCanvas) currentCanvas->alpha = 0.0f;
    if (difficulty < 0 || difficulty > 3) {
        ShowGem(false);
        if (tooltip) tooltip->SetEnabled(false);
        return;
    }
    ShowGem(true);
    if (diamondState) diamondState->SwitchState(std::to_string(difficulty));
    if (tooltip) {
        tooltip->SetText(Difficulty::ByName(difficulty));
        tooltip->SetEnabled(true);
    }
}

void CoopDiamond::MakeCurrentLevel()
{
    // Must come first: it clears isCurrent and the timer, which the lines below set again.
    SetDifficulty(-1);
    isCurrent = true;
    isCurrentDifficulty = false;
    if (currentCanvas) currentCanvas->alpha = 1.0f;
    flashTimer.emplace(kFlashSeconds, TimerType::GUI, true);
}

// Here the gem blinks and the marker stays hidden, so the difficulty won before can still be seen.
void CoopDiamond::MakeCurrentLevelWithDifficulty(int32_t difficulty)
{
    SetDifficulty(difficulty);
    isCurrent = true;
    isCurrentDifficulty = true;
    if (currentCanvas) currentCanvas->alpha = 0.0f;
    flashTimer.emplace(kFlashSeconds, TimerType::GUI, true);
}

void CoopDiamond::OnFrame()
{
    if (!isCurrent || !flashTimer || !flashTimer->Elapsed()) return;
    if (isCurrentDifficulty)
        ShowGem(!GemShown());
    else if (currentCanvas)
        currentCanvas->alpha = currentCanvas->alpha == 1.0f ? 0.0f : 1.0f;
    // The timer restarts from this frame, so a full on and off cycle takes about two seconds.
    flashTimer.emplace(kFlashSeconds, TimerType::GUI, true);
}

CoopBar& CoopBar::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Co-Op Bar", { 0, 0 }, { 1, 1 });
    CoopBar& bar = rect.GetEntity().Add<CoopBar>();
    for (int32_t stage = 0; stage < kStages; ++stage)
        bar.diamonds.emplace_back(&CoopDiamond::Build(rect.GetTransform(), stage, kStages));
    rect.GetEntity().SetActive(false);
    return bar;
}

void CoopBar::PopulateAndShow(const GameSettings::CoopProgress& progress, int32_t wins)
{
    PopulateAndShow(progress.difficulties, wins);
}

// The bar is switched on before the list is checked, so a list of the wrong length shows the bar
// with what it held before.
void CoopBar::PopulateAndShow(const std::vector<int32_t>& difficulties, int32_t wins)
{
    GetEntity().SetActive(true);
    ChangePopulatedData(difficulties, wins);
}

void CoopBar::ChangePopulatedData(const GameSettings::CoopProgress& progress, int32_t wins)
{
    ChangePopulatedData(progress.difficulties, wins);
}

// The win count is also the index of the current stage: with 3 wins, diamond 3 blinks and the
// others show their own difficulty. With 9 wins no index matches, so nothing blinks.
void CoopBar::ChangePopulatedData(const std::vector<int32_t>& difficulties, int32_t wins)
{
    if (diamonds.empty() || diamonds.size() != difficulties.size()) return;
    for (size_t i = 0; i < diamonds.size(); ++i) {
        CoopDiamond* diamond = diamonds[i].Get();
        if (!diamond) continue;
        const int32_t difficulty = difficulties[i];
        if (static_cast<int32_t>(i) != wins)
            diamond->SetDifficulty(difficulty);
        else if (i + 1 == diamonds.size() && difficulty != -1)
            diamond->MakeCurrentLevelWithDifficulty(difficulty);
        else
            diamond->MakeCurrentLevel();
    }
}

// The diamonds keep their state, so showing the bar again without new data would bring back the
// same picture.
void CoopBar::Hide()
{
    GetEntity().SetActive(false);
}

} // namespace korvun::game
