#pragma once

#include "eng/core/Screen.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

/// The desktop window as eng::Screen sees it: its drawable size, the display's modes and density, full screen,
/// the screen saver, and links handed to the desktop's opener.
class SdlScreen final : public ScreenDevice {
public:
    explicit SdlScreen(SDL_Window* window)
        : m_window(window)
    {
    }

    Resolution Current() const override;
    float Dpi() const override;
    std::vector<Resolution> Resolutions() const override;
    bool FullScreen() const override;
    void SetResolution(int width, int height, bool full_screen) override;
    void SetSleepAllowed(bool allowed) override;
    bool OpenUrl(const std::string& url) override;

private:
    SDL_Window* m_window;
};

} // namespace eng
