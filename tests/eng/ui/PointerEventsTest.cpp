/*
 * Checks which entities get pointer events, and in what order, as scripted touches and mouse moves
 * are played frame by frame. Recorders on a panel and on a knob inside it write to one journal,
 * which the tests compare with the expected sequence. Some tests look at the router's pointer
 * records or cast rays instead. Script entries are timed by frame number, the first frame of a
 * fresh engine being 1, so a script and the number of frames stepped must agree.
 */
#include "UiFixture.h"

#include "eng/ui/Image.h"
#include "eng/ui/PointerEvents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng::test {

namespace {

/// Writes every pointer event it gets into a shared journal as "<entity>:<event>".
class Recorder final : public Script,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>& journal)
        : m_journal(journal)
    {
    }

    void OnPointerDown(PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(PointerEvent& event) override { Note("click", event); }
    void OnPointerEnter(PointerEvent& event) override { Note("enter", event); }
    void OnPointerExit(PointerEvent& event) override { Note("exit", event); }
    void OnBeginDrag(PointerEvent& event) override { Note("begin-drag", event); }
    void OnDrag(PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(PointerEvent& event) override { Note("end-drag", event); }
    void OnScroll(PointerEvent& event) override
    {
        // Notes the vertical amount alone, cut to a whole number: a delta of (0, 3) gives
        // "scroll3".
        Note("scroll" + std::to_string(static_cast<int>(event.scrollDelta.y)), event);
    }

private:
    void Note(const std::string& what, const PointerEvent&) { m_journal.push_back(GetEntity().name + ":" + what); }

    // Refers to the fixture's list, so panel and knob write into one sequence and the order
    // between them can be tested.
    std::vector<std::string>& m_journal;
};

/// A panel with a recorder, and inside it a picture (no handlers of its own) and a button-like child that has
/// a recorder too.
class PointerEvents : public UiFixture {
protected:
    void SetUp() override
    {
        panel = &MakeBox("Panel", { 400, 300 }, { 300, 200 });
        AddTo<Image>(*panel);
        panel->GetEntity().Add<Recorder>(journal);
        AddTo<Image>(MakeBox("Picture", { 50, 100 }, { 60, 60 }, panel));
        // On the screen the knob covers x 470..530 and y 270..330; the drag and hover tests rely
        // on those edges.
        UiRect& knob = MakeBox("Knob", { 250, 100 }, { 60, 60 }, panel);
        AddTo<Image>(knob);
        knob.GetEntity().Add<Recorder>(journal);
    }

    // Plays a script for the given number of frames and returns a copy of the whole journal,
    // entries from before the call included, so tests that run several scripts clear it in
    // between.
    std::vector<std::string> Run(const InputScript& script, int frames)
    {
        harness.GetBackend().SetInputScript(script);
        harness.Step(frames);
        return journal;
    }

    UiRect* panel = nullptr;
    std::vector<std::string> journal;
};

// The panel spans x 250..550, y 200..400; the picture sits at (300, 300) and the knob at (500, 300).

TEST_F(PointerEvents, AnElementWithoutHandlersPassesEventsToItsNearestAncestorWithOne)
{
    // The touch ends in frame 2; running a third frame lets whatever follows the release reach the
    // journal.
    InputScript script;
    script.TouchBegan(1, 0, { 300, 300 });
    script.TouchEnded(2, 0, { 300, 300 });
    EXPECT_EQ(Run(script, 3),
        (std::vector<std::string> { "Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit" }));
}

TEST_F(PointerEvents, TheNearestHandlerTakesThePressButEnterReachesTheWholePath)
{
    InputScript script;
    script.TouchBegan(1, 0, { 500, 300 });
    script.TouchEnded(2, 0, { 500, 300 });
    EXPECT_EQ(Run(script, 3),
        (std::vector<std::string> {
            "Panel:enter", "Knob:enter", "Knob:down", "Knob:up", "Knob:click", "Knob:exit", "Panel:exit" }));
}

TEST_F(PointerEvents, DragsBeginPastTheThresholdAndEndAfterTheRelease)
{
    // 5 pixels from the press is not yet a drag, 20 is. At x 540 the pointer has left the knob but
    // not the panel, whose edge is at 550; at 600 it has left both. The knob still gets drag, up
    // and end-drag because it took the press.
    InputScript script;
    script.TouchBegan(1, 0, { 500, 300 });
    script.TouchMoved(2, 0, { 505, 300 });
    script.TouchMoved(3, 0, { 520, 300 });
    script.TouchMoved(4, 0, { 540, 300 });
    script.TouchEnded(5, 0, { 600, 300 });
    EXPECT_EQ(Run(script, 6),
        (std::vector<std::string> { "Panel:enter", "Knob:enter", "Knob:down", "Knob:begin-drag", "Knob:drag",
            "Knob:exit", "Knob:drag", "Panel:exit", "Knob:drag", "Knob:up", "Knob:end-drag" }))
        << "the drag goes on outside the element, and a release there is no click";
}

TEST_F(PointerEvents, ASetDragThresholdDecidesWhenTheDragBegins)
{
    struct Case {
        float threshold;
        bool drags; ///< After moving 15 pixels.
    };
    // The move is 15 pixels in each case, so the threshold of exactly 15 shows that reaching it is
    // enough.
    for (const Case c : { Case { 10.0f, true }, Case { 20.0f, false }, Case { 15.0f, true } }) {
        SCOPED_TRACE(c.threshold);
        journal.clear();
        Ui().Router().dragThreshold = c.threshold;
        InputScript script;
        // The cases share one engine whose frame count keeps growing, so the script is timed from
        // the next frame and not from 1.
        int64_t start = harness.GetEngine().GetTime().frame_count + 1;
        script.TouchBegan(start, 0, { 500, 300 });
        script.TouchMoved(start + 1, 0, { 515, 300 });
        script.TouchEnded(start + 2, 0, { 515, 300 });
        std::vector<std::string> events = Run(script, 3);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Knob:begin-drag"), c.drags ? 1 : 0);
    }
}

TEST_F(PointerEvents, AnElementMovedBetweenFramesIsHitWhereItNowStands)
{
    struct Case {
        const char* name;
        bool mouse;
        Vector2 place; ///< In the panel, whose lower left corner is at (250, 200).
    };
    Transform* knob = panel->GetTransform().Find("Knob");
    ASSERT_NE(knob, nullptr);
    // Each new point lies outside the knob's previous rectangle: x 400 against 470..530, then x
    // 500 against 370..430. A hit test that used the old place would miss the knob.
    for (const Case c : { Case { "a touch", false, { 150, 100 } }, Case { "the mouse", true, { 250, 160 } } }) {
        SCOPED_TRACE(c.name);
        harness.Step();
        // Drops whatever the step above recorded, which may still belong to the previous case.
        journal.clear();
        knob->GetEntity().Get<UiRect>()->SetAnchoredPosition(c.place);
        const Vector2 now { 250 + c.place.x, 200 + c.place.y };
        const int64_t next = harness.GetEngine().GetTime().frame_count + 1;
        InputScript script = c.mouse ? Click(next, now, now) : InputScript {};
        if (!c.mouse) {
            script.TouchBegan(next, 0, { now.x, now.y });
            script.TouchEnded(next + 1, 0, { now.x, now.y });
        }
        const std::vector<std::string> events = Run(script, 2);
        EXPECT_NE(std::find(events.begin(), events.end(), "Knob:down"), events.end());
        EXPECT_NE(std::find(events.begin(), events.end(), "Knob:click"), events.end());
    }
}

TEST_F(PointerEvents, ARaycastOfAllFindsEveryGraphicUnderThePointTopMostFirst)
{
    Layout();
    std::vector<std::string> names;
    for (Entity* hit : Ui().RaycastAll({ 500, 300 }))
        names.push_back(hit->name);
    // The picture is absent because it ends at x 330.
    EXPECT_EQ(names, (std::vector<std::string> { "Knob", "Panel" }));
    EXPECT_TRUE(Ui().RaycastAll({ 50, 50 }).empty());
    EXPECT_EQ(Ui().Raycast({ 500, 300 })->name, "Knob");
}

TEST_F(PointerEvents, TheMouseHoversWithoutButtonsAndScrollsWhatItIsOver)
{
    InputScript script;
    // Going from the picture to the knob stays inside the panel, so the panel gets no exit until
    // the pointer reaches x 700.
    script.MouseMove(1, { 300, 300 });
    script.Wheel(2, { 0, 3 });
    script.MouseMove(3, { 500, 300 });
    script.MouseMove(4, { 700, 300 });
    EXPECT_EQ(Run(script, 4),
        (std::vector<std::string> { "Panel:enter", "Panel:scroll3", "Knob:enter", "Knob:exit", "Panel:exit" }));
    const PointerRecord* mouse = Ui().Router().Record(Input::kMouseFinger);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (Vector2 { 700, 300 }));
    // Counted from the previous frame's position: 700 - 500.
    EXPECT_EQ(mouse->delta, (Vector2 { 200, 0 }));
    EXPECT_FALSE(mouse->hovered);
}

