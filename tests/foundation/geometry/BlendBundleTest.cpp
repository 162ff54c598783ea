/*
 * Steps a BlendBundle through fixed time slices and checks the blend value and texture that its
 * material holds after each one. Apply asks for a new texture or a direction, and Update then
 * writes the current value and moves it on; a waiting texture goes into the slot when the value
 * reaches `from`, after which the value climbs back to `to`. BlendFixture shares its material with
 * the bundle, Run records the frames and ExpectFrames compares them. Tests using the fixture call
 * Settle first, so that they start from rest at `to`.
 */
#include "foundation/geometry/BlendBundle.h"

#include "eng/render/Material.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using korvun::engine::BlendBundle;

/// The blend value each frame writes and the texture the slot holds after that frame.
struct Frame {
    float written;
    // Compared by address only; the fixture's shared pointers keep the textures alive.
    const eng::Texture* shown;
};

struct BlendFixture {
    // Must stay declared above blend, whose initialiser uses it, because members are initialised
    // in order of declaration.
    std::shared_ptr<eng::Material> material = std::make_shared<eng::Material>();
    std::shared_ptr<eng::Texture> first = std::make_shared<eng::Texture>(2, 2);
    std::shared_ptr<eng::Texture> second = std::make_shared<eng::Texture>(2, 2);
    // 0 to 1 at 10 per second: half the way in each 0.05 s frame.
    BlendBundle blend { material, "_MapTexture", "_Fade", 0, 1, 10 };

    std::vector<Frame> Run(int frames)
    {
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            blend.Update(0.05f);
            seen.push_back({ material->GetFloat("_Fade"), material->GetTexture("_MapTexture").get() });
        }
        return seen;
    }
    /// Up to `to` and resting there.
    void Settle()
    {
        // From 0 the frames write 0, 0.5 and 1, so the third is needed for the material to receive
        // the final value.
        Run(3);
        ASSERT_FALSE(blend.IsBlending());
    }
};

void ExpectFrames(const std::vector<Frame>& seen, const std::vector<Frame>& expected)
{
    // Stops here on a length mismatch, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_FLOAT_EQ(seen[i].written, expected[i].written);
        EXPECT_EQ(seen[i].shown, expected[i].shown);
    }
}

TEST(BlendBundle, ACrossFadeFallsToFromSwapsTheTextureWhileHiddenAndRisesToTo)
{
    BlendFixture f;
    f.Settle();
    f.blend.Apply(f.first);
    // Each frame writes the value the previous one reached: 1, 0.5, then 0 with the texture swapped at rest.
    ExpectFrames(f.Run(6),
        {
            { 1.0f, nullptr },
            { 0.5f, f.first.get() },
            { 0.0f, f.first.get() },
            { 0.5f, f.first.get() },
            { 1.0f, f.first.get() },
            { 1.0f, f.first.get() },
        });
    EXPECT_FALSE(f.blend.IsBlending());
}

TEST(BlendBundle, ALaterTextureReplacesThePendingOneAndARenderTextureIsATexture)
{
    BlendFixture f;
    f.Settle();
    f.blend.Apply(f.first);
    f.Run(1);
    // The running fade is not restarted: the next frame writes 0.5, not 1.
    f.blend.Apply(f.second);
    // The first texture is never set: the frame that reaches `from` swaps in the second.
    ExpectFrames(f.Run(4),
        {
            { 0.5f, f.second.get() },
            { 0.0f, f.second.get() },
            { 0.5f, f.second.get() },
            { 1.0f, f.second.get() },
        });
    auto target = std::make_shared<eng::RenderTexture>(4, 4);
    f.blend.Apply(target);
    // The swap happens in the second of these frames, so four are enough to see the new texture.
    f.Run(4);
    EXPECT_EQ(f.material->GetTexture("_MapTexture").get(), target.get());
}

