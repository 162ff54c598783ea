/*
 * Plays short clips on a screen in the menu, chosen to fit the state of the running game, with the
 * transition clip between them. PreparePlayers loads the transition and a first news clip, and
 * OnFrame starts that clip once the headquarters stands and the clip is prepared. From then on the
 * players' loop points drive the sequence: the end of a news clip starts the transition, and the
 * end of the transition starts the next news clip if it is ready. When nothing is left to play,
 * queueIsEmpty makes the next OnFrame choose again.
 */
#include "game/menus/OperationTV.h"

#include "game/menus/MenuWidgets.h"
#include "game/menus/TvClipPlayer.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/RandomPicker.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

namespace {

// The name is appended as it is, so the root must keep its closing slash: "City" becomes
// "PC/Videos/TV/City".
OperationTV::TvClip ClipNamed(const char* name)
{
    return OperationTV::TvClip { OperationTV::pathRoot() + name, -1.0f, -1.0f };
}

constexpr eng::Color kCabinet { 0.12f, 0.12f, 0.13f, 1.0f };
constexpr eng::Color kDarkScreen { 0.02f, 0.03f, 0.03f, 1.0f };

} // namespace

const std::string& OperationTV::pathRoot()
{
    static const std::string root = "PC/Videos/TV/";
    return root;
}

namespace {

/// The clips' folders, in the order of the members below.
const std::vector<OperationTV::TvClip>& Clips()
{
    // Built on the first call and never changed afterwards, so references and pointers to its
    // elements stay valid; AllClips and the picker in FindSuitableVideo hold such pointers.
    static const std::vector<OperationTV::TvClip> clips = [] {
        std::vector<OperationTV::TvClip> made;
        // The accessors below read this list by fixed index: "City" is the fifth folder and city()
        // returns element 4. A folder inserted before the end would shift the accessors after it.
        for (const char* folder : { "Transition", "Rebel_TV_female_Reporter", "Rebel_TV_male_Anchor", "Airstrike",
                 "City", "Desert", "Drone", "Fort", "Mountains", "Rebel_Fighting", "River", "Soldier_Fighting" })
            made.push_back(ClipNamed(folder));
        return made;
    }();
    return clips;
}

} // namespace

const OperationTV::TvClip& OperationTV::transition()
{
    return Clips()[0];
}
const OperationTV::TvClip& OperationTV::rebel_tv_female_reporter()
{
    return Clips()[1];
}
const OperationTV::TvClip& OperationTV::rebel_tv_male_anchor()
{
    return Clips()[2];
}
const OperationTV::TvClip& OperationTV::airstrike()
{
    return Clips()[3];
}
const OperationTV::TvClip& OperationTV::city()
{
    return Clips()[4];
}
const OperationTV::TvClip& OperationTV::desert()
{
    return Clips()[5];
}
const OperationTV::TvClip& OperationTV::drone()
{
    return Clips()[6];
}
const OperationTV::TvClip& OperationTV::fort()
{
    return Clips()[7];
}
const OperationTV::TvClip& OperationTV::mountains()
{
    return Clips()[8];
}
const OperationTV::TvClip& OperationTV::rebel_fighting()
{
    return Clips()[9];
}
const OperationTV::TvClip& OperationTV::river()
{
    return Clips()[10];
}
const OperationTV::TvClip& OperationTV::soldier_fighting()
{
    return Clips()[11];
}

std::vector<const OperationTV::TvClip*> OperationTV::AllClips()
{
    std::vector<const TvClip*> all;
    for (const TvClip& clip : Clips())
        all.push_back(&clip);
    return all;
}

