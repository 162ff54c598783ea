/*
 * Feeds fake fingers into a headless engine one frame at a time and checks which handlers hear of
 * them, in what order and with what effect. Map pieces and subscribed recorders write to one
 * shared journal, so a single list shows the order of calls across both kinds. The fixture queues
 * a finger change, steps the harness, and the test then takes the journal, which also empties it;
 * an expectation therefore covers just the calls since the last take. Some tests look at the
 * input's own claim and observer lists as well, and a few check the drag threshold and the moved
 * test without any handler.
 */
#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/InputEventsIgnoreGraphicRaycast.h"

#include "eng/input/Input.h"
#include "eng/physics/Collider2D.h"
#include "eng/ui/Image.h"
#include "eng/ui/PointerRouter.h"
#include "eng/ui/UiSystem.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using korvun::engine::EventHandler;
using korvun::engine::IEventHandler;
using korvun::engine::InputEvents;
using korvun::engine::TouchEvent;
using Outcome = IEventHandler::Outcome;
using Journal = std::vector<std::string>;

/// Answers touches as it is told and writes "<name>:<event>" for each.
class Recorder : public IEventHandler {
public:
    Recorder(std::string name, Journal& journal, Outcome on_begin, Outcome on_move = Outcome::Ignored)
        : m_name(std::move(name))
        , m_journal(journal)
        , m_on_begin(on_begin)
        , m_on_move(on_move)
    {
    }
    // The hook runs before the entry is written, so it sees the touch as it was delivered, and
    // whatever it causes to be written at once stands ahead of this recorder's own line.
    Outcome TouchBegin(TouchEvent& touch) override
    {
        if (onBegin) onBegin(touch);
        return Note("begin", m_on_begin);
    }
    Outcome TouchMove(TouchEvent& touch) override
    {
        if (onMove) onMove(touch);
        return Note("move", m_on_move);
    }
    void TouchEnd(TouchEvent&) override { m_journal.push_back(m_name + ":end"); }
    // Hover calls are answered but leave no entry, so the journals compared below hold touches
    // alone, also where the mouse is the finger.
    Outcome HoverBegin(TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(TouchEvent&) override { }
    std::string HandlerName() const override { return m_name; }

    // Left empty unless a test sets it; the callers above check for that before calling.
    std::function<void(TouchEvent&)> onBegin;
    std::function<void(TouchEvent&)> onMove;

private:
    Outcome Note(const char* what, Outcome answer)
    {
        m_journal.push_back(m_name + ":" + what);
        return answer;
    }
    std::string m_name;
    // Held by reference, so the journal has to outlive the recorder. The fixture's journal does,
    // since recorders are locals of a test body.
    Journal& m_journal;
    Outcome m_on_begin;
    Outcome m_on_move;
};

/// A map piece with a box collider, as the 2D world step finds them.
class Piece final : public EventHandler {
public:
    // Null until AddPiece sets it, and used without a check, so it must be set before the first
    // touch reaches the piece.
    Journal* journal = nullptr;
    // Observing lets the piece follow the touch to its end without keeping a later handler from
    // claiming it. Tests that want the piece to take the finger change this before touching.
    Outcome on_begin = Outcome::Observed;
    Outcome TouchBegin(TouchEvent&) override
    {
        journal->push_back(GetEntity().name + ":begin");
        return on_begin;
    }
    // Ignoring a move does not end the observation: the tests below still see the piece's later
    // moves and its end.
    Outcome TouchMove(TouchEvent&) override
    {
        journal->push_back(GetEntity().name + ":move");
        return Outcome::Ignored;
    }
    void TouchEnd(TouchEvent&) override { journal->push_back(GetEntity().name + ":end"); }
};

class Dispatch : public eng::test::UiFixture {
protected:
    // No frame is stepped here, so a test can still set up the screen before the input component
    // first runs.
    Dispatch()
        : input(eng::CreateEntity("Input").Add<InputEvents>())
    {
    }