TEST(BlendBundle, DirectionFadesWithoutTouchingTheTexture)
{
    BlendFixture f;
    f.material->SetTexture("_MapTexture", f.first);
    f.Settle();
    // A number selects the direction form. With no texture waiting, the value stays at 0 on
    // arrival instead of rising again, until the opposite direction is applied.
    f.blend.Apply(-1);
    ExpectFrames(f.Run(4),
        { { 1.0f, f.first.get() }, { 0.5f, f.first.get() }, { 0.0f, f.first.get() }, { 0.0f, f.first.get() } });
    f.blend.Apply(1);
    ExpectFrames(f.Run(3), { { 0.0f, f.first.get() }, { 0.5f, f.first.get() }, { 1.0f, f.first.get() } });
}

TEST(BlendBundle, ResetsBeforeTheFirstShowAndWhenHidden)
{
    BlendFixture f;
    f.Settle();
    // Before the first show: 0 at once, and the tween runs down from where it stood.
    f.blend.OnWillShowFirstTime();
    // Only the material has changed so far; the interpolator still stands at 1, which is what the
    // next Update writes.
    EXPECT_FLOAT_EQ(f.material->GetFloat("_Fade"), 0.0f);
    EXPECT_EQ(f.blend.interpolator.dir(), -1);
    ExpectFrames(f.Run(3), { { 1.0f, nullptr }, { 0.5f, nullptr }, { 0.0f, nullptr } });

    // Hidden: at `from`, resting, nothing moves any more.
    BlendFixture hidden;
    hidden.Settle();
    hidden.blend.OnWillBecomeHidden();
    EXPECT_FALSE(hidden.blend.IsBlending());
    // The drop from 1 to 0 takes no frames, unlike a fade.
    EXPECT_FLOAT_EQ(hidden.blend.interpolator.current, 0.0f);
    ExpectFrames(hidden.Run(2), { { 0.0f, nullptr }, { 0.0f, nullptr } });
}

TEST(BlendBundle, SeveralBlendPropertiesCarryOneValue)
{
    auto material = std::make_shared<eng::Material>();
    // Runs from 1 down to 0 at 2 per second, so a frame of 0.25 s moves it by 0.5.
    BlendBundle blend(material, std::vector<std::string> { "_A", "_B" }, "_MainTex", 1, 0, 2);
    // Writes the given value to both properties without moving the tween, which is why the first
    // Update still writes 1.
    blend.UpdateBlendProperties(0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_A"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_B"), 0.25f);
    EXPECT_EQ(blend.materialProperty, eng::Shader::PropertyToID("_MainTex"));
    // A new blend starts at `from` and runs towards `to`.
    blend.Update(0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_A"), 1.0f);
    blend.Update(0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_B"), 0.5f);
}

TEST(BlendBundle, TheSamePathIsNotLoadedAgainUnlessAsked)
{
    test_support::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "PC" / "computer");
    for (const char* name : { "A", "B" }) {
        const eng::IoValue<std::vector<uint8_t>> png = eng::Texture(2, 2).EncodeToPNG();
        ASSERT_FALSE(png.HasError());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder.Path() / "PC" / "computer" / (std::string(name) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.Value().data()), static_cast<std::streamsize>(png.Value().size()));
    }
    test_support::ScopedPackagedData data(folder.Path());

    // Only the latest path is remembered: A fades again after B, while A straight after A does so
    // only when a reload is asked for.
    const struct {
        const char* path;
        bool reload;
        bool fades;
    } steps[] = {
        { "PC/computer/A", false, true },
        { "PC/computer/A", false, false },
        { "PC/computer/A", true, true },
        { "PC/computer/B", false, true },
        { "PC/computer/A", false, true },
    };
    BlendFixture f;
    f.Settle();
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.path) + (step.reload ? " again" : ""));
        f.blend.Apply(step.path, step.reload);
        // Checked before any frame runs, so it shows whether Apply itself started a fade.
        EXPECT_EQ(f.blend.IsBlending(), step.fades);
        EXPECT_EQ(f.blend.previousState, step.path);
        // Five frames write 1, 0.5, 0, 0.5 and 1, a whole cross-fade, so the next step starts at
        // rest.
        f.Run(5);
        // Pointers are compared, so this relies on LoadTexture returning the same object for a
        // path it has already loaded.
        EXPECT_EQ(f.material->GetTexture("_MapTexture"), eng::Resources::LoadTexture(step.path));
    }
}

} // namespace
