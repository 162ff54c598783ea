/*
 * Puts the training queue's state onto a panel's labels, faders, progress icon and animation.
 * Panel and queue meet through Bind, whichever finds the other first: the panel looks for the
 * queue on its own first frame, and the queue searches the scenes once from OnFrame. Bind sets up
 * the faders and animation helper, then rebuilds the existing chips from the panel's templates.
 * From then on ReloadGui copies the values held by the Deployment base onto the widgets, asking
 * for a fade or an animation only when it changes. While no panel is bound, making and placing
 * chips falls back to the base class.
 */
#include "game/tokens/Deployment2d.h"

#include "game/world/WorldController.h"

#include "foundation/core/Log.h"
#include "foundation/view/AnimatorHelper.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::AnimatorHelper;
using korvun::engine::Fader;
using korvun::engine::Log;

// ---- The panel's parts ----

void DeploymentPanel::Reflect(eng::Fields& f)
{
    // Names and handles are paired by index, so the two arrays must keep the same order: index 2,
    // for instance, is "templateTankInt" in both. A slip would give units the wrong chip.
    for (size_t i = 0; i < templates.size(); ++i)
        f.Add(kTemplateNames[i], templates[i]);
    f.Add("indicators", indicators);
    f.Add("panelGroup", panelGroup);
    f.Add("animator", animator);
    f.Add("progressFill", progressFill);
    f.Add("finished", finished);
    f.Add("sliderBox", sliderBox);
    f.Add("number", number);
    f.Add("title", title);
    f.Add("numberBadge", numberBadge);
    f.Add("chipSpacing", chipSpacing).Min(0.0f);
}

// Answers null both for a name that is not in the list and for a listed template whose handle is
// empty, so callers need only one check.
SoldierTrainingTimer* DeploymentPanel::Template(const std::string& name) const
{
    for (size_t i = 0; i < templates.size(); ++i)
        if (name == kTemplateNames[i]) return templates[i].Get();
    return nullptr;
}

void DeploymentPanel::OnFirstFrame()
{
    const WorldController* world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    // The cast gives null when the world has no queue or has one of another kind; the panel then
    // stays unbound.
    if (auto* queue = dynamic_cast<Deployment2d*>(Deployment::Of(world))) queue->Bind(*this);
}

// ---- The queue on the panel ----

Deployment2d::Deployment2d() = default;
// Defined here, where AnimatorHelper is a complete type: the header only declares it, and
// destroying the unique_ptr that holds it needs the full definition.
Deployment2d::~Deployment2d() = default;

// Binding the panel already held changes nothing, so the panel's first frame and the queue's own
// search may both arrive here without building the chips twice.
bool Deployment2d::Bind(DeploymentPanel& panel)
{
    if (m_panel.Get() == &panel) return true;
    m_panel = eng::Handle<DeploymentPanel>(panel);
    // Also set when the panel came by itself, which spares OnFrame its search.
    m_searched = true;
    // The templates are patterns only; the coalition and national ones start empty.
    for (const eng::Handle<SoldierTrainingTimer>& pattern : panel.templates)
        if (SoldierTrainingTimer* shown = pattern.Get()) shown->GetEntity().SetActive(false);
    for (const char* kind : { "templateInt", "templateNat" })
        if (SoldierTrainingTimer* pattern = panel.Template(kind)) pattern->ConfigureWithParameters(0.0f, 0);
    // The faders begin hidden to agree with the aim flags, which begin false; the first request to
    // show something is then seen as a change and starts the fade.
    if (eng::PanelGroup* group = panel.panelGroup.Get()) m_panelFader.Emplace(*group, Fader::Hidden);
    if (eng::PanelGroup* badge = panel.numberBadge.Get()) m_badgeFader.Emplace(*badge, Fader::Hidden);
    if (korvun::engine::StateSprite* marker = panel.finished.Get()) m_finishedFader.Emplace(*marker, Fader::Hidden);
    if (eng::PanelGroup* slider = panel.sliderBox.Get()) {
        Fader& fader = m_sliderFader.Emplace(*slider, Fader::Hidden);
        fader.showSpeed = kSliderFadeSpeed;
        fader.hideSpeed = kSliderFadeSpeed;
    }
    eng::Animator* animator = panel.animator.Get();
    // A controller already set on the animator is kept; the default one is loaded only when there
    // is none.
    if (animator != nullptr && animator->runtimeAnimatorController() == nullptr)
        animator->SetController(eng::AnimatorController::Load(kPanelAnimator));
    if (animator != nullptr) m_panelHelper = std::make_unique<AnimatorHelper>(animator, "Do Nothing", true, true);
    // The animator starts in its still state; an idle panel asks nothing of it.
    m_playing = "Do Nothing";
    // Chips made before the panel was on the screen move onto it.
    for (const std::unique_ptr<Trainee>& trainee : trainees) {
        if (trainee == nullptr) continue;
        if (trainee->chip != nullptr) eng::Destroy(trainee->chip->GetEntity());
        // Cleared before MakeChip, which can return without making a chip. The trainee then holds
        // null, which PlaceChips skips, and not a pointer to the destroyed chip.
        trainee->chip = nullptr;
        MakeChip(*trainee);
    }
    // MakeChip does not position anything, so the row is laid out once after all chips exist, and
    // the refresh then fills the new panel with the current values.
    PlaceChips();
    ReloadGui();
    return true;
}