    /// Queues one change of the fingers and runs the frame.
    void Frame(const std::function<void(eng::Input&)>& feed)
    {
        // The change is queued first and takes effect in the frame that Step runs, so handlers
        // have been called by the time Frame returns.
        harness.GetBackend().QueueInput(feed);
        harness.Step();
    }
    void Begin(eng::Vector2 at, int finger = 0)
    {
        Frame([=](eng::Input& in) { in.TouchBegan(finger, { at.x, at.y }); });
    }
    void Move(eng::Vector2 to, int finger = 0)
    {
        Frame([=](eng::Input& in) { in.TouchMoved(finger, { to.x, to.y }); });
    }
    void End(eng::Vector2 at, int finger = 0)
    {
        Frame([=](eng::Input& in) { in.TouchEnded(finger, { at.x, at.y }); });
    }
    // The box is 100 units wide and high around the given point. For a piece at (100, 100) it
    // spans 50 to 150 on both axes, so a touch at (110, 110) hits it and one at (900, 900) misses.
    Piece& AddPiece(const std::string& name, eng::Vector2 at)
    {
        eng::Entity& entity = eng::CreateEntity(name);
        entity.GetTransform().SetLocalPosition({ at.x, at.y, 0 });
        entity.Add<eng::BoxCollider2D>().SetSize({ 100, 100 });
        Piece& piece = entity.Add<Piece>();
        piece.journal = &journal;
        return piece;
    }
    // Hands out the entries and empties the journal. A test also calls it with the result dropped,
    // to keep setup calls out of its next comparison.
    Journal Take()
    {
        Journal taken = journal;
        journal.clear();
        return taken;
    }