// The game may be null: OnFrame then never sets nexusPlaced itself, and the news part of the
// choice falls back to the four general clips.
OperationTV& OperationTV::Build(
    eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, WorldController* game)
{
    eng::Image& cabinet = AddPanel(parent, "Operation TV", anchorMin, anchorMax, kCabinet);
    OperationTV& tv = cabinet.GetEntity().Add<OperationTV>();
    tv.tvTexture = &AddPanel(cabinet.GetTransform(), "Screen", { 0.06f, 0.1f }, { 0.94f, 0.9f }, kDarkScreen);
    tv.tvTexture->preserveAspect = false;
    const auto player = [&](const char* name) -> TvClipPlayer& {
        return cabinet.GetEntity().GetScene().CreateEntity(name, &cabinet.GetTransform()).Add<TvClipPlayer>();
    };
    // PlayNextVideo recognises the transition player by this entity name, so the two strings must
    // change together.
    tv.transitionPlayer = &player("TransitionTV");
    tv.queuePlayer = &player("QueueTV");
    tv.world = game;
    return tv;
}

void OperationTV::OnFirstFrame()
{
    PreparePlayers();
    m_beginning = true;
}

void OperationTV::PreparePlayers()
{
    m_connections.clear();
    if (TvClipPlayer* player = transitionPlayer.Get()) {
        m_connections.push_back(
            player->loopPointReached.Connect([this](TvClipPlayer& ended) { TransitionPlayerLoopPoint(ended); }));
        player->SetUrl(transition().path);
        player->Prepare();
    }
    if (TvClipPlayer* player = queuePlayer.Get())
        m_connections.push_back(
            player->loopPointReached.Connect([this](TvClipPlayer& ended) { QueuePlayerLoopPoint(ended); }));
    // The first clip is chosen and prepared before the headquarters stands, so it can start as
    // soon as that happens.
    FindSuitableVideo();
}

void OperationTV::OnFrame()
{
    // The headquarters' standing is the world's own record; the TV reads it rather than joining the turn clock.
    if (!nexusPlaced)
        if (const WorldController* game = world.Get(); game != nullptr && game->nexusPlaced) nexusPlaced = true;
    // Also the retry path: FindSuitableVideo leaves the flag set while there is no queue player.
    if (queueIsEmpty) FindSuitableVideo();
    // nexusPlaced is a latch that nothing here clears, so losing the headquarters later does not
    // stop the TV. m_beginning makes this start happen once; the loop points take over afterwards.
    if (m_beginning && nexusPlaced) {
        TvClipPlayer* queue = queuePlayer.Get();
        if (queue != nullptr && queue->isPrepared()) {
            m_beginning = false;
            PlayNextVideo(*queue);
        }
    }
}

bool OperationTV::IsPlaying() const
{
    const TvClipPlayer* a = transitionPlayer.Get();
    const TvClipPlayer* b = queuePlayer.Get();
    return (a != nullptr && a->isPlaying()) || (b != nullptr && b->isPlaying());
}

void OperationTV::AddToQueue(const TvClip& clip)
{
    videoQueue.push_back(clip);
}

