#pragma once

#include "eng/core/Backend.h"
#include "eng/core/Clock.h"
#include "eng/core/ComponentIndex.h"
#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/core/QualitySettings.h"
#include "eng/core/Time.h"
#include "eng/coro/CoroScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
class Entity;
class Input;
class Scene;
class Scenes;
class Script;
class Transform;

/// Points of the frame where layers above the core plug in their work.
enum class FrameStage {
    PointerRouting, ///< After OnFirstFrame, before OnFrame.
    Animation, ///< After the routines resume, before OnLateFrame (animators, particles, timelines).
    Services, ///< After destruction: audio gains, web request polls, dirty layouts.
    DrawList, ///< Building the draw list, just before the backend presents.
};

/// Owns the scenes, time, input and routines and runs the frame loop over a backend. Game code reaches the
/// running engine through Engine::Current: the newest engine alive, and during Tick the engine ticking (the
/// previous one again after it). Game logic and the engine belong to the main thread.
class Engine {
public:
    explicit Engine(Backend& backend);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The running engine; throws when there is none.
    static Engine& Current();
    static Engine* TryCurrent();
    /// The running engine's clock; the machine's own only where no engine runs (tools, unit tests), so game
    /// code never reads the system clock past a running engine.
    static const Clock& CurrentClock();

    /// One frame: time; backend events and input; scene load steps; OnFirstFrame; pointer routing; OnFrame;
    /// routines; animation; OnLateFrame; deferred destruction and unloads; services; draw list; present.
    void Tick();

    Scenes& GetScenes() const { return *m_scenes; }
    Input& GetInput() const { return *m_input; }
    Backend& GetBackend() const { return m_backend; }
    Clock& GetClock() const { return *m_clock; }
    /// Replaces the clock real time is read from (tests); realtime restarts from the new clock's reading.
    void SetClock(Clock& clock);
    const FrameTime& GetTime() const { return m_time; }
    CoroScheduler& Coros() { return m_coros; }
    /// The live components by type (Scenes::FindAllOfType reads it).
    const ComponentIndex& Components() const { return m_components; }

    const FrameSettings& GetFrameSettings() const { return m_frame_settings; }
    /// The quality choices as last set (see QualitySettings for what takes effect when); setting them hands them
    /// to the backend too.
    const QualitySettings& GetQuality() const { return m_quality; }
    void SetQuality(const QualitySettings& quality);
    void ApplyFrameSettings(const FrameSettings& settings);

    /// Adds work at a fixed point of the frame; steps of one stage run in the order they were added, until the
    /// connection goes.
    [[nodiscard]] Connection AddFrameStep(FrameStage stage, std::function<void()> step);

    /// Asks the app to end: OnAppQuit reaches every script at the next frame's event step, then QuitRequested.
    void RequestQuit() { m_quit_asked = true; }
    bool QuitRequested() const { return m_quit_done; }

    /// Destroys at the end of this frame (the destruction step): OnDisabled, OnDestroyed, then handles expire.
    void Destroy(Entity& entity);
    void Destroy(Component& component);
    /// A copy of the entity and its hierarchy, with every component copied. Handles inside the copy that point
    /// into the original hierarchy point into the copy. Without a parent the copy is a root of the active
    /// scene at the original's world place; with one it keeps the original's local place under that parent.
    /// The copy's scripts run OnCreated/OnEnabled at once (when active), OnFirstFrame at the next frame.
    Entity& Instantiate(const Entity& original, Transform* parent = nullptr);
    /// Runs build with the hooks of every script it adds held back, then wakes them (OnCreated, OnEnabled) in
    /// the order they were added: a template read from a file fills its fields before its scripts see them.
    /// When build throws, nothing it added wakes; the caller destroys what it made.
    void HoldHooksWhile(const std::function<void()>& build);

private:
    friend class Entity;
    friend class Scene;
    friend class Scenes;
    friend class Script;
    friend class Transform;

    enum class HookList { Frame, LateFrame, AppPause, AppFocus, LowMemory, AppQuit, Count };

    // Life cycle, called by entities, scenes and scripts.
    void OnComponentAttached(Component& component);
    void RefreshHierarchy(Entity& entity);
    void RefreshEntity(Entity& entity);
    void OnSceneLoaded();
    void RefreshScript(Script& script);
    bool HooksHeld(const Entity& entity) const;
    void DestroyHierarchyNow(Entity& entity);
    void DestroyComponentNow(Component& component);
    void ForgetScript(Script& script);

    static bool RunsBefore(const Script* a, const Script* b);
    void DeliverAppEvents(const AppEvents& events);
    void RunFirstFrames();
    void RunHookList(HookList list);
    void RunStage(FrameStage stage);
    void RunDestruction();
    std::vector<Script*>& List(HookList list) { return m_hook_lists[static_cast<size_t>(list)]; }

    Backend& m_backend;
    SystemClock m_system_clock;
    Clock* m_clock;
    double m_clock_start = 0.0;
    std::unique_ptr<Input> m_input;
    ComponentIndex m_components; ///< Outlives the scenes, whose components leave it as they go.
    std::unique_ptr<Scenes> m_scenes;
    CoroScheduler m_coros;
    FrameTime m_time;
    double m_scene_load_time = 0.0;
    FrameSettings m_frame_settings;
    QualitySettings m_quality;
    bool m_quit_asked = false;
    bool m_quit_done = false;

    uint64_t m_next_sequence = 1;
    int m_hold_hooks = 0; ///< Above zero while HoldHooksWhile runs.
    std::vector<ObjectId> m_held_entities; ///< Entities that got scripts while hooks were held.
    std::vector<Script*> m_hook_lists[static_cast<size_t>(HookList::Count)]; ///< By (order, creation).
    std::vector<Script*> m_first_frame_waiting;
    std::vector<ObjectId> m_destroy_queue;
    std::vector<std::unique_ptr<Event<>>> m_stages;
};

/// A new entity in the current engine's active scene (or under the parent).
Entity& CreateEntity(std::string name, Transform* parent = nullptr);
void Destroy(Entity& entity);
void Destroy(Component& component);
Entity& Instantiate(const Entity& original, Transform* parent = nullptr);

} // namespace eng