    Journal journal;
    InputEvents& input;
};

// Follows one finger through its whole life: the tile observes it, skip ignores it, taker claims
// it and later passes it to carrier, which is never subscribed. The moves are one or two pixels,
// below the distance at which a claimed move takes the finger for itself.
TEST_F(Dispatch, ClaimObserveIgnoreSwapAndForcedEnd)
{
    AddPiece("tile", { 100, 100 }); // observes
    Recorder skip("skip", journal, Outcome::Ignored);
    Recorder taker("taker", journal, Outcome::Claim);
    Recorder carrier("carrier", journal, Outcome::Claim);
    input.Subscribe(skip);
    input.Subscribe(taker);

    // The piece under the finger is asked before the subscribers, and those in the order they
    // subscribed. Skip leaves no trace in either list, which is why both hold a single entry.
    Begin({ 100, 100 });
    EXPECT_EQ(Take(), (Journal { "tile:begin", "skip:begin", "taker:begin" }));
    EXPECT_EQ(input.claimee.size(), 1u);
    EXPECT_EQ(input.observers.size(), 1u);

    // Claimers hear a move before observers, the reverse of the order in which the two were asked
    // at the beginning.
    Move({ 102, 100 });
    EXPECT_EQ(Take(), (Journal { "taker:move", "tile:move" }));

    // The drag hands the finger to the piece it creates, which is told the touch began.
    input.SwapHandler(taker, carrier, true);
    // The swap takes effect during the next move: taker still gets that one, then carrier is told
    // of a beginning because the last argument was true. From the move after it, carrier alone
    // stands in taker's place.
    Move({ 103, 100 });
    EXPECT_EQ(Take(), (Journal { "taker:move", "carrier:begin", "tile:move" }));
    Move({ 104, 100 });
    EXPECT_EQ(Take(), (Journal { "carrier:move", "tile:move" }));

    // Ending by force answers true and tells the handler if it holds the touch. For skip, which
    // holds nothing, it answers false and makes no call.
    EXPECT_TRUE(input.ForceTouchEnd(carrier));
    EXPECT_EQ(Take(), (Journal { "carrier:end" }));
    EXPECT_FALSE(input.ForceTouchEnd(skip));
    EXPECT_TRUE(Take().empty());

    // Carrier was already ended by force, so the tile is the one left to hear the finger lift.
    End({ 104, 100 });
    EXPECT_EQ(Take(), (Journal { "tile:end" }));
    EXPECT_TRUE(input.claimee.empty());
    EXPECT_TRUE(input.observers.empty());
}

TEST_F(Dispatch, LaterHandlersSeeHowManyHandlersObservedTheTouchBeforeThem)
{
    AddPiece("tile", { 100, 100 }); // observes
    int seen_on_the_map = -1;
    int seen_elsewhere = -1;
    Recorder watcher("watcher", journal, Outcome::Observed);
    Recorder counter("counter", journal, Outcome::Ignored);
    // Counter is subscribed last, so the count it reads already includes each handler asked before
    // it.
    counter.onBegin = [&](TouchEvent& touch) { seen_on_the_map = touch.observations; };
    input.Subscribe(watcher);
    input.Subscribe(counter);
    Begin({ 100, 100 });
    EXPECT_EQ(seen_on_the_map, 2) << "the tile and the first lurker observed it";
    End({ 100, 100 });
    counter.onBegin = [&](TouchEvent& touch) { seen_elsewhere = touch.observations; };
    Begin({ 900, 900 });
    EXPECT_EQ(seen_elsewhere, 1) << "off the tile only the first lurker observed it";
    End({ 900, 900 });
}

TEST_F(Dispatch, AClaimedMoveOfFourPixelsOrMoreTakesTheFingerAlone)
{
    struct Case {
        float step;
        Journal ends;
    };
    // Steps of 5 and 3 pixels lie on either side of the limit. The observer answers the move with
    // a claim: at 5 pixels it gets the finger alone and is the only one ended, at 3 the claimer
    // keeps its hold and both are ended, claimer first.
    for (const Case& c : { Case { 5.0f, { "observer:end" } }, Case { 3.0f, { "claimer:end", "observer:end" } } }) {
        Recorder observer("observer", journal, Outcome::Observed, Outcome::Claim);
        Recorder claimer("claimer", journal, Outcome::Claim, Outcome::Ignored);
        input.Subscribe(observer);
        input.Subscribe(claimer);
        Begin({ 10, 10 });
        Move({ 10 + c.step, 10 });
        // Whatever the move itself wrote is dropped, so that the comparison shows who still held
        // the finger at its end.
        Take();
        End({ 10 + c.step, 10 });
        EXPECT_EQ(Take(), c.ends) << c.step;
        // Both recorders die with this pass; removing them leaves the next pass an empty list to
        // subscribe to.
        input.Remove(observer);
        input.Remove(claimer);
    }
}

TEST_F(Dispatch, StandingFingersGetNothingUntilTheCameraMoves)
{
    Recorder observer("observer", journal, Outcome::Observed);
    Recorder claimer("claimer", journal, Outcome::Claim);
    input.Subscribe(observer);
    input.Subscribe(claimer);
    Begin({ 10, 10 });
    Take();
    harness.Step(); // the finger stands still
    EXPECT_TRUE(Take().empty());
    // The call works outside a frame: its moves are in the journal as soon as it returns, with no
    // step between.
    input.EmitEvents(); // the camera changed: observers follow, claimers do not
    EXPECT_EQ(Take(), (Journal { "observer:move" }));
}

TEST_F(Dispatch, ReemissionThatKeepsAskingStopsAfterNineRounds)
{
    test_support::LogCapture log;
    Recorder observer("observer", journal, Outcome::Observed);
    // Asks for another emission from within an emission, on every move, so the rounds would go on
    // for ever without a limit.
    observer.onMove = [this](TouchEvent&) { input.EmitEvents(); };
    input.Subscribe(observer);
    Begin({ 10, 10 });
    Move({ 20, 10 });
    Take();
    // One asked-for emission gives 1 + 9 = 10 calls to the single observer, after which the input
    // gives up and logs an error.
    input.EmitEvents();
    EXPECT_EQ(Take().size(), 10u); // the first emission and nine more
    EXPECT_TRUE(log.Contains("Error", "Caught a likely recursive loop in InputEvents::EmitMoveEventsAgain()"));
}

TEST_F(Dispatch, TouchesOnTheInterfaceReachNoGameHandler)
{
    AddTo<eng::Image>(MakeBox("Button", { 100, 100 }, { 80, 80 }));
    Recorder lurker("lurker", journal, Outcome::Claim);
    input.Subscribe(lurker);
    Begin({ 100, 100 });
    EXPECT_TRUE(Take().empty());
    // The first finger is still down on the button. A second one beside it reaches the lurker, so
    // each finger is judged by what lies under it.
    Begin({ 400, 400 }, 1);
    EXPECT_EQ(Take(), (Journal { "lurker:begin" }));
}

// The touch point and image size are those of the button above, which kept the touch from the
// game. Here the marker lets it through, although an image still lies under the finger.
TEST_F(Dispatch, InterfaceObjectsMarkedToBeIgnoredLeaveTheirTouchesToTheGame)
{
    eng::UiRect& caption = MakeBox("Caption", { 100, 100 }, { 80, 80 });
    AddTo<eng::Image>(caption);
    caption.GetEntity().Add<com::korvunworks::foundation::InputEventsIgnoreGraphicRaycast>();
    // The marker reaches what sits inside the marked object as well: the glyph is what the pointer is over.
    AddTo<eng::Image>(MakeBox("Glyph", { 40, 40 }, { 20, 20 }, &caption));
    Recorder lurker("lurker", journal, Outcome::Claim);
    input.Subscribe(lurker);
    Begin({ 100, 100 });
    EXPECT_EQ(Take(), (Journal { "lurker:begin" }));
}

TEST(DragThreshold, GrowsWithTheScreensDensityFromA160DpiBaseline)
{
    struct Case {
        float dpi;
        float expected;
    };
    // The threshold is 10 * dpi / 160 but never below the base: 96 dpi would give 6 and stays at
    // 10, 240 gives 15, 480 gives 30. At 326 dpi the product 20.375 comes out as the whole number
    // 20.
    for (const Case c : { Case { 96, 10 }, Case { 160, 10 }, Case { 240, 15 }, Case { 326, 20 }, Case { 480, 30 } }) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(InputEvents::ScaledDragThreshold(10, c.dpi), c.expected);
    }
}

