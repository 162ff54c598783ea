/*
 * Plays a director over a timeline on disk and records what it signals. The set-up writes the clip
 * and the timeline, loads them and connects one handler to each of the director's two signals, so
 * `reached` and `stops` fill up while a test seeks or steps frames. Tests then compare these
 * records with the director's time and state and with the camera's position. A separate test needs
 * no engine objects and parses faulty text directly.
 */
#include "eng/anim/Timeline.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "tests/eng/anim/AnimFixture.h"

namespace {

/// A menu scene object with a director, its timeline on disk: a camera track and four markers.
class TimelineTest : public test_support::AnimFixture {
protected:
    void SetUp() override
    {
        // Moves x by 10 units a second, so a camera position tells how far into the clip the track
        // is.
        Write("animations/camera_move", R"({ "length": 2, "curves": [
            { "path": "", "property": "localPosition.x", "keys": [ [0, 0], [2, 20] ] } ] })");
        // The markers are listed out of time order, so firing 0.5 before 2.5 shows that time
        // decides, while the two at 1.0 keep their listed order.
        Write("timelines/MenuIntro", R"({ "duration": 3,
            "markers": [ { "time": 2.5, "name": "Settle" }, { "time": 0.5, "name": "TimelineEventStop" },
                         { "time": 1.0, "name": "ShowTitle" }, { "time": 1.0, "name": "ShowButtons" } ],
            "tracks": [ { "path": "Camera", "start": 1, "clip": "animations/camera_move" } ] })");
        eng::Entity& menu = eng::CreateEntity("Menu");
        camera = &eng::CreateEntity("Camera", &menu.GetTransform());
        director = &menu.Add<eng::PlayableDirector>();
        director->playableAsset = eng::TimelineAsset::Load("timelines/MenuIntro");
        ASSERT_TRUE(director->playableAsset);
        // Each entry is the marker's name and the frame it fired in, such as "ShowTitle@120".
        m_markers = director->markerReached.Connect([this](eng::PlayableDirector&, const eng::TimelineMarker& marker) {
            reached.push_back(marker.name + "@" + std::to_string(Frame()));
        });
        m_stopped = director->stopped.Connect([this](eng::PlayableDirector&) { ++stops; });
    }
    float CameraX() { return camera->GetTransform().LocalPosition().x; }

    eng::Entity* camera = nullptr;
    eng::PlayableDirector* director = nullptr;
    std::vector<std::string> reached;
    int stops = 0;

private:
    // Members are destroyed in reverse order, so both connections go before the list and the
    // counter their handlers write to.
    eng::Connection m_markers;
    eng::Connection m_stopped;
};

TEST_F(TimelineTest, MarkersFireInOrderWhenSeekingForwardAndNotBackward)
{
    director->SetTime(1.0);
    EXPECT_EQ(reached, (std::vector<std::string> { "TimelineEventStop@0", "ShowTitle@0", "ShowButtons@0" }));
    director->SetTime(0.2);
    director->SetTime(0.4);
    EXPECT_EQ(reached.size(), 3u) << "backward seeks and seeks short of a marker fire none";
    // The seek is held to the duration of 3. It passes all four markers again, 3 + 4 = 7 entries,
    // and leaves the track 2 seconds into its clip, at x = 20.
    director->SetTime(99.0);
    EXPECT_EQ(director->time(), 3.0);
    EXPECT_EQ(reached.back(), "Settle@0");
    EXPECT_EQ(reached.size(), 7u) << "from 0.4 on, everything after it fires again in order";
    EXPECT_NEAR(CameraX(), 20.0f, 1e-4) << "a seek shows the timeline at once";
}

TEST_F(TimelineTest, PlayingFiresMarkersAtTheirFramesAndHoldsOrStopsAtTheEnd)
{
    director->Play();
    harness.Step(30); // half a second
    EXPECT_EQ(reached, (std::vector<std::string> { "TimelineEventStop@30" }));
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "the camera track starts at one second";
    director->Pause();
    harness.Step(60);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    director->Resume();
    // The 60 paused frames still count as frames but not as timeline time: one second is reached
    // at frame 30 + 60 + 30 = 120. At 1.5 s the track is half a second in, at x = 5.
    harness.Step(60); // to 1.5 s
    EXPECT_EQ(reached, (std::vector<std::string> { "TimelineEventStop@30", "ShowTitle@120", "ShowButtons@120" }));
    EXPECT_NEAR(CameraX(), 5.0f, 1e-3);
    harness.Step(120);
    EXPECT_EQ(director->state(), eng::DirectorState::Playing) << "held at the end";
    EXPECT_NEAR(director->time(), 3.0, 1e-9);
    EXPECT_EQ(stops, 0);

    director->extrapolationMode = eng::DirectorWrapMode::None;
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->time(), 0.0);
    director->Play();
    // At 60 frames a second 180 frames make the three seconds, and one more takes the time past
    // the end. The second stop comes from there, the first from the call to Stop.
    harness.Step(181);
    EXPECT_EQ(director->state(), eng::DirectorState::Stopped);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(reached.size(), 8u);
}

TEST_F(TimelineTest, ALoopingDirectorFiresEveryMarkerEachTime)
{
    director->extrapolationMode = eng::DirectorWrapMode::Loop;
    director->Play();
    harness.Step(360); // two rounds of three seconds
    EXPECT_EQ(reached.size(), 8u);
    // The second round starts after 180 frames, and its first marker comes 30 frames later.
    EXPECT_EQ(reached[4], "TimelineEventStop@210");
    EXPECT_EQ(director->state(), eng::DirectorState::Playing);
}

TEST(TimelineAssetTest, BrokenTimelinesAreRefusedWithTheirCause)
{
    struct Case {
        const char* text;
        const char* cause;
    };
    const Case cases[] = {
        { "nope", "not a JSON object" },
        { R"({ "markers": [ { "time": -1, "name": "a" } ] })", "not at a time from 0 on" },
        { R"({ "markers": [ { "name": "a" } ] })", "wrong type or is missing" },
        { R"({ "tracks": [ { "clip": "animations/none" } ] })", "did not load" },
    };
    for (const Case& c : cases) {
        auto parsed = eng::TimelineAsset::Parse("Broken", c.text);
        ASSERT_TRUE(parsed.HasError()) << c.text;
        EXPECT_NE(parsed.ErrorText().find(c.cause), std::string::npos) << parsed.ErrorText();
    }
}

} // namespace
