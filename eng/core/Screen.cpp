/*
 * Answers screen queries and requests by passing them to the running engine's ScreenDevice, looked
 * up anew on every call. Without a device, reads fall back to fixed values and requests do
 * nothing. VirtualScreen is a device that just records what it is told.
 */
#include "eng/core/Screen.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"

#include <algorithm>

namespace eng {

namespace {

// Null without a running engine, and also when the backend has no screen, so callers test the
// result.
ScreenDevice* Device()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetBackend().GetScreen() : nullptr;
}

constexpr Resolution kNoScreen { 540, 960, 60 };

} // namespace

// The starting size is also the only mode offered until SetModes replaces the list.
VirtualScreen::VirtualScreen(Resolution current, float dpi)
    : m_current(current)
    , m_dpi(dpi)
    , m_modes { current }
{
}

void VirtualScreen::SetResolution(int width, int height, bool full_screen)
{
    // The refresh rate stays as it was, and the size need not be one of m_modes.
    m_current.width = width;
    m_current.height = height;
    m_full_screen = full_screen;
}

bool VirtualScreen::OpenUrl(const std::string& url)
{
    m_opened.push_back(url);
    return true;
}

int Screen::Width()
{
    return CurrentResolution().width;
}

int Screen::Height()
{
    return CurrentResolution().height;
}

float Screen::Dpi()
{
    ScreenDevice* device = Device();
    return device ? device->Dpi() : 96.0f;
}

Rect Screen::SafeArea()
{
    Resolution current = CurrentResolution();
    return { 0.0f, 0.0f, static_cast<float>(current.width), static_cast<float>(current.height) };
}

ScreenOrientation Screen::Orientation()
{
    Resolution current = CurrentResolution();
    // A square screen counts as portrait; the 540 x 960 fallback does too.
    return current.width > current.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

std::vector<Resolution> Screen::Resolutions()
{
    ScreenDevice* device = Device();
    return device ? device->Resolutions() : std::vector<Resolution> { kNoScreen };
}

Resolution Screen::CurrentResolution()
{
    ScreenDevice* device = Device();
    return device ? device->Current() : kNoScreen;
}

bool Screen::FullScreen()
{
    ScreenDevice* device = Device();
    return device && device->FullScreen();
}

void Screen::SetFullScreen(bool full_screen)
{
    // Passes the current size back unchanged, so only the full-screen state differs.
    Resolution current = CurrentResolution();
    SetResolution(current.width, current.height, full_screen);
}

void Screen::SetResolution(int width, int height, bool full_screen)
{
    // Checked before the device is looked up, so a bad size is logged even without one.
    if (width < 1 || height < 1) {
        Console::PrintError(
            "Screen: a resolution of " + std::to_string(width) + " x " + std::to_string(height) + " is refused");
        return;
    }
    if (ScreenDevice* device = Device()) device->SetResolution(width, height, full_screen);
}

int Screen::SleepTimeout()
{
    ScreenDevice* device = Device();
    return device ? device->sleepTimeout : kSystemSetting;
}

void Screen::SetSleepTimeout(int timeout)
{
    ScreenDevice* device = Device();
    if (!device) return;
    device->sleepTimeout = timeout;
    // The desktop keeps its own timeout: the game only asks it to stay awake, or lets it be.
    device->SetSleepAllowed(timeout != kNeverSleep);
}

bool Screen::IsOpenableUrl(std::string_view url)
{
    auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        });
    };
    // Refuses spaces, tabs, line breaks and other control characters up to the space. The unsigned
    // cast lets UTF-8 bytes from 0x80 up pass where a signed char would be negative.
    bool printable = std::all_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
    return printable && (starts("http://") || starts("https://") || starts("mailto:"));
}

bool Screen::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Console::PrintError("Screen: only web and mail links are opened, not '" + std::string(url) + "'");
        return false;
    }
    // A missing device also gives false, but unlike a refused link it logs nothing.
    ScreenDevice* device = Device();
    return device && device->OpenUrl(std::string(url));
}

} // namespace eng