TEST_F(Dispatch, TheDragThresholdIsScaledForTheScreenBeforeTheFirstFrame)
{
    // 480 dpi is three times the 160 baseline, hence the factor of 3 below. It has to be set
    // before the first step, as that is when the threshold is scaled.
    harness.GetBackend().GetVirtualScreen().SetDpi(480);
    EXPECT_EQ(Ui().Router().dragThreshold, eng::PointerRouter::kDragThreshold);
    harness.Step();
    EXPECT_EQ(Ui().Router().dragThreshold, 3 * eng::PointerRouter::kDragThreshold);
    harness.Step(); // once only
    EXPECT_EQ(Ui().Router().dragThreshold, 3 * eng::PointerRouter::kDragThreshold);
    // The next game's input on the same engine scales from the baseline, not from what the last one left.
    eng::CreateEntity("Second Game Input").Add<InputEvents>();
    // Scaling the router's current value instead of the constant would give 9 times the baseline
    // here.
    harness.Step();
    EXPECT_EQ(Ui().Router().dragThreshold, 3 * eng::PointerRouter::kDragThreshold);
}

TEST_F(Dispatch, PiecesHoldingAClaimAreSkippedForAnotherFinger)
{
    AddPiece("tile", { 100, 100 }).on_begin = Outcome::Claim;
    // Both points lie in the tile's box, yet a single beginning is written: the second finger
    // passes over a piece that already holds a claim.
    Begin({ 100, 100 }, 0);
    Begin({ 110, 110 }, 1);
    EXPECT_EQ(Take(), (Journal { "tile:begin" }));
}

TEST_F(Dispatch, HandlersThatGoAwayAreNeverCalledAgain)
{
    auto gone = std::make_unique<Recorder>("gone", journal, Outcome::Claim);
    input.Subscribe(*gone);
    Begin({ 10, 10 });
    Take();
    // The handler is destroyed while it holds the finger and without a call to Remove, so nothing
    // may be left that points to it when the move and the end come in.
    gone.reset();
    Move({ 20, 10 });
    End({ 20, 10 });
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(input.claimee.empty());
}

