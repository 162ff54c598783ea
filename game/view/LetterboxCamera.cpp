/*
 * Fits a camera's drawing rectangle to the screen. Creation and every change of screen size lead
 * to UpdateAspect, which stores the size it used, has LetterboxRect pick an aspect and writes the
 * rectangle to the camera. OnFrame compares against that stored size, so a frame without a resize
 * costs two comparisons at most.
 */
#include "game/view/LetterboxCamera.h"

#include "game/app/tables/Constants.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

eng::Rect LetterboxCamera::LetterboxRect(float screenAspect, std::span<const float> supported, float& chosen)
{
    // With no supported aspects this value stays, the difference below is 0 and the whole screen
    // is used.
    chosen = screenAspect;
    float nearest_distance = 0.0f;
    for (size_t i = 0; i < supported.size(); ++i) {
        const float distance = std::abs(supported[i] - screenAspect);
        if (i == 0 || distance < nearest_distance) {
            nearest_distance = distance;
            chosen = supported[i];
        }
    }
    if (std::abs(screenAspect - chosen) <= kAspectTolerance) return { 0.0f, 0.0f, 1.0f, 1.0f };
    if (screenAspect > chosen) {
        // A screen of 2.0 with 1.6 chosen gives a width of 0.8 and an x of 0.1, so each side bar
        // takes a tenth.
        const float width = chosen / screenAspect;
        return { (1.0f - width) * 0.5f, 0.0f, width, 1.0f };
    }
    const float height = screenAspect / chosen;
    return { 0.0f, (1.0f - height) * 0.5f, 1.0f, height };
}

void LetterboxCamera::UpdateAspect()
{
    lastScreenWidth = eng::Screen::Width();
    lastScreenHeight = eng::Screen::Height();
    // A height of 0 counts as 1, which keeps the division finite.
    const float aspect = static_cast<float>(lastScreenWidth) / static_cast<float>(std::max(lastScreenHeight, 1));
    const eng::Rect rect = LetterboxRect(aspect, Constants::SupportedAspectRatios, currentAspect);
    if (eng::Camera* camera = targetCamera.Get()) camera->rect = rect;
}

eng::Vector3 LetterboxCamera::ScreenToLetterboxView(eng::Vector2 screen) const
{
    const eng::Camera* camera = targetCamera.Get();
    if (camera == nullptr) return { screen.x, screen.y, 0.0f };
    // The camera's own z stands for the depth along its view, as the interface's anchoring expects.
    return camera->ScreenToWorldPoint({ screen.x, screen.y, camera->GetTransform().Position().z });
}

void LetterboxCamera::OnCreated()
{
    // A camera set beforehand wins; otherwise the one on the same entity is taken, before the
    // first fit needs it.
    if (!targetCamera.Get()) targetCamera = GetEntity().Get<eng::Camera>();
    UpdateAspect();
}

void LetterboxCamera::OnFrame()
{
    if (eng::Screen::Width() != lastScreenWidth || eng::Screen::Height() != lastScreenHeight) UpdateAspect();
}

void LetterboxCamera::Reflect(eng::Fields& f)
{
    f.Add("targetCamera", targetCamera);
}

} // namespace korvun::game
