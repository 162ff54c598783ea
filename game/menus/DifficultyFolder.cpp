/*
 * Builds a folder picture with a stamp and a seal, and fades these in or out one after the other.
 * Only one blend runs at a time, in stampBlend; its continuation starts the next blend or a final
 * wait, and OnFrame drives both. Blend progress is copied to the alpha of the picture and its
 * labels, which is also what StampShown and SealShown read. The callback given to OnSelect is
 * called from OnFrame when the wait is over, so nothing finishes unless frames are stepped.
 */
#include "game/menus/DifficultyFolder.h"

#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <utility>

namespace korvun::game {

using korvun::engine::BlendBundle;
using korvun::engine::Locale;
using korvun::engine::SoundController;

namespace {

constexpr eng::Color kFolder { 0.78f, 0.68f, 0.47f, 1 };
constexpr eng::Color kInk { 0.72f, 0.14f, 0.12f, 1 };
constexpr eng::Color kWax { 0.56f, 0.09f, 0.10f, 1 };

/// A picture of the folder with a material of its own, whose "_Blend" the stamp's blend carries.
eng::Image& AddStampPicture(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Color colour)
{
    eng::Image& picture = AddPanel(parent, name, anchorMin, anchorMax, colour);
    picture.raycastTarget = false;
    // OnFrame finds the picture of a running blend by comparing materials, so the stamp and the
    // seal must not share one.
    picture.material = std::make_shared<eng::Material>(nullptr, name + "-DifficultyFolder");
    picture.material->SetFloat("_Blend", 0);
    return picture;
}

} // namespace

DifficultyFolder& DifficultyFolder::Build(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::Image& folder = AddPanel(parent, name, anchorMin, anchorMax, kFolder);
    folder.raycastTarget = false;
    DifficultyFolder& made = folder.GetEntity().Add<DifficultyFolder>();
    eng::Transform& root = folder.GetTransform();
    AddLabel(root, "Dossier", Locale::Text("CAMPAIGN DOSSIER"), 18, { 0.04f, 0.7f }, { 0.62f, 0.97f },
        { 0.25f, 0.2f, 0.14f, 1 });
    eng::Image& stamp = AddStampPicture(root, "Approved", { 0.04f, 0.1f }, { 0.62f, 0.66f }, kInk);
    AddLabel(stamp.GetTransform(), "Text", Locale::Text("APPROVED"), 30, { 0.04f, 0.08f }, { 0.96f, 0.92f },
        { 0.98f, 0.93f, 0.86f, 1 });
    made.approvedStamp = &stamp;
    eng::Image& seal = AddStampPicture(root, "Seal", { 0.68f, 0.08f }, { 0.96f, 0.92f }, kWax);
    seal.sprite = korvun::game::LoadPortrait("sprites/dots/dot");
    seal.preserveAspect = true;
    made.seal = &seal;
    made.Show(&stamp, 0);
    made.Show(&seal, 0);
    folder.GetEntity().SetActive(false);
    return made;
}

void DifficultyFolder::Show(eng::Image* picture, float value) const
{
    if (picture == nullptr) return;
    picture->color.a = value;
    // The picture's own text fades with it.
    for (eng::Label* text : picture->GetEntity().GetAllInChildren<eng::Label>(true))
        text->color.a = value;
}

float DifficultyFolder::StampShown() const
{
    return approvedStamp ? approvedStamp->color.a : 0.0f;
}

float DifficultyFolder::SealShown() const
{
    return seal ? seal->color.a : 0.0f;
}

// Replaces whatever blend is running; one cut short this way never gets to call its `then`.
void DifficultyFolder::Blend(eng::Image& picture, float from, float to, float speed, std::function<void()> then)
{
    stampBlend = std::make_unique<BlendBundle>(picture.material, "_MainTex", "_Blend", from, to, speed);
    stampBlend->onBlendComplete = std::move(then);
}

// Dropping the blend also shows OnFrame that it has come to rest. OnFrame looks at the timer only
// while m_stalling is set, so an elapsed timer does nothing by itself.
void DifficultyFolder::Stall(float seconds)
{
    stampBlend.reset();
    stallTimer.Restart(seconds, false);
    m_stalling = true;
}

void DifficultyFolder::OnSelect(std::function<void()> then)
{
    onComplete = std::move(then);
    SoundController::Play(kStampSound, SoundController::Group::sfx, 1.0f);
    eng::Image* stamp = approvedStamp.Get();
    // Without a stamp picture there is nothing to blend, but the caller still waits for its
    // callback, so the wait starts at once.
    if (stamp == nullptr) {
        Stall(kStallAfterStamp);
        return;
    }
    Blend(*stamp, 0, 1, kStampSpeed, [this] {
        if (eng::Image* wax = seal.Get())
            Blend(*wax, 0, 1, kStampSpeed, [this] { Stall(kStallAfterStamp); });
        else
            Stall(kStallAfterStamp);
    });
}

// Runs the same chain as OnSelect with the values turned round, the stamp first and then the seal.
// It leaves onComplete as it is.
void DifficultyFolder::HideStamp()
{
    eng::Image* stamp = approvedStamp.Get();
    if (stamp == nullptr) return;
    Blend(*stamp, 1, 0, kLiftSpeed, [this] {
        if (eng::Image* wax = seal.Get())
            Blend(*wax, 1, 0, kLiftSpeed, [this] { Stall(kStallAfterLift); });
        else
            Stall(kStallAfterLift);
    });
}

void DifficultyFolder::OnFrame()
{
    if (stampBlend) {
        // Update may run the continuation, which replaces or drops stampBlend, so the material and
        // the end value are copied first.
        const std::shared_ptr<eng::Material> blended = stampBlend->mat;
        const float end = stampBlend->interpolator.to();
        BlendBundle* running = stampBlend.get();
        running->Update(eng::Time::deltaTime());
        // A blend that came to rest was replaced by its continuation: its picture stands at its end value.
        const bool rested = stampBlend.get() != running;
        // As the stamp's blend from 0 to 1 rests, stampBlend already holds the seal's: the stamp
        // is set to 1 here, and the seal starts moving in the next frame.
        const float value = rested ? end : running->interpolator.current;
        if (rested && blended) blended->SetFloat("_Blend", end);
        for (eng::Image* picture : { approvedStamp.Get(), seal.Get() })
            if (picture != nullptr && picture->material == blended) Show(picture, value);
    }
    if (m_stalling && stallTimer.Elapsed()) {
        m_stalling = false;
        stallTimer.Restart(0, false);
        stallTimer.Pause();
        if (std::function<void()> done = std::move(onComplete)) {
            // Cleared before the call, so a callback that selects the folder again keeps the new
            // onComplete it sets.
            onComplete = nullptr;
            done();
        }
    }
}

} // namespace korvun::game