TEST_F(Dispatch, SubscriptionPositions)
{
    test_support::LogCapture log;
    Recorder a("a", journal, Outcome::Ignored), b("b", journal, Outcome::Ignored), c("c", journal, Outcome::Ignored);
    Recorder late("late", journal, Outcome::Ignored), first("first", journal, Outcome::Ignored);
    for (Recorder* r : { &a, &b, &c })
        input.Subscribe(*r);
    // Three handlers are subscribed, so position 5 is past the end; late is appended and a warning
    // logged.
    input.Subscribe(late, 5);
    EXPECT_TRUE(log.Contains("Warning", "Subscribing input lurker out-of-bounds. Appended it to the end instead."));
    input.Subscribe(first, 0);
    // The second subscription is refused and does not move the handler: a keeps its place between
    // first and b.
    input.Subscribe(a);
    EXPECT_TRUE(log.Contains("Warning", "Subscribing EventHandler 'a' twice. Ignored second subscribe"));
    Begin({ 10, 10 });
    EXPECT_EQ(Take(), (Journal { "first:begin", "a:begin", "b:begin", "c:begin", "late:begin" }));
    EXPECT_TRUE(input.Remove(b));
    EXPECT_FALSE(input.Remove(b));
}

TEST_F(Dispatch, FirstResponderGetsTheTouchesHandedToIt)
{
    Recorder responder("responder", journal, Outcome::Claim);
    input.SetFirstResponder(&responder);
    ASSERT_TRUE(input.mouseFirstResponder.has_value());
    // The touch is handed over directly, with no frame run, so the answer and the journal come
    // from the responder alone.
    TouchEvent touch = input.MakeTouchEvent(eng::Touch {}, eng::TouchPhase::Began);
    EXPECT_EQ(input.HandleFirstResponder(input.mouseFirstResponder, touch), Outcome::Claim);
    // Ending the responder by force also empties its slot, which is why the check after it finds
    // no value.
    EXPECT_TRUE(input.ForceTouchEnd(responder));
    EXPECT_FALSE(input.mouseFirstResponder.has_value());
    EXPECT_EQ(Take(), (Journal { "responder:begin", "responder:end" }));
    EXPECT_EQ(input.HandleFirstResponder(std::nullopt, touch), Outcome::Ignored);
}

TEST_F(Dispatch, TheMousesFirstResponderHearsThePointerFirstAndOwnsAPressItClaims)
{
    const int mouse = eng::Input::kMouseFinger;
    AddPiece("tile", { 100, 100 }); // observes
    Recorder holder("holder", journal, Outcome::Claim);
    Recorder responder("responder", journal, Outcome::Claim);
    input.Subscribe(holder);

    // Named while the holder has the running touch: both hear the rest of it, the responder first.
    Begin({ 100, 100 }, mouse);
    input.SetFirstResponder(&responder);
    Take();
    Move({ 120, 100 }, mouse);
    EXPECT_EQ(Take(), (Journal { "responder:move", "holder:move", "tile:move" }));
    End({ 120, 100 }, mouse);
    EXPECT_EQ(Take(), (Journal { "responder:end", "holder:end", "tile:end" }));

    // Still named, it takes the next press before any piece or lurker is asked.
    Begin({ 100, 100 }, mouse);
    EXPECT_EQ(Take(), (Journal { "responder:begin" }));
    // Letting go of the responder also gives up its press. Neither the tile nor the holder was
    // asked when that press began, so its end has no one to go to.
    input.SetFirstResponder(nullptr);
    End({ 100, 100 }, mouse);
    EXPECT_TRUE(Take().empty()) << "once let go, the press it owned has no one else to end";

    // Other fingers never go to the mouse's responder.
    input.SetFirstResponder(&responder);
    Begin({ 100, 100 }, 3);
    EXPECT_EQ(Take(), (Journal { "tile:begin", "holder:begin" }));
    End({ 100, 100 }, 3);
    Take();
}

TEST(TouchEvent, MovedMeansMoreThanFourPixels)
{
    struct Case {
        eng::ScreenPoint delta;
        bool moved;
    };
    // Each axis is measured by itself and must exceed 4 in either direction. A delta of (4, 4) is
    // about 5.7 long, yet does not count as moved; (0, -4.5) does.
    for (const Case c : { Case { { 4, 4 }, false }, Case { { 4.5f, 0 }, true }, Case { { 0, -4.5f }, true },
             Case { { -4, 0 }, false } }) {
        TouchEvent touch;
        touch.raw.delta_position = c.delta;
        EXPECT_EQ(touch.hasMoved(), c.moved) << c.delta.x << "," << c.delta.y;
    }
}

} // namespace
