#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
class Sprite;
} // namespace eng

namespace korvun::game {

/// Plays a short clip drawn as a sequence of pictures (the engine has no video decoder): the clip is a folder of
/// the packaged data holding "frame_00", "frame_01", ... played at a fixed rate on the real clock. Prepared, it
/// holds its frames; playing, it draws the current frame into its target picture, and at the clip's end it stops
/// and raises `loopPointReached`.
class TvClipPlayer : public eng::Script {
    ENG_SCRIPT(TvClipPlayer, 0)

public:
    static constexpr float kFramesPerSecond = 8.0f;
    /// A clip holds at most this many frames; the rest of a longer folder is left unread.
    static constexpr int32_t kMaxFrames = 64;

    /// The clip's folder (a resource path); empty: no clip.
    const std::string& url() const { return m_url; }
    void SetUrl(std::string url);
    /// Forgets the clip and its frames.
    void Clear();
    /// Reads the clip's frames; a clip without a single frame stays unprepared, with a warning naming it.
    void Prepare();
    bool isPrepared() const { return !m_frames.empty(); }
    bool isPlaying() const { return m_playing; }
    /// From the first frame.
    void Play();
    void Stop();
    /// The picture the player draws into; none: it draws nowhere.
    eng::Handle<eng::Image> targetTexture;
    int32_t frameCount() const { return static_cast<int32_t>(m_frames.size()); }
    int32_t currentFrame() const { return m_frame; }

    eng::Event<TvClipPlayer&> loopPointReached;

protected:
    void OnFrame() override;

private:
    void Draw();
    std::string m_url;
    std::vector<std::shared_ptr<eng::Sprite>> m_frames;
    bool m_playing = false;
    int32_t m_frame = 0;
    float m_time = 0.0f;
};

} // namespace korvun::game
