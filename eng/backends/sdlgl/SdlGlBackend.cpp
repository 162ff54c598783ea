/*
 * Runs an SDL window with an OpenGL context as the engine's backend, keeping its working data in
 * one State object that Create fills step by step. In a frame, FrameDeltaSeconds measures time and
 * hands the drawable size to the render state, PollEvents turns SDL events into input, and Present
 * draws the engine's draw list, swaps and paces. Screenshot and draw-count requests only leave a
 * flag, which the next Present serves. Sample counts are likewise just stored, and Present
 * rebuilds its multisample target when the stored count or the window size no longer fits. GL work
 * relies on the context that Create made current on its thread.
 */
#include "eng/backends/sdlgl/SdlGlBackend.h"

#include "eng/backends/sdlgl/GlFrameCapture.h"
#include "eng/backends/sdlgl/GlMultisampleTarget.h"
#include "eng/backends/sdlgl/GlRenderer.h"
#include "eng/backends/sdlgl/GlTestTriangle.h"
#include "eng/backends/sdlgl/SdlEventTranslator.h"
#include "eng/backends/sdlgl/SdlMixerAudio.h"
#include "eng/backends/sdlgl/SdlScreen.h"
#include "eng/backends/sdlgl/TerminationSignals.h"
#include "eng/core/Clock.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/QualitySettings.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/net/CurlTransport.h"
#include "eng/render/RenderState.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace eng {

