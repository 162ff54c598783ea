/*
 * Dresses a notice, fades it in and removes its entity once its content has faded out. Init fills
 * in the text, picture and colours, builds the two faders over the content and the backing, and
 * starts them together with the rise. FadeOut starts the way back, and the content fader's hide
 * event ends the notice's life.
 */
#include "game/view/VerticalNotification.h"

#include "game/view/SpriteGenerator.h"

#include "foundation/view/StateSprite.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::ui {

void VerticalNotification::Reflect(eng::Fields& f)
{
    f.Add("label", label);
    f.Add("icon", icon);
    f.Add("contentCanvas", contentCanvas);
    f.Add("speedMultiplier", speedMultiplier);
    f.Add("backgroundCanvas", backgroundCanvas);
    f.Add("background", background);
    f.Add("backgroundState", backgroundState);
}

void VerticalNotification::Init(std::string_view text, std::string_view iconPath, eng::Color foreground,
    eng::Color backgroundColor, eng::Vector3 at)
{
    // Only remembered here: Init leaves the notice's transform alone.
    spawnPosition = at;
    if (eng::Label* shown = label.Get()) shown->SetText(std::string(text));
    eng::Image* picture = icon.Get();
    if (korvun::engine::SpriteGenerator::HasPicture(iconPath)) {
        if (picture != nullptr) picture->sprite = eng::Resources::LoadSprite(iconPath);
    } else
        korvun::engine::Log::Warning("Unable to load Sprite {0} for VerticalNotification", std::string(iconPath));
    if (eng::Image* backing = background.Get()) backing->color = backgroundColor;
    if (eng::Label* shown = label.Get()) shown->color = foreground;
    if (picture != nullptr) picture->color = foreground;
    GetEntity().SetActive(true);
    using korvun::engine::Fader;
    if (eng::PanelGroup* content = contentCanvas.Get()) {
        contentFader.Emplace(*content, Fader::Hidden);
        // Once the content has faded out the notice has done its work.
        eng::Handle<eng::Entity> self(GetEntity());
        // The callback holds a handle to the entity, not a bare pointer, and checks it before
        // destroying. Removal hangs on the content fader alone, so the backing's fade does not
        // delay it.
        m_gone = contentFader->OnDidHide.Connect([self](Fader&) {
            if (eng::Entity* notice = self.Get()) eng::Destroy(*notice);
        });
    }
    if (eng::PanelGroup* backing = backgroundCanvas.Get()) {
        backgroundFader.Emplace(*backing, Fader::Hidden);
        // Set before FadeIn below, so that the backing's first fade already ends at 0.8.
        backgroundFader->maxAlpha = kBackgroundAlpha;
    }
    // Rebuilt because the header's initial value ignores speedMultiplier: a factor of 2 gives a
    // speed of 0.7.
    interpolator = korvun::engine::Interpolator<float>(
        0.0f, kRise, kRiseSpeed * speedMultiplier, korvun::engine::EasingMode::Linear, false, 0.0f);
    for (const korvun::engine::OwnedFader* fader : { &contentFader, &backgroundFader })
        if (*fader) (*fader)->FadeIn();
    interpolator.FadeIn();
}

void VerticalNotification::FadeOut()
{
    // Either panel group may be absent from the template, which leaves its fader empty.
    for (const korvun::engine::OwnedFader* fader : { &contentFader, &backgroundFader })
        if (*fader) (*fader)->FadeOut();
}

} // namespace korvun::ui
