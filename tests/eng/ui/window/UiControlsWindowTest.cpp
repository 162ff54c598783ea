/*
 * Drives a text field, a dropdown and a recycled scrolling list in a real SDL window by pushing
 * SDL events, then compares the final picture with a stored reference. The scene is built first,
 * and then the controls are used one after another, with a Tick after each event or key press so
 * that a frame handles it before the next. The checks along the way read the controls' state; the
 * picture at the end also covers the masks and the text. Because it shows everything done before,
 * a change to any step or position can change the reference picture.
 */
#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Mask.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace eng {
namespace {

// The reference picture's file name carries this size, and the positions below are laid out for
// it, so the three change together.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// Rows "Zone 1" .. "Zone 200" on alternating shades.
class ZoneRows : public Script, public IRecyclingListSource {
public:
    // Must be set before the list asks for a cell, because GetCellView dereferences it without a
    // check.
    CellView* row_template = nullptr;
    int32_t GetNumberOfCells(RecyclingScrollList&) override { return 200; }
    float GetCellViewSize(RecyclingScrollList&, int32_t) override { return 48.0f; }
    // Fills a cell obtained from the list for one row. The shade and the text are both written on
    // each call, so nothing of a row the cell showed earlier remains. Indices start at 0 and names
    // at 1: index 5 reads "Zone 6" and, being odd, gets the darker shade.
    CellView* GetCellView(RecyclingScrollList& list, int32_t index, int32_t) override
    {
        CellView* cell = list.GetCellView(*row_template);
        // Without a cell there is nothing to fill, so the null is passed on to the list.
        if (!cell) return nullptr;
        if (auto* background = cell->GetEntity().Get<Image>())
            background->color = index % 2 == 0 ? Color { 0.86f, 0.88f, 0.9f, 1 } : Color { 0.74f, 0.78f, 0.82f, 1 };
        if (auto* label = cell->GetEntity().GetInChildren<Label>()) label->SetText("Zone " + std::to_string(index + 1));
        return cell;
    }
};

// Makes a child rectangle. Where the two anchors are equal on an axis, the size is the plain size;
// where they differ, it is added to the stretch between them, so 0 fills the span and a negative
// size leaves a margin.
UiRect& Element(const std::string& name, Transform& parent, Vector2 anchor_min, Vector2 anchor_max, Vector2 position,
    Vector2 size, Vector2 pivot = { 0.5f, 0.5f })
{
    UiRect& rect = CreateEntity(name, &parent).Add<UiRect>();
    rect.SetAnchors(anchor_min, anchor_max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Label& Text(UiRect& parent, const std::string& text, int size, Color colour)
{
    // Stretched over the whole parent less 16 by 4, which leaves 8 at the left and right and 2
    // above and below: a box of 480 x 56 gives 464 x 52 for the text.
    UiRect& rect = Element("Text", parent.GetTransform(), { 0, 0 }, { 1, 1 }, {}, { -16, -4 });
    Label& label = rect.GetEntity().Add<Label>();
    label.fontSize = size;
    label.color = colour;
    label.alignment = TextAlignment::MiddleLeft;
    label.SetText(text);
    return label;
}

using test::KeepOnlyPushedPointerEvents;
using test::Push;

void Mouse(Uint32 type, Vector2 screen)
{
    test::Mouse(type, screen, kHeight);
}
// Sends the text as one SDL text event. The event is zeroed and at most one byte less than its
// buffer is copied, so the text stays terminated; a longer text would be cut and has to be sent in
// pieces.
void Typed(const char* utf8)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Push(event);
}
// Pushes the press and the release together, so one Tick can take both.
void KeyPress(SDL_Keycode key)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
    event.type = SDL_KEYUP;
    Push(event);
}

// The midpoint of two opposite corners, which is the middle whatever the pivot; several rectangles
// here have their pivot on the top edge. The result goes straight to Mouse as a screen point.
Vector2 Centre(UiRect& rect)
{
    auto corners = rect.GetWorldCorners();
    return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
}

TEST(UiControlsWindow, AListADropdownAndATextFieldDrivenByInput)
{
    ASSERT_TRUE(test::KeepSdlVideoForTheProcess());
    std::unique_ptr<SdlGlBackend> backend = SdlGlBackend::Create({ "UiControlsWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    SDL_SetEventFilter(test::KeepOnlyPushedPointerEvents, nullptr);
    // A destructor clears the filter, so that an ASSERT that returns early does not leave it set
    // for later tests in the process.
    struct FilterReset {
        ~FilterReset() { SDL_SetEventFilter(nullptr, nullptr); }
    } filter_reset;
    {
        // The engine works on the backend by reference, so this inner block ends it before the
        // backend is reset.
        Engine engine(*backend);
        Canvas& canvas = CreateEntity("Canvas").Add<Canvas>();
        Transform& root = canvas.Rect().GetTransform();
        const Color ink { 0.12f, 0.14f, 0.18f, 1 };

        // A name field near the top.
        UiRect& field_box = Element("Name", root, { 0.5f, 1 }, { 0.5f, 1 }, { 0, -80 }, { 480, 56 });
        field_box.GetEntity().Add<Image>().color = Color::White();
        TextField& field = field_box.GetEntity().Add<TextField>();
        field.textComponent = Text(field_box, "", 26, ink);
        Label& hint = Text(field_box, "Commander's name", 26, { 0.6f, 0.6f, 0.6f, 1 });
        field.placeholder = hint;

        // A dropdown below it, its list template hanging under the box.
        UiRect& drop_box = Element("Difficulty", root, { 0.5f, 1 }, { 0.5f, 1 }, { 0, -160 }, { 480, 56 });
        drop_box.GetEntity().Add<Image>().color = { 0.93f, 0.9f, 0.8f, 1 };
        Dropdown& dropdown = drop_box.GetEntity().Add<Dropdown>();
        dropdown.captionText = Text(drop_box, "", 26, ink);
        // Anchored along the box's lower edge with the pivot at its own top, so it hangs down from
        // the box at the same width. Its height of 200 holds the four options at 50 each.
        UiRect& list_template
            = Element("Template", drop_box.GetTransform(), { 0, 0 }, { 1, 0 }, {}, { 0, 200 }, { 0.5f, 1 });
        list_template.GetEntity().Add<Image>().color = { 0.98f, 0.96f, 0.9f, 1 };
        UiRect& item = Element("Item", list_template.GetTransform(), { 0, 1 }, { 1, 1 }, {}, { 0, 50 }, { 0.5f, 1 });
        item.GetEntity().Add<EmptyGraphic>();
        dropdown.itemText = Text(item, "", 24, ink);
        dropdown.listTemplate = list_template;
        dropdown.itemTemplate = item;
        // The template serves as a pattern, so it is switched off before the first frame; the row
        // below is treated the same way.
        list_template.GetEntity().SetActive(false);
        dropdown.AddOptions({ "Recruit", "Veteran", "Commander", "\xd9\x82\xd8\xa7\xd8\xa6\xd8\xaf" });

        // A three-quarter pie mask showing part of a wide bar (the stencil mask).
        UiRect& pie = Element("Pie", root, { 0.5f, 0 }, { 0.5f, 0 }, { 0, 700 }, { 110, 110 });
        Image& pie_shape = pie.GetEntity().Add<Image>();
        pie_shape.type = ImageType::Filled;
        pie_shape.fillMethod = FillMethod::Radial360;
        pie_shape.fillAmount = 0.75f;
        // The pie still cuts its children but is not drawn itself. The bars are 300 wide against
        // its 110, so they would stick out 95 on each side if the mask failed.
        pie.GetEntity().Add<Mask>().showMaskGraphic = false;
        UiRect& bar = Element("Bar", pie.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 20 }, { 300, 60 });
        bar.GetEntity().Add<Image>().color = { 0.95f, 0.55f, 0.2f, 1 };
        UiRect& lower_bar
            = Element("Lower bar", pie.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, -35 }, { 300, 40 });
        lower_bar.GetEntity().Add<Image>().color = { 0.3f, 0.7f, 0.45f, 1 };

        // A masked, scrolling list of 200 zones filling the lower part.
        UiRect& view = Element("Zones", root, { 0.5f, 0 }, { 0.5f, 0 }, { 0, 330 }, { 480, 600 });
        view.GetEntity().Add<Image>().color = { 0.2f, 0.23f, 0.28f, 1 };
        view.GetEntity().Add<RectMask2D>();
        ScrollRect& scroll = view.GetEntity().Add<ScrollRect>();
        scroll.horizontal = false;
        scroll.inertia = false; // the window's frame times vary: the picture must not
        scroll.content = Element("Content", view.GetTransform(), { 0, 1 }, { 1, 1 }, {}, {}, { 0.5f, 1 });
        RecyclingScrollList& list = view.GetEntity().Add<RecyclingScrollList>();
        // Rows of 48 with a gap of 4 repeat every 52; the scroll checks at the end count on this.
        list.spacing = 4.0f;
        UiRect& row = Element("Row", view.GetTransform(), { 0, 1 }, { 1, 1 }, {}, { 0, 48 }, { 0.5f, 1 });
        row.GetEntity().Add<Image>();
        Text(row, "", 24, ink);
        CellView& cell = row.GetEntity().Add<CellView>();
        row.GetEntity().SetActive(false);
        ZoneRows& rows = CreateEntity("Rows").Add<ZoneRows>();
        rows.row_template = &cell;
        list.SetDataSource(&rows);
        engine.Tick();
        list.ReloadData();
        engine.Tick();

        // Type a name, an Arabic word among it, and end the edit.
        Mouse(SDL_MOUSEBUTTONDOWN, Centre(field_box));
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONUP, Centre(field_box));
        engine.Tick();
        ASSERT_TRUE(field.isFocused());
        Typed("Amina ");
        engine.Tick();
        Typed("\xd9\x83\xd8\xa7\xd8\xa8\xd9\x84");
        engine.Tick();
        KeyPress(SDLK_RETURN);
        engine.Tick();
        EXPECT_FALSE(field.isFocused());
        EXPECT_EQ(field.text(), "Amina \xd9\x83\xd8\xa7\xd8\xa8\xd9\x84");

        // Open the dropdown and choose its third option.
        Mouse(SDL_MOUSEBUTTONDOWN, Centre(drop_box));
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONUP, Centre(drop_box));
        engine.Tick();
        ASSERT_TRUE(dropdown.IsExpanded());
        ASSERT_EQ(dropdown.ShownItems().size(), 4u);
        // Taken once before the press, so that press and release hit the same point even if the
        // shown items change in between.
        Vector2 third = Centre(*dropdown.ShownItems()[2]);
        Mouse(SDL_MOUSEBUTTONDOWN, third);
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONUP, third);
        engine.Tick();
        engine.Tick();
        EXPECT_FALSE(dropdown.IsExpanded());
        EXPECT_EQ(dropdown.value(), 2);

        // Drag the list up by 260 points.
        Vector2 from = Centre(view);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        engine.Tick();
        for (int step = 1; step <= 13; ++step) {
            // Moves in 13 steps of 20, which makes 260. The last step already reaches the release
            // point, so the release adds no travel.
            Mouse(SDL_MOUSEMOTION, { from.x, from.y + 20.0f * static_cast<float>(step) });
            engine.Tick();
        }
        Mouse(SDL_MOUSEBUTTONUP, { from.x, from.y + 260.0f });
        engine.Tick();
        Mouse(SDL_MOUSEMOTION, { 10, 10 }); // away, so nothing shows a hover look
        engine.Tick();
        EXPECT_NEAR(list.ScrollPosition(), 260.0f, 0.5f);
        // 260 / 52 = 5, so row 5 starts at the top edge. Row 4 ends at 4 * 52 + 48 = 256, so the
        // tolerance of 0.5 above cannot bring it back into view.
        EXPECT_EQ(list.VisibleRange().first, 5);
        // A view of 600 shows 12 rows from there, 5 to 16, since row 17 starts 624 below the top.
        // The limit leaves one cell over and proves that the 200 rows do not each keep a cell.
        EXPECT_LE(list.ActiveCellCount(), 13);

        // Returns a description of the difference, or an empty text when the frame matches.
        const std::string failure = test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "ui-controls-window", "ui_controls_540x960.png");
        EXPECT_TRUE(failure.empty()) << failure;
    }
    backend.reset();
}

} // namespace
} // namespace eng
