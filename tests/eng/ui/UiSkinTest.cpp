/*
 * Checks which picture and how many vertices a control's face gets from the data's skin file. Each
 * case builds a temporary data folder, makes one control of 160 x 60 in the fixture's scene, steps
 * a few frames and reads the draw list the backend kept. The texture shows which picture was
 * chosen, and the vertex count shows whether it was cut into nine slices or drawn as one quad. The
 * data folder must be in place before the control is made and stay alive until the draw list has
 * been checked.
 */
#include "UiFixture.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Toggle.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {
namespace {

/// A data folder whose skin names two 8 x 8 faces cut 3 pixels from each edge.
class UiSkinData {
public:
    explicit UiSkinData(const std::string& skin)
    {
        const std::vector<uint8_t> white(8 * 8 * 4, 255);
        std::filesystem::create_directories(m_temp.Path() / "sprites" / "ui");
        std::filesystem::create_directories(m_temp.Path() / "ui");
        for (const char* face : { "Face", "FaceDown", "Icon" }) {
            const std::filesystem::path png = m_temp.Path() / "sprites" / "ui" / (std::string(face) + ".png");
            EXPECT_FALSE(WritePng(png, 8, 8, white).HasError());
            EXPECT_FALSE(WriteFileText(png.parent_path() / (std::string(face) + ".json"),
                R"({ "border": { "left": 3, "bottom": 3, "right": 3, "top": 3 } })")
                             .HasError());
        }
        // With no skin text the file is not written at all, so that case tests a missing skin and
        // not an empty one.
        if (!skin.empty()) {
            EXPECT_FALSE(WriteFileText(m_temp.Path() / "ui" / "Skin.json", skin).HasError());
        }
    }

private:
    test_support::TempFolder m_temp { "vesko-ui-skin" };

public:
    // Declared after m_temp because it is built from that folder's path; members are destroyed in
    // reverse, so it also goes before the folder does.
    test_support::ScopedPackagedData data { m_temp.Path() };
};

constexpr const char* kSkin = R"({ "button": "sprites/ui/Face", "buttonPressed": "sprites/ui/FaceDown" })";
constexpr Vector2 kOnControl { 400, 300 };

enum class Control { PlainButton, HeldButton, ButtonWithItsOwnPicture, PlainToggle };

struct SkinCase {
    const char* name;
    const char* skin; ///< The data's skin file; empty: none.
    Control control;
    const char* drawn; ///< The picture the control's face is drawn with; empty: a plain colour.
    // Nine slices are nine separate quads of 4 vertices, hence 36.
    size_t vertices; ///< 4 for one quad, 36 for nine slices.
};

class UiSkinDraw : public UiFixture, public ::testing::WithParamInterface<SkinCase> {
protected:
    // Switched on in the constructor, before the test body steps a frame, because the checks read
    // the kept list afterwards.
    UiSkinDraw() { harness.GetBackend().KeepDrawList(true); }
};

TEST_P(UiSkinDraw, APlainButtonWearsTheDatasSkinAndEveryOtherPictureStaysItsOwn)
{
    const SkinCase& c = GetParam();
    UiSkinData data(c.skin);
    UiRect& rect = MakeBox("Control", kOnControl, { 160, 60 });
    Image& image = AddTo<Image>(rect);
    // Icon has the same 3 pixel border as the faces, yet its case expects 4 vertices: a button
    // with its own picture is not sliced just because the picture has a border.
    if (c.control == Control::ButtonWithItsOwnPicture) image.sprite = Resources::LoadSprite("sprites/ui/Icon");
    if (c.control == Control::PlainToggle)
        AddTo<Toggle>(rect).targetGraphic = &image;
    else
        AddTo<Button>(rect).targetGraphic = &image;
    if (c.control == Control::HeldButton) {
        InputScript script;
        // The script holds a press and no release, so the button is still down when the last frame
        // is drawn.
        script.MouseButton(2, 0, true, { kOnControl.x, kOnControl.y });
        harness.GetBackend().SetInputScript(script);
    }
    harness.Step(4);
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    // Stops the test here unless there is exactly one item, since the next line indexes it.
    ASSERT_EQ(list.overlay.size(), 1u);
    const DrawItem& item = list.overlay[0];
    if (*c.drawn == '\0') {
        EXPECT_EQ(item.main_texture, nullptr);
    } else {
        ASSERT_NE(item.main_texture, nullptr);
        // Compares texture pointers, so loading the sprite again has to give the texture the
        // control already uses.
        EXPECT_EQ(item.main_texture, Resources::LoadSprite(c.drawn)->texture) << c.drawn;
    }
    EXPECT_EQ(item.mesh->Vertices().size(), c.vertices);
}

INSTANTIATE_TEST_SUITE_P(Controls, UiSkinDraw,
    ::testing::Values(SkinCase { "PlainButton", kSkin, Control::PlainButton, "sprites/ui/Face", 36 },
        SkinCase { "HeldButton", kSkin, Control::HeldButton, "sprites/ui/FaceDown", 36 },
        SkinCase { "ButtonWithItsOwnPicture", kSkin, Control::ButtonWithItsOwnPicture, "sprites/ui/Icon", 4 },
        SkinCase { "PlainToggle", kSkin, Control::PlainToggle, "", 4 },
        SkinCase { "PlainButtonWithoutASkin", "", Control::PlainButton, "", 4 }),
    [](const ::testing::TestParamInfo<SkinCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace eng::test
