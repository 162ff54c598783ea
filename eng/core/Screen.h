#pragma once

#include "eng/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A display mode: pixels and refresh rate.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    bool operator==(const Resolution&) const = default;
};

enum class ScreenOrientation { Portrait, Landscape };

/// What a backend's display does for eng::Screen. The window backend drives the desktop window; headless runs
/// use a VirtualScreen.
class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    /// The drawable size now, pixels.
    virtual Resolution Current() const = 0;
    virtual float Dpi() const = 0;
    /// The modes the display offers, smallest first.
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetResolution(int width, int height, bool full_screen) = 0;
    /// Whether the display may dim and sleep while the game runs.
    virtual void SetSleepAllowed(bool allowed) = 0;
    /// Hands a web or mail link to the desktop's opener; false when it could not.
    virtual bool OpenUrl(const std::string& url) = 0;

    int sleepTimeout = -2; ///< What Screen::SetSleepTimeout last set (Screen::kSystemSetting at first).
};

/// A display that only keeps what it is asked: the modes it was given, the size set, the links opened.
class VirtualScreen : public ScreenDevice {
public:
    explicit VirtualScreen(Resolution current = { 540, 960, 60 }, float dpi = 96.0f);

    Resolution Current() const override { return m_current; }
    float Dpi() const override { return m_dpi; }
    std::vector<Resolution> Resolutions() const override { return m_modes; }
    bool FullScreen() const override { return m_full_screen; }
    void SetResolution(int width, int height, bool full_screen) override;
    void SetSleepAllowed(bool allowed) override { m_sleep_allowed = allowed; }
    bool OpenUrl(const std::string& url) override;

    void SetModes(std::vector<Resolution> modes) { m_modes = std::move(modes); }
    /// The density this display reports, as a phone of that density would.
    void SetDpi(float dpi) { m_dpi = dpi; }
    bool SleepAllowed() const { return m_sleep_allowed; }
    const std::vector<std::string>& OpenedUrls() const { return m_opened; }

private:
    Resolution m_current;
    float m_dpi;
    std::vector<Resolution> m_modes;
    bool m_full_screen = false;
    bool m_sleep_allowed = true;
    std::vector<std::string> m_opened;
};

/// The running engine's screen: size, density, safe area, modes, full screen, sleep, links and the
/// streaming-assets folder. Without a running engine it answers a 540 x 960 portrait screen and changes nothing.
class Screen {
public:
    static constexpr int kNeverSleep = -1; ///< SetSleepTimeout: keep the display awake while the game runs.
    static constexpr int kSystemSetting = -2; ///< SetSleepTimeout: the desktop's own setting.

    static int Width();
    static int Height();
    static float Dpi();
    /// The part of the screen free of notches and rounded corners, pixels from the bottom-left: all of it on
    /// the desktop.
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    static std::vector<Resolution> Resolutions();
    static Resolution CurrentResolution();
    static bool FullScreen();
    static void SetFullScreen(bool full_screen);
    /// Sizes below 1 pixel are refused (logged).
    static void SetResolution(int width, int height, bool full_screen);
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    /// Opens an "http://", "https://" or "mailto:" link with the desktop's opener; any other text is refused
    /// (logged), so no outside text chooses a program to run.
    static bool OpenURL(std::string_view url);
    /// Whether OpenURL would accept the text.
    static bool IsOpenableUrl(std::string_view url);
    // The streaming-assets folder is eng::StreamingAssetsFolder (eng/io/Folders.h).
};

} // namespace eng