// Searches the scenes a single time, since doing so each frame would be wasteful. A panel that
// appears later binds itself from its first frame.
void Deployment2d::OnFrame()
{
    if (m_panel.Get() != nullptr || m_searched) return;
    m_searched = true;
    if (DeploymentPanel* found = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<DeploymentPanel>())
        Bind(*found);
}

// May leave the trainee without a chip, when its party has no template name or the panel lacks
// that template. The unit still trains in the queue; it just has nothing on the row.
void Deployment2d::MakeChip(Trainee& trainee)
{
    DeploymentPanel* shown = m_panel.Get();
    eng::UiRect* row = shown != nullptr ? shown->indicators.Get() : nullptr;
    if (row == nullptr) {
        Deployment::MakeChip(trainee);
        return;
    }
    const std::string name = GetTrainingTimerTemplate(trainee.party, trainee.attachments);
    if (name.empty()) return;
    const SoldierTrainingTimer* pattern = shown->Template(name);
    if (pattern == nullptr) {
        Log::Debug("The deployment panel has no chip template for party {0} with {1} attachments",
            static_cast<int32_t>(trainee.party), trainee.attachments.size());
        return;
    }
    eng::Entity& chip = eng::Instantiate(pattern->GetEntity(), &row->GetEntity().GetTransform());
    SoldierTrainingTimer* timer = chip.Get<SoldierTrainingTimer>();
    DeploymentDragger* dragger = chip.Get<DeploymentDragger>();
    if (dragger == nullptr) dragger = &chip.Add<DeploymentDragger>();
    // The dragger keeps plain pointers. The trainee's address holds while the queue grows, because
    // the vector stores unique_ptrs and not the trainees themselves.
    dragger->deployment = this;
    dragger->trainee = &trainee;
    timer->templateName = name;
    // Until its first turn the chip counts the months at the full rate of training.
    timer->ConfigureWithParameters(trainee.fill(), static_cast<int32_t>(std::ceil(trainee.timeleft() / 6.0f)));
    // Bind switched the pattern off, so the copy has to be switched on, and this waits until its
    // dragger and figures are set.
    chip.SetActive(true);
    trainee.chip = timer;
}

// Only trainees with a chip take a place, so one without leaves no gap. At a spacing of 50 the
// chips stand at 0, 50, 100 and so on, in queue order.
void Deployment2d::PlaceChips()
{
    DeploymentPanel* shown = m_panel.Get();
    if (shown == nullptr || shown->indicators.Get() == nullptr) {
        Deployment::PlaceChips();
        return;
    }
    float x = 0.0f;
    for (const std::unique_ptr<Trainee>& t : trainees) {
        if (t == nullptr || t->chip == nullptr) continue;
        if (auto* rect = t->chip->GetEntity().Get<eng::UiRect>()) rect->SetAnchoredPosition({ x, 0.0f });
        x += shown->chipSpacing;
    }
}

// With no fader the aim is left unrecorded, so the same request still counts as a change once a
// fader exists.
void Deployment2d::Aim(korvun::engine::OwnedFader& fader, bool& aim, bool show)
{
    if (!fader || aim == show) return;
    aim = show;
    show ? fader->FadeIn() : fader->FadeOut();
}

void Deployment2d::ReloadGui()
{
    // Runs first because everything copied below is read from the base's fields, and before the
    // panel check so that a queue without a panel is refreshed too.
    Deployment::ReloadGui();
    DeploymentPanel* shown = m_panel.Get();
    if (shown == nullptr) return;
    if (eng::Label* count = shown->number.Get()) count->SetText(std::to_string(numberShown));
    if (eng::Label* heading = shown->title.Get()) heading->SetText(title);
    // A fade is asked for only when where it heads changes: each asking starts the fader's routine again.
    Aim(m_badgeFader, m_badgeAim, badgeShown);
    Aim(m_panelFader, m_panelAim, panelShown);
    Aim(m_finishedFader, m_finishedAim, finishedShown);
    if (!sliderBoxShown) Aim(m_sliderFader, m_sliderAim, false);
    korvun::engine::StateSprite* icon = shown->progressFill.Get();
    korvun::engine::StateSprite* marker = shown->finished.Get();
    if (eng::Image* picture = icon != nullptr ? icon->image.Get() : nullptr) picture->fillAmount = progressFill;
    // An empty state leaves the icon and marker with their last look. Otherwise each is switched
    // only when its state differs.
    if (!progressState.empty()) {
        if (icon != nullptr && icon->GetState() != progressState) icon->SwitchState(progressState);
        if (marker != nullptr && marker->GetState() != progressState) marker->SwitchState(progressState);
    }
    ShowPanel();
}

// Called on each refresh, so it compares with the last animation begun; without that the pulse
// would be asked for again every time. Only "DeploymentPulse" loops, the others play once.
void Deployment2d::ShowPanel()
{
    if (m_panelHelper == nullptr || m_playing == panelAnimation) return;
    m_playing = panelAnimation;
    if (panelAnimation == "DeploymentPulse")
        m_panelHelper->Loop(panelAnimation, AnimatorHelper::kForever);
    else
        m_panelHelper->Play(panelAnimation);
}

} // namespace korvun::game