namespace {

using SteadyClock = std::chrono::steady_clock;

/// On a software rasteriser, the fewest triangles of the camera passes handed to its threads at a time: each part
/// costs them a start and a wait for the slowest of them, and this thread a hand-over.
constexpr size_t kSoftwareHandOverTriangles = 1000;

// Copies the message at once, because SDL keeps it in its own buffer and a later SDL error can
// overwrite it.
std::string SdlError()
{
    return SDL_GetError();
}

/// SDL's video subsystem for as long as the backend lives.
class SdlVideo {
public:
    // SDL counts subsystem starts, so the result is kept and the destructor gives back only a
    // start that succeeded.
    SdlVideo()
        : m_ready(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
    {
    }
    // A copy would quit the subsystems a second time for one start.
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo()
    {
        if (!m_ready) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // SDL as a whole is shut down only when no subsystem is left running, so other users of
        // SDL in the process keep theirs.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    bool IsReady() const { return m_ready; }

private:
    bool m_ready;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

/// The GL context; deleted before its window.
class GlContext {
public:
    // SDL also makes the new context current on the calling thread, which is why Create can query
    // GL straight afterwards.
    explicit GlContext(SDL_Window* window)
        : m_context(SDL_GL_CreateContext(window))
    {
    }
    // Two owners would delete the same context twice.
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext()
    {
        if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
    }
    bool IsReady() const { return m_context != nullptr; }

private:
    SDL_GLContext m_context;
};

std::string GlString(GLenum name)
{
    // GL returns null here on an error, and building a std::string from null is undefined, hence
    // the fallback text.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "(unknown)";
}

} // namespace

// Lives on the heap and is never moved, so the callbacks set in Create and the device pointers
// handed out by the getters stay valid as long as the backend does.
struct SdlGlBackend::State {
    // Declaration order is teardown order in reverse: GL objects, then the context, the window, SDL.
    SdlVideo video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    // Optional, like the members below that need a window or a current context first: Create fills
    // them once that condition holds.
    std::optional<GlContext> context;
    std::optional<GlTestTriangle> triangle;
    std::optional<GlRenderer> renderer;
    RenderState render;
    std::optional<SdlMixerAudio> audio;
    CurlTransport transport;
    std::optional<SdlScreen> screen;
    double paced_seconds = 0.0; ///< The last present's wait for the frame rate.
    int samples = 0; ///< Asked for; 0 or 1 draws straight into the window's picture.
    bool software = false; ///< The driver rasterises on the processor.
    // Made in Present when first needed. It can outlive a switch back to one sample, so users test
    // both `samples` and IsValid before relying on it.
    GlMultisampleTarget multisampled;
    // Carried from FrameDeltaSeconds to Present, where audio advances by it.
    double last_delta = 0.0;
    /// Set: every frame lasts this long on the virtual clock, unpaced.
    std::optional<double> fixed_frame_seconds;
    VirtualClock virtual_clock { std::chrono::system_clock::now() };

    SdlEventTranslator translator;
    ClearColour clear_colour { 0.08f, 0.10f, 0.14f };

    // Empty until the first ApplyFrameSettings, so that call is never skipped as a repeat.
    std::optional<FrameSettings> applied_settings;
    // True only while the driver syncs at exactly the interval asked for; otherwise PaceFrame does
    // the waiting.
    bool vsync_active = false;
    int target_frame_rate = 60;
    SteadyClock::time_point last_frame_start = SteadyClock::now();
    // The deadline paced presents work towards. It moves by whole intervals rather than from the
    // wake-up time, so oversleeping in one frame shortens the next wait instead of adding up.
    SteadyClock::time_point next_present = SteadyClock::now();

    bool counting = false;
    DrawCensus census;

    std::filesystem::path screenshot_path;
    ScreenshotStatus screenshot_status = ScreenshotStatus::None;

    ViewSize QueryViewSize() const
    {
        ViewSize size;
        SDL_GetWindowSize(window.get(), &size.window_width, &size.window_height);
        SDL_GL_GetDrawableSize(window.get(), &size.drawable_width, &size.drawable_height);
        return size;
    }

    bool IsMinimised() const
    {
        return (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }

    // Every way out leaves the status at Written or Failed, so a request is tried once and not
    // repeated on the next frame.
    void WriteScreenshot(int width, int height)
    {
        std::vector<uint8_t> pixels = ReadBackBufferTopDown(width, height);
        if (pixels.empty()) {
            Console::PrintError("could not read the frame back for the screenshot " + screenshot_path.string());
            screenshot_status = ScreenshotStatus::Failed;
            return;
        }
        // A bare file name has an empty parent path, and then there is no folder to make.
        if (std::filesystem::path folder = screenshot_path.parent_path(); !folder.empty())
            static_cast<void>(CreateFolders(folder)); // a folder that cannot be made shows as the write's error
        IoResult written = WritePng(screenshot_path, width, height, pixels);
        if (written.HasError()) {
            Console::PrintError(
                "could not write the screenshot " + screenshot_path.string() + ": " + written.ErrorText());
            screenshot_status = ScreenshotStatus::Failed;
            return;
        }
        screenshot_status = ScreenshotStatus::Written;
    }

    /// Without vsync nothing else holds the loop back; a minimised window may not wait for vsync either.
    void PaceFrame()
    {
        // Cleared first so that the early returns below report no wait.
        paced_seconds = 0.0;
        if (fixed_frame_seconds) return;
        // A rate of zero or less means unpaced, and leaving here also keeps it out of the division
        // below.
        if (target_frame_rate <= 0 || (vsync_active && !IsMinimised())) return;
        auto interval
            = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / target_frame_rate));
        SteadyClock::time_point now = SteadyClock::now();
        // At 60 frames a second the interval is about 16.7 ms. With the last deadline at 100 ms
        // the new one is 116.7: arriving at 110 sleeps 6.7 ms, while arriving at 120 moves the
        // deadline to 120, so the following one is 136.7.
        next_present += interval;
        if (next_present <= now) {
            next_present = now; // late: start a fresh schedule rather than rush to catch up
        } else {
            std::this_thread::sleep_until(next_present);
            paced_seconds = std::chrono::duration<double>(SteadyClock::now() - now).count();
        }
    }
};

// Each step needs the one before it. An early return destroys the partly filled State, whose
// members release just what had been made.
std::unique_ptr<SdlGlBackend> SdlGlBackend::Create(const WindowSettings& settings)
{
    auto state = std::make_unique<State>();
    if (!state->video.IsReady()) {
        Console::PrintError("SDL video could not start: " + SdlError());
        return nullptr;
    }
    // These must be set before the window is created, since SDL picks the window's pixel format
    // from them. No multisampling is requested here: extra samples come from a separate target
    // that Present resolves onto the window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = std::max(settings.width, 1);
    int height = std::max(settings.height, 1);
    state->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
        height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!state->window) {
        Console::PrintError("could not open a " + std::to_string(width) + "x" + std::to_string(height)
            + " window with OpenGL: " + SdlError());
        return nullptr;
    }
    state->context.emplace(state->window.get());
    if (!state->context->IsReady()) {
        Console::PrintError("could not create an OpenGL 3.3 core context: " + SdlError());
        return nullptr;
    }
    // epoxy gives the version as ten times the major number plus the minor, so 33 stands for 3.3.
    // The first test turns away OpenGL ES contexts, whose version numbers mean something else.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Console::PrintError("OpenGL 3.3 core is needed, the driver gives " + GlString(GL_VERSION));
        return nullptr;
    }
    Console::PrintInfo("OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER));
    // Has to be known before the sample count, which depends on it on the next line.
    state->software = IsSoftwareRendererName(GlString(GL_RENDERER));
    // With nothing set, a software rasteriser gets 0 from the preset and keeps 0. An explicit 2
    // becomes 1 there, but stays 2 on a graphics card.
    state->samples = DrawnSamples(settings.antiAliasing.value_or(PresetAntiAliasing(state->software)), state->software);
    if (!settings.antiAliasing && state->software && state->samples <= 1)
        Console::PrintInfo("drawing one sample per pixel: the software rasteriser would fill 4 for any count asked, "
                           "at about three times the frame's cost");

    state->triangle.emplace();
    if (!state->triangle->IsReady())
        Console::PrintError("the test triangle is not drawn: its GL objects could not be made");
    state->renderer.emplace();
    // Its threads then fill the first draws while this thread sets up the rest, rather than all at the swap.
    if (state->software) state->renderer->SetHandOverTriangles(kSoftwareHandOverTriangles);
    // Render textures live in the renderer's framebuffers; reads go through it while the context is current.
    state->render.SetPixelReader([raw = state.get()](const RenderTexture& texture) {
        // The raw pointer survives the move of `state` into the backend, because only the
        // ownership moves and not the State object.
        return raw->renderer ? raw->renderer->ReadPixels(texture) : std::vector<uint8_t> {};
    });
    // Cameras rendered on demand and blits draw at once, into their render textures.
    state->render.SetImmediateDrawer([raw = state.get()](const DrawList& list) {
        if (!raw->renderer) return;
        ViewSize size = raw->QueryViewSize();
        raw->renderer->Draw(list, raw->render.Globals(), size.drawable_width, size.drawable_height);
    });
    // Gives the render state a real size before the first frame; FrameDeltaSeconds refreshes it
    // from then on.
    ViewSize initial_size = state->QueryViewSize();
    state->render.SetScreenSize(initial_size.drawable_width, initial_size.drawable_height);

    state->audio.emplace();
    SDL_DisableScreenSaver();
    state->screen.emplace(state->window.get());
    state->screen->sleepTimeout = Screen::kNeverSleep; // a game keeps the display awake unless told otherwise
    state->translator.SetViewSize(state->QueryViewSize());
    auto backend = std::make_unique<SdlGlBackend>(CreateKey {}, std::move(state));
    // Nothing has been applied yet, so this goes through in full: it sets the swap interval on the
    // new context and restarts the pacing schedule, leaving the time spent in Create out of it.
    backend->ApplyFrameSettings(FrameSettings {});
    return backend;
}

SdlGlBackend::SdlGlBackend(CreateKey, std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

// Defaulted here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
SdlGlBackend::~SdlGlBackend() = default;

// Measures from one call to the next, so the result includes the previous frame's swap and pacing
// wait.
double SdlGlBackend::FrameDeltaSeconds()
{
    SteadyClock::time_point now = SteadyClock::now();
    double delta = std::chrono::duration<double>(now - m_state->last_frame_start).count();
    // The fixed step replaces the measured one and moves the virtual clock by the same amount,
    // keeping both in agreement: 50 frames of 0.02 s advance the clock by one second.
    if (m_state->fixed_frame_seconds) {
        delta = *m_state->fixed_frame_seconds;
        m_state->virtual_clock.Advance(delta);
    }
    m_state->last_frame_start = now;
    m_state->last_delta = delta;
    // The first call of a frame: the engine builds this frame's draw list for the drawable as it is now.
    ViewSize size = m_state->QueryViewSize();
    m_state->render.SetScreenSize(size.drawable_width, size.drawable_height);
    if (Engine* engine = Engine::TryCurrent()) m_state->render.Attach(*engine);
    return delta; // as measured: the engine caps the game-time step itself
}

Clock* SdlGlBackend::GetClock()
{
    return m_state->fixed_frame_seconds ? &m_state->virtual_clock : nullptr;
}

void SdlGlBackend::UseFixedFrameTime(double seconds, std::optional<std::chrono::system_clock::time_point> epoch)
{
    m_state->fixed_frame_seconds = seconds;
    // Assigns into the existing clock, so a pointer already obtained from GetClock still refers to
    // it.
    if (epoch) m_state->virtual_clock = VirtualClock(*epoch);
}

void SdlGlBackend::PollEvents(Input& input, AppEvents& events)
{
    // Pointer positions are converted with this size, so it is refreshed before any event is read.
    m_state->translator.SetViewSize(m_state->QueryViewSize());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A resize can sit in the middle of the queue; the events after it must be converted with
        // the new size. The resize event itself still goes on to the translator.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_state->translator.SetViewSize(m_state->QueryViewSize());
        m_state->translator.Translate(event, input, events);
    }
    if (TerminationSignalled()) events.terminate_requested = true;
}

void SdlGlBackend::Present()
{
    State& state = *m_state;
    ViewSize size = state.QueryViewSize();
    // With no pixels to draw into, drawing is skipped, but audio, transfers, the swap and pacing
    // below still run.
    bool visible = size.drawable_width > 0 && size.drawable_height > 0;
    if (visible) {
        // Zone edges, border ribbons and radial fills are stair-stepped without several samples per pixel.
        bool multisample = state.samples > 1 && state.renderer;
        if (multisample && !state.multisampled.Fits(size.drawable_width, size.drawable_height, state.samples))
            state.multisampled = GlMultisampleTarget::Create(size.drawable_width, size.drawable_height, state.samples);
        // If the target could not be made, the frame is drawn straight into the window's
        // framebuffer, which is number 0.
        multisample = multisample && state.multisampled.IsValid();
        unsigned int screen = multisample ? state.multisampled.Framebuffer() : 0;
        // Told at each present, since the target may just have been replaced or dropped.
        if (state.renderer) state.renderer->SetScreenFramebuffer(screen);
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, size.drawable_width, size.drawable_height);
        glClearColor(state.clear_colour.r, state.clear_colour.g, state.clear_colour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        const DrawList& list = state.render.LastDrawList();
        if (!list.IsEmpty() && state.renderer) {
            state.renderer->DrawPasses(list, state.render.Globals(), size.drawable_width, size.drawable_height);
            if (multisample) {
                state.multisampled.ResolveToWindow();
                // The interface's masks need a clean stencil in the window's own picture.
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                // The passes are already resolved, so the interface is drawn over them directly in
                // the window's framebuffer.
                state.renderer->SetOverlayFramebuffer(0);
            }
            state.renderer->DrawOverlay(list, state.render.Globals(), size.drawable_width, size.drawable_height);
            glBindFramebuffer(GL_FRAMEBUFFER, 0); // the finished frame, for the screenshot and the swap
        } else {
            state.triangle->Draw();
            if (multisample) state.multisampled.ResolveToWindow();
        }
    }
    if (state.screenshot_status == ScreenshotStatus::Pending) {
        // The back buffer holds the finished frame only until the swap.
        if (visible) {
            state.WriteScreenshot(size.drawable_width, size.drawable_height);
        } else {
            Console::PrintError("no screenshot: the window has no pixels to read");
            state.screenshot_status = ScreenshotStatus::Failed;
        }
    }
    // Taken after drawing, so the census covers this frame's passes and overlay. The sample count
    // recorded is the target's own, which need not equal the one asked for.
    if (state.counting && state.renderer) {
        state.census = state.renderer->TakeCensus();
        state.census.samples_per_pixel
            = state.samples > 1 && state.multisampled.IsValid() ? state.multisampled.Samples() : 1;
        state.counting = false;
    }
    // Limits the step after a stall: a frame of 2 s moves audio on by a third of a second only.
    if (state.audio) state.audio->Advance(std::min(state.last_delta, 1.0 / 3.0));
    state.transport.Poll();
    SDL_GL_SwapWindow(state.window.get());
    // Comes after the swap so that the finished picture is shown before the wait, not after it.
    state.PaceFrame();
}

void SdlGlBackend::ApplyFrameSettings(const FrameSettings& settings)
{
    State& state = *m_state;
    // A repeat of the same values returns early, leaving the swap interval and the running pacing
    // schedule alone.
    if (state.applied_settings && state.applied_settings->target_frame_rate == settings.target_frame_rate
        && state.applied_settings->vsync_count == settings.vsync_count)
        return;
    state.applied_settings = settings;
    state.target_frame_rate = settings.target_frame_rate;
    int interval = std::max(settings.vsync_count, 0);
    bool set = SDL_GL_SetSwapInterval(interval) == 0;
    if (!set && interval > 1) {
        // Drivers that cannot wait for every second refresh still sync; pacing brings the rate down.
        interval = 1;
        set = SDL_GL_SetSwapInterval(interval) == 0;
    }
    if (!set && interval > 0) {
        Console::PrintInfo("vsync is not available (" + SdlError() + "); frames are paced to the target rate");
        SDL_GL_SetSwapInterval(0);
    }
    // If 2 is asked and the driver accepts only 1, `set` is true but 1 differs from 2, so this
    // stays false and PaceFrame holds the target rate on top of the driver's sync. A negative
    // count was raised to 0 above and also ends up false.
    state.vsync_active = set && interval > 0 && interval == settings.vsync_count;
    // Restarts the schedule, since the old deadline belonged to the previous rate.
    state.next_present = SteadyClock::now();
}

AudioDevice* SdlGlBackend::GetAudioDevice()
{
    return m_state->audio ? &*m_state->audio : nullptr;
}

ScreenDevice* SdlGlBackend::GetScreen()
{
    return m_state->screen ? &*m_state->screen : nullptr;
}

std::string SdlGlBackend::GetClipboardText()
{
    // SDL allocates this text for the caller, so it is copied and then freed with SDL_free. Null
    // becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string copied = text ? text : "";
    SDL_free(text);
    return copied;
}

void SdlGlBackend::SetClipboardText(std::string text)
{
    SDL_SetClipboardText(text.c_str());
}

Transport* SdlGlBackend::GetTransport()
{
    return &m_state->transport;
}

RenderState* SdlGlBackend::GetRenderState()
{
    return &m_state->render;
}

double SdlGlBackend::LastPacingSeconds() const
{
    return m_state->paced_seconds;
}

int SdlGlBackend::SampleCount() const
{
    const State& state = *m_state;
    // The resolved target tells its real count. Otherwise GL is asked about the framebuffer bound
    // at the moment, which needs the context current, and its 0 for no multisampling is reported
    // as 1.
    if (state.samples > 1 && state.multisampled.IsValid()) return state.multisampled.Samples();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return std::max(samples, 1);
}

int SdlGlBackend::AntiAliasing() const
{
    return m_state->samples;
}

bool SdlGlBackend::IsSoftwareRasteriser() const
{
    return m_state->software;
}

// Looks for a name anywhere in the string, because drivers add details such as versions around it.
// The match is case-sensitive.
bool SdlGlBackend::IsSoftwareRendererName(std::string_view renderer)
{
    // Mesa's software drivers, and the ones browsers and virtual machines bring.
    for (std::string_view software : { "llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer" })
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

int SdlGlBackend::PresetAntiAliasing(bool software_rasteriser)
{
    return software_rasteriser ? 0 : QualitySettings {}.antiAliasing;
}

// On a software rasteriser 2 and 3 become 1, while 0, 1, 4 and 8 pass unchanged; on other devices
// all counts pass unchanged.
int SdlGlBackend::DrawnSamples(int asked, bool software_rasteriser)
{
    return software_rasteriser && asked > 1 && asked < 4 ? 1 : asked;
}

void SdlGlBackend::SetAntiAliasing(int samples)
{
    const int drawn = DrawnSamples(samples, m_state->software);
    // Logged only when the count was lowered and the stored value changes. On a software
    // rasteriser going from 0, asking for 2 stores 1 and logs; asking for 2 again finds 1 already
    // stored and stays quiet.
    if (drawn != samples && m_state->samples != drawn)
        Console::PrintInfo("drawing one sample per pixel for the " + std::to_string(samples)
            + " asked: the software rasteriser would fill 4, at about three times the frame's cost");
    m_state->samples = drawn;
}

int SdlGlBackend::DrawableWidth() const
{
    return m_state->QueryViewSize().drawable_width;
}

int SdlGlBackend::DrawableHeight() const
{
    return m_state->QueryViewSize().drawable_height;
}

void SdlGlBackend::SetClearColour(ClearColour colour)
{
    m_state->clear_colour = colour;
}

// There is room for one request: a second one before the next present replaces the first path, and
// the first file is not written.
void SdlGlBackend::RequestScreenshot(std::filesystem::path path)
{
    m_state->screenshot_path = std::move(path);
    m_state->screenshot_status = ScreenshotStatus::Pending;
}

void SdlGlBackend::CountNextFrame()
{
    State& state = *m_state;
    if (!state.renderer) return;
    ViewSize size = state.QueryViewSize();
    // Counting starts right here rather than at the present, so draws into render textures made in
    // between are included.
    state.renderer->StartCensus(size.drawable_width, size.drawable_height, std::max(state.samples, 1));
    state.counting = true;
}

// Refers to the stored census, which the next counted frame overwrites; copy it to compare two
// frames.
const DrawCensus& SdlGlBackend::LastCensus() const
{
    return m_state->census;
}

ScreenshotStatus SdlGlBackend::GetScreenshotStatus() const
{
    return m_state->screenshot_status;
}

} // namespace eng
