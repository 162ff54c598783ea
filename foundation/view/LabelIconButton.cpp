/*
 * Exposes a button's parts to field reflection, and runs a spinner that Show and Hide switch
 * through its whole entity.
 */
#include "foundation/view/LabelIconButton.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

namespace com::korvunworks::foundation {

void LabelIconButton::Reflect(eng::Fields& f)
{
    f.Add("label", label);
    f.Add("icon", icon);
    f.Add("button", button);
}

void SpinningWheel::Show()
{
    GetEntity().SetActive(true);
}

void SpinningWheel::Hide()
{
    GetEntity().SetActive(false);
}

void SpinningWheel::OnFrame()
{
    eng::Transform& transform = GetTransform();
    eng::Vector3 angles = transform.LocalEulerAngles();
    // Scaling by frame time keeps the speed independent of the frame rate: at -200, a frame of
    // 0.05 s turns it by -10 degrees.
    angles.z += rotationRate * eng::Time::deltaTime();
    transform.SetLocalEulerAngles(angles);
}

void SpinningWheel::Reflect(eng::Fields& f)
{
    f.Add("rotationRate", rotationRate);
}

} // namespace com::korvunworks::foundation