// Collects the clips that fit the region, draws one that differs from the last one played where
// possible, and prepares the queue player with the front of videoQueue. It does not start
// playback.
void OperationTV::FindSuitableVideo()
{
    TvClipPlayer* queue = queuePlayer.Get();
    if (queue == nullptr) return;
    queue->Clear();
    korvun::engine::RandomPicker<const TvClip*> picker(m_rand);
    if (const WorldController* game = world.Get(); game != nullptr && game->simulation != nullptr) {
        const WorldSimulation& region = *game->simulation;
        const auto anyZone = [game](const char* tag) {
            return std::any_of(game->zones.begin(), game->zones.end(),
                [tag](const ZoneController* zone) { return zone != nullptr && zone->HasTag(tag); });
        };
        // Peace removes the air strike, soldier and rebel clips from the choice, while terrain and
        // fort clips remain.
        const bool war = !region.peace_complete;
        if (anyZone("desert")) picker.Add(&desert(), 1.0f);
        if (anyZone("grassland")) picker.Add(&river(), 1.0f);
        if (region.num_forts > 0) picker.Add(&fort(), 1.0f);
        if (region.has_airstrike && war) picker.Add(&airstrike(), 1.0f);
        if (region.total_soldiers > 0 && war) picker.Add(&soldier_fighting(), 1.0f);
        // Above 8 rebel zones the clip is entered twice to double its chance. With desert, one
        // fort and 9 rebel zones, but no soldiers or air strikes, the entries are desert, fort,
        // two rebel and the four general ones: 2 of 8.
        if (region.num_zone_rebel_control > 0 && war) {
            picker.Add(&rebel_fighting(), 1.0f);
            if (region.num_zone_rebel_control > 8) picker.Add(&rebel_fighting(), 1.0f);
        }
    }
    // These need no game state, so there is something to show even without a world or simulation.
    for (const TvClip* always : { &mountains(), &city(), &rebel_tv_female_reporter(), &rebel_tv_male_anchor() })
        picker.Add(always, 1.0f);
    const TvClip* chosen = &transition();
    if (picker.Count() > 0) {
        chosen = picker.Pop();
        // Draws again while the result is the clip played last. The count check ends the loop when
        // the candidates run out, and a repeat is then accepted.
        while (!lastClipPlayed.empty() && chosen->path == lastClipPlayed && picker.Count() > 0)
            chosen = picker.Pop();
    }
    // The choice goes to the back and the front is taken, so clips added earlier through
    // AddToQueue play before it.
    AddToQueue(*chosen);
    const TvClip next = videoQueue.front();
    videoQueue.pop_front();
    queue->SetUrl(next.path);
    queue->Prepare();
    // Marks a clip as loaded but not yet started, so that TransitionPlayerLoopPoint waits for it
    // instead of asking for another.
    lastInQueue = true;
    queueIsEmpty = false;
}

// Hands the screen to the given player and starts it. The other player's target is cleared first,
// so the two do not draw into the same image.
void OperationTV::PlayNextVideo(TvClipPlayer& player)
{
    TvClipPlayer* transitionClip = transitionPlayer.Get();
    TvClipPlayer* queue = queuePlayer.Get();
    if (player.GetEntity().name == "TransitionTV") {
        if (queue != nullptr) queue->targetTexture = nullptr;
        player.targetTexture = tvTexture.Get();
        player.Play();
        return;
    }
    if (transitionClip != nullptr) {
        // Stopped and prepared again now, while the news clip runs, so the transition is ready
        // when that clip ends.
        transitionClip->Stop();
        transitionClip->Prepare();
        transitionClip->targetTexture = nullptr;
    }
    player.targetTexture = tvTexture.Get();
    player.Play();
    // Recorded in the news branch only; the transition returns earlier and so never counts as the
    // last clip.
    lastClipPlayed = player.url();
}

// A news clip has ended: the next one is loaded behind the transition, which takes the screen at
// once.
void OperationTV::QueuePlayerLoopPoint(TvClipPlayer& player)
{
    if (!videoQueue.empty()) {
        const TvClip next = videoQueue.front();
        videoQueue.pop_front();
        player.SetUrl(next.path);
        lastInQueue = videoQueue.empty();
        player.Prepare();
    } else {
        // The new choice is left to the next OnFrame, which runs while the transition is showing.
        queueIsEmpty = true;
        player.Clear();
    }
    if (TvClipPlayer* transitionClip = transitionPlayer.Get()) PlayNextVideo(*transitionClip);
}

// The transition has ended: the news clip follows if it is prepared, otherwise the transition
// plays again to cover the wait.
void OperationTV::TransitionPlayerLoopPoint(TvClipPlayer& player)
{
    TvClipPlayer* queue = queuePlayer.Get();
    if (queue != nullptr && queue->isPrepared()) {
        PlayNextVideo(*queue);
        lastInQueue = false;
        return;
    }
    // Nothing is queued and no loaded clip is pending, so a new choice is requested. If
    // lastInQueue is still true, the clip is merely slow to prepare and must not be cleared.
    if (videoQueue.empty() && !lastInQueue) {
        queueIsEmpty = true;
        if (queue != nullptr) queue->Clear();
    }
    PlayNextVideo(player);
}

} // namespace korvun::game