TEST_F(PointerEvents, RecordsTrackPressAndClickCount)
{
    InputScript script;
    script.TouchBegan(1, 4, { 300, 300 });
    script.TouchEnded(2, 4, { 300, 300 });
    // About 2 pixels from the first tap and one frame after its release, so it raises the click
    // count. No second release is scripted, which keeps the press and the drag on the record.
    script.TouchBegan(3, 4, { 302, 301 });
    script.TouchMoved(4, 4, { 330, 301 });
    harness.GetBackend().SetInputScript(script);
    harness.Step(4);
    const PointerRecord* record = Ui().Router().Record(4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->clickCount, 2) << "a second quick tap at the same place";
    EXPECT_EQ(record->pressPosition, (Vector2 { 302, 301 }));
    EXPECT_TRUE(record->isPressed);
    // The picture under the finger has no handler, so the press belongs to the panel.
    EXPECT_EQ(record->pressed.Get(), &panel->GetEntity());
    EXPECT_TRUE(record->dragging) << "28 pixels from the press";
}

TEST_F(PointerEvents, AFocusLossReleasesWithoutAClick)
{
    harness.GetBackend().QueueInput([](Input& input) { input.TouchBegan(0, { 500, 300 }); });
    harness.Step();
    // The touch is still over the knob, where an ordinary release would add a click.
    harness.GetBackend().QueueInput([](Input& input) { input.ReleaseAll(); });
    harness.Step(3);
    EXPECT_EQ(journal,
        (std::vector<std::string> { "Panel:enter", "Knob:enter", "Knob:down", "Knob:up", "Knob:exit", "Panel:exit" }));
}

} // namespace

} // namespace eng::test
