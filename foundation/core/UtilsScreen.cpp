#include "foundation/core/Utils.h"

#include "eng/core/Screen.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderState.h"
#include "eng/render/Texture.h"
#include "eng/ui/ImmediateDraw.h"

#include <array>
#include <sys/utsname.h>
#include <unistd.h>

namespace korvun {

using eng::Color;
using eng::Texture;
using eng::Vector2;

float Utils::ScaleWithDPI(float defaultScale, float maxScale, float dpi)
{
    if (dpi == 0) {
        utsname system {};
        uname(&system);
        engine::Log::Once("The screen density is not available on this device ({0} {1}); the default scale is used.",
            system.nodename, system.machine);
        return defaultScale;
    }
    const float s = dpi / 96.0f * defaultScale;
    return (maxScale == -1 || s < maxScale) ? s : maxScale;
}

float Utils::ScaleWithDPI(float defaultScale, float maxScale)
{
    return ScaleWithDPI(defaultScale, maxScale, eng::Screen::Dpi());
}

bool Utils::OpenUrl(const std::string& url)
{
    // The screen refuses (and logs) anything but web and mail links, so no text chooses a program to run.
    static_cast<void>(eng::Screen::OpenURL(url));
    return true;
}

std::shared_ptr<Texture> Utils::emptyWhiteTexture()
{
    static std::shared_ptr<Texture> s_white = [] {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->SetPixel(0, 0, Color::White());
        texture->Apply();
        return texture;
    }();
    return s_white;
}

std::shared_ptr<Texture> Utils::CreatePyramidTexture(int32_t width, int32_t height, bool up)
{
    auto texture = std::make_shared<Texture>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t r = up ? y : height - 1 - y;
        for (int32_t x = 0; x < width; ++x) {
            const bool inside = 2 * x > r && static_cast<double>(height) - 2.0 * (x - width / 2) > r;
            texture->SetPixel(x, y, inside ? Color::White() : Color { 0, 0, 0, 0 });
        }
    }
    texture->Apply();
    return texture;
}

namespace {
/// The colour at normalised coordinates, blending the four nearest pixels (edges clamped).
Color SampleBilinear(const Texture& tex, float u, float v)
{
    const float x = u * static_cast<float>(tex.Width()) - 0.5f;
    const float y = v * static_cast<float>(tex.Height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        return tex.GetPixel(std::clamp(px, 0, tex.Width() - 1), std::clamp(py, 0, tex.Height() - 1));
    };
    auto mix = [](Color a, Color b, float t) {
        return Color { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
    };
    return mix(mix(at(x0, y0), at(x0 + 1, y0), fx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}
} // namespace

std::shared_ptr<Texture> Utils::DownscaleTex2DByScale(const std::shared_ptr<Texture>& tex, float scale)
{
    if (scale > 1) return tex;
    const auto W = static_cast<int32_t>(std::floor(static_cast<float>(tex->Width()) * scale));
    const auto H = static_cast<int32_t>(std::floor(static_cast<float>(tex->Height()) * scale));
    auto scaled = std::make_shared<Texture>(std::max(W, 0), std::max(H, 0));
    for (int64_t i = 0; i < static_cast<int64_t>(W) * H; ++i) {
        const auto x = static_cast<int32_t>(i % W), y = static_cast<int32_t>(i / W);
        scaled->SetPixel(x, y,
            SampleBilinear(
                *tex, static_cast<float>(x) / static_cast<float>(W), static_cast<float>(y) / static_cast<float>(H)));
    }
    scaled->Apply();
    return scaled;
}

std::shared_ptr<Texture> Utils::DownscaleTex2DWithLimit(const std::shared_ptr<Texture>& tex, int32_t maxAxis)
{
    if (tex->Width() < maxAxis && tex->Height() < maxAxis) return tex;
    const int32_t s = tex->Height() < tex->Width() ? tex->Width() : tex->Height();
    return DownscaleTex2DByScale(tex, static_cast<float>(maxAxis) / static_cast<float>(s));
}

namespace {
void FilledRect(eng::ImmediateDraw& overlay, float x, float y, float w, float h, Color colour)
{
    const std::array<eng::ImmediateVertex, 4> strip { { { { x, y }, colour }, { { x + w, y }, colour },
        { { x, y + h }, colour }, { { x + w, y + h }, colour } } };
    overlay.TriangleStrip(strip);
}
} // namespace

void Utils::ImGUIProgressBar(
    Vector2 position, float current, Color fill, Color background, float change, float min, float max)
{
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const eng::Vector3 p = camera->WorldToScreenPoint({ position.x, position.y, 0 });
    const float k = 1.0f / (camera->orthographicSize / 500.0f);
    const float w = 40 * k, h = 7.5f * k;
    const float x0 = p.x - w / 2;
    // The overlay counts from the bottom of the screen: the bar's bottom edge.
    const float y0 = p.y - h / 2;
    eng::ImmediateDraw& overlay = eng::ImmediateDraw::Current();
    const Color white = Color::White();
    if (change != 0) {
        const float left = x0 - h - 4;
        const std::array<eng::ImmediateVertex, 3> arrow = change > 0
            ? std::array<eng::ImmediateVertex, 3> { { { { left, y0 }, white }, { { left + h, y0 }, white },
                { { left + h / 2, y0 + h }, white } } }
            : std::array<eng::ImmediateVertex, 3> { { { { left, y0 + h }, white }, { { left + h, y0 + h }, white },
                { { left + h / 2, y0 }, white } } };
        overlay.TriangleStrip(arrow);
    }
    const float q = (std::clamp(current, min, max) - min) / (max - min);
    FilledRect(overlay, x0, y0, w, h, Color { 0, 0, 0, 1 });
    FilledRect(overlay, x0 + 1, y0 + 1, w - 2, h - 2, background);
    FilledRect(overlay, x0 + 1, y0 + 1, (w - 2) * (1 - q), h - 2, fill);
}

void Utils::ImGUIProgressBar(Vector2 position, float current, float change, float min, float max)
{
    ImGUIProgressBar(position, current, Color { 0, 0, 1, 1 }, Color { 0.5f, 0.5f, 0.5f, 1 }, change, min, max);
}

} // namespace korvun
