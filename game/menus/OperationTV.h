#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "foundation/core/Rand.h"

#include <deque>
#include <span>
#include <string>
#include <vector>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

class TvClipPlayer;
class WorldController;

/// The desktop game screen's television: short news clips chosen to fit the running game (the region's terrain,
/// forts, air strikes, soldiers in action, insurgent control), with a transition clip between two of them. It
/// starts once the player's headquarters stands and then alternates clip and transition for the rest of the
/// game. Two players take turns: the transition player and the queue player of the news clips; only the one
/// playing draws into the TV's screen.
class OperationTV : public eng::Script {
    ENG_SCRIPT(OperationTV, 0)

public:
    struct TvClip {
        std::string path; ///< The clip's folder of frames.
        float minTime = -1.0f;
        float maxTime = -1.0f;
    };
    /// The clips' folder in the packaged data.
    static const std::string& pathRoot();
    static const TvClip& transition();
    static const TvClip& rebel_tv_female_reporter();
    static const TvClip& rebel_tv_male_anchor();
    static const TvClip& airstrike();
    static const TvClip& city();
    static const TvClip& desert();
    static const TvClip& drone();
    static const TvClip& fort();
    static const TvClip& mountains();
    static const TvClip& rebel_fighting();
    static const TvClip& river();
    static const TvClip& soldier_fighting();
    /// Every clip above, the transition first.
    static std::vector<const TvClip*> AllClips();

    std::deque<TvClip> videoQueue;
    eng::Handle<TvClipPlayer> transitionPlayer;
    eng::Handle<TvClipPlayer> queuePlayer;
    eng::Handle<eng::Image> tvTexture;
    eng::Handle<WorldController> world;
    bool nexusPlaced = false;
    bool lastInQueue = false;
    bool queueIsEmpty = false;
    std::string lastClipPlayed;

    bool IsPlaying() const;
    void AddToQueue(const TvClip& clip);
    void FindSuitableVideo();
    void PlayNextVideo(TvClipPlayer& player);
    void TransitionPlayerLoopPoint(TvClipPlayer& player);
    void QueuePlayerLoopPoint(TvClipPlayer& player);
    void PreparePlayers();

    /// The TV in its frame between the anchors, with its two players, watching the world's game.
    static OperationTV& Build(
        eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, WorldController* game);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool m_beginning = false; ///< Waits for the headquarters and the first clip before it plays.
    /// Its own generator: what the TV shows never moves the game's draws.
    korvun::engine::Rand m_rand { 14 };
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
