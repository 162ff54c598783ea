/*
 * Turns value changes into texts that drift and fade. SetValue works out the difference and its
 * colour, and Show copies the hidden template and adds the copy to the list. OnFrame then moves
 * and fades each copy until its alpha runs out, when the copy is destroyed and its entry dropped.
 */
#include "foundation/view/FlyingText.h"

#include "foundation/core/Format.h"
#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/Language.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <cmath>

namespace korvun::ui {

using korvun::engine::Locale;

void FlyingText::OnCreated()
{
    if (eng::Entity* text = container.Get()) text->SetActive(false);
}

std::string FlyingText::ChangeText(float diff) const
{
    // The sign is added separately below, so the amount is written without one. In right-to-left
    // languages a space parts the two.
    const float amount = std::fabs(diff);
    const std::string written = isMoney ? Locale::Money(amount, 0) : korvun::engine::Format("{0}", amount);
    const char* sign = diff > 0.0f ? "+" : "-";
    return korvun::engine::Format(Locale::CurrentLanguage().rightToLeft ? "{0} {1}" : "{0}{1}", sign, written);
}

// Null without a template. The returned pointer stays good while other texts come and go, because
// a list does not move its elements, but it ends with its own entry.
FlyingText::Bundle* FlyingText::Show(const std::string& text)
{
    eng::Entity* original = container.Get();
    if (original == nullptr) return nullptr;
    eng::Entity& copy = eng::Instantiate(*original, original->GetTransform().Parent());
    Bundle bundle;
    bundle.container = copy;
    bundle.text = copy.GetInChildren<eng::Label>(true);
    bundle.panelGroup = copy.GetInChildren<eng::PanelGroup>(true);
    if (eng::Label* label = bundle.text.Get()) label->SetText(text);
    copy.SetActive(true);
    texts.push_back(std::move(bundle));
    return &texts.back();
}

void FlyingText::SetValue(float value, bool wasFromAnotherPlayer)
{
    const float diff = value - lastValue;
    if (diff == 0.0f) return;
    // With a last value of 100, a new value of 130 shows +30 in the positive colour; 120 after
    // that shows -10 in the negative one. Another player's colour takes precedence over both.
    if (Bundle* bundle = Show(ChangeText(diff))) {
        if (eng::Label* label = bundle->text.Get())
            label->color = wasFromAnotherPlayer ? otherPlayerColor : (diff > 0.0f ? positive : negative);
    }
    // Moves on even when no text could be shown, so the next difference starts from this value.
    lastValue = value;
}

void FlyingText::SetValue(const std::string& label)
{
    Show(label);
}

void FlyingText::OnFrame()
{
    const float dt = korvun::engine::FoundationSimulator::realTime();
    for (auto it = texts.begin(); it != texts.end();) {
        eng::Entity* copy = it->container.Get();
        // The copy may have been destroyed elsewhere, for instance along with its parent; its
        // entry goes too.
        if (copy == nullptr) {
            it = texts.erase(it);
            continue;
        }
        eng::Transform& transform = copy->GetTransform();
        const eng::Vector3 at = transform.LocalPosition();
        // At multiplier 1 and direction (0, 1) a text rises 100 units a second, so 2 units in a
        // step of 0.02 seconds.
        const float step = speedMultiplier * 100.0f * dt;
        transform.SetLocalPosition({ at.x + step * direction.x, at.y + step * direction.y, at.z });
        it->elapsed += dt;
        // Falls by one a second: a time of 1 gives 0.75 after a quarter second, while a time of 2
        // stays above 1 for the first second and fades in the last.
        const float alpha = timeBeforeFading - it->elapsed;
        if (eng::PanelGroup* group = it->panelGroup.Get())
            group->alpha = alpha;
        else if (eng::Label* label = it->text.Get())
            label->color.a = alpha;
        if (alpha <= 0.0f) {
            eng::Destroy(*copy);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

void FlyingText::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    // Texts still in flight are not saved, only the value they were measured from.
    context.Serialize(lastValue);
}

void FlyingText::Reflect(eng::Fields& f)
{
    f.Add("container", container);
    f.Add("speedMultiplier", speedMultiplier);
    f.Add("isMoney", isMoney);
    f.Add("direction", direction);
    f.Add("positive", positive);
    f.Add("negative", negative);
    f.Add("otherPlayerColor", otherPlayerColor);
    f.Add("timeBeforeFading", timeBeforeFading);
}

} // namespace korvun::ui
