#include "game/menus/TvClipPlayer.h"

#include "foundation/core/Log.h"

#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace korvun::game {

void TvClipPlayer::SetUrl(std::string url)
{
    if (url == m_url) return;
    m_url = std::move(url);
    m_frames.clear();
}

void TvClipPlayer::Clear()
{
    m_url.clear();
    m_frames.clear();
}

void TvClipPlayer::Prepare()
{
    if (m_url.empty() || isPrepared()) return;
    static constexpr std::string_view kPictures[] { ".png" };
    for (int32_t frame = 0; frame < kMaxFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%02d", static_cast<int>(frame));
        const std::string path = m_url + name;
        if (!eng::Resources::FindFile(path, kPictures)) break;
        m_frames.push_back(eng::Resources::LoadSprite(path));
    }
    if (m_frames.empty()) korvun::engine::Log::Warning("The TV clip {0} has no frames to play", m_url);
}

void TvClipPlayer::Play()
{
    if (!isPrepared()) Prepare();
    if (!isPrepared()) return;
    m_playing = true;
    m_frame = 0;
    m_time = 0.0f;
    Draw();
}

void TvClipPlayer::Stop()
{
    m_playing = false;
    m_frame = 0;
    m_time = 0.0f;
}

void TvClipPlayer::OnFrame()
{
    if (!m_playing) return;
    // A picture on the desk, not a rule: it runs on the real clock, paused game or not.
    m_time += eng::Time::unscaledDeltaTime();
    const auto frame = static_cast<int32_t>(m_time * kFramesPerSecond);
    if (frame >= frameCount()) {
        m_playing = false;
        loopPointReached.Invoke(*this);
        return;
    }
    if (frame != m_frame) {
        m_frame = frame;
        Draw();
    }
}

void TvClipPlayer::Draw()
{
    eng::Image* screen = targetTexture.Get();
    if (screen == nullptr || m_frames.empty()) return;
    screen->sprite = m_frames[static_cast<size_t>(m_frame)];
    // The dark glass of a TV that has shown nothing yet gives way to the picture's own colours.
    screen->color = { 1, 1, 1, 1 };
}

} // namespace korvun::game
