/*
 * Answers questions about the window and its display straight from SDL, keeping no state but the
 * window pointer. Where SDL has no answer, the queries fall back to a usable value instead of
 * failing. Changes go to SDL at once, and a refused full screen or link is printed to the console.
 */
#include "eng/backends/sdlgl/SdlScreen.h"

#include "eng/core/Console.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

Resolution SdlScreen::Current() const
{
    Resolution current;
    SDL_GL_GetDrawableSize(m_window, &current.width, &current.height);
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unknown; the Resolution then keeps its default.
    if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
        current.refreshRate = mode.refresh_rate;
    return current;
}

float SdlScreen::Dpi() const
{
    float diagonal = 0.0f;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f)
        return diagonal;
    return 96.0f; // what desktops assume when the display does not say
}

std::vector<Resolution> SdlScreen::Resolutions() const
{
    std::vector<Resolution> modes;
    // A failed lookup gives a negative index, which becomes the first display.
    int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        Resolution resolution { mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60 };
        // SDL lists modes that differ only in pixel format, which look the same here, and an
        // unknown rate turned into 60 can match a real one.
        if (std::find(modes.begin(), modes.end(), resolution) == modes.end()) modes.push_back(resolution);
    }
    if (modes.empty()) modes.push_back(Current());
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    return modes;
}

bool SdlScreen::FullScreen() const
{
    // The desktop full screen flag contains this bit, so both kinds of full screen count.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlScreen::SetResolution(int width, int height, bool full_screen)
{
    // Full screen is left before resizing and entered after it, so the size is applied to the
    // window itself. Desktop full screen keeps the display's own mode, whatever width and height
    // say.
    if (!full_screen && FullScreen()) SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, width, height);
    if (full_screen && SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Console::PrintError(std::string("Screen: full screen is not available: ") + SDL_GetError());
}

void SdlScreen::SetSleepAllowed(bool allowed)
{
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool SdlScreen::OpenUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Console::PrintError("Screen: the link could not be opened: " + std::string(SDL_GetError()));
    return false;
}

} // namespace eng
