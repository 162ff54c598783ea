#include "eng/core/Engine.h"
#include "eng/core/QuitGuard.h"

#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"
#include "eng/input/Input.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace eng {

namespace {
/// The engines alive, oldest first, and the current one.
struct LiveEngines {
    std::vector<Engine*> alive;
    Engine* current = nullptr;
    /// Each engine's guard of the window's quit requests (SetQuitGuard), kept beside the engines themselves.
    std::vector<std::pair<const Engine*, std::function<bool()>>> quitGuards;
};

// Constant-initialised rather than made at the first call: the current engine is asked for tens of thousands of
// times a game (every read of the frame time), and a function's static checks its guard on every one.
constinit LiveEngines liveEngines;

LiveEngines& Engines()
{
    return liveEngines;
}

std::function<bool()>* QuitGuardOf(const Engine& engine)
{
    for (auto& [owner, guard] : Engines().quitGuards)
        if (owner == &engine) return &guard;
    return nullptr;
}

Engine*& CurrentEngine()
{
    return Engines().current;
}

/// Makes an engine current for one frame, so two engines in one process (a two-player test) each see their own
/// time and scenes while they run.
class CurrentForFrame {
public:
    explicit CurrentForFrame(Engine* engine)
        : m_previous(std::exchange(CurrentEngine(), engine))
    {
    }
    ~CurrentForFrame() { CurrentEngine() = m_previous; }
    CurrentForFrame(const CurrentForFrame&) = delete;
    CurrentForFrame& operator=(const CurrentForFrame&) = delete;

private:
    Engine* m_previous;
};

/// The hierarchy under an entity, parents before children.
std::vector<Entity*> HierarchyOf(Entity& root)
{
    std::vector<Entity*> hierarchy { &root };
    for (size_t i = 0; i < hierarchy.size(); ++i)
        for (Transform* child : hierarchy[i]->GetTransform().Children())
            hierarchy.push_back(&child->GetEntity());
    return hierarchy;
}

/// While an entity is being copied: collects the handles copied with its components.
class HandleCopyScope {
public:
    HandleCopyScope()
        : m_previous(detail::ActiveHandleCopies())
    {
        detail::ActiveHandleCopies() = &m_copies;
    }
    ~HandleCopyScope() { detail::ActiveHandleCopies() = m_previous; }
    HandleCopyScope(const HandleCopyScope&) = delete;
    HandleCopyScope& operator=(const HandleCopyScope&) = delete;

    /// Stops collecting and hands over what was collected.
    std::vector<ObjectId*> Finish()
    {
        detail::ActiveHandleCopies() = m_previous;
        return std::move(m_copies.copied);
    }

private:
    detail::HandleCopies m_copies;
    detail::HandleCopies* m_previous;
};
} // namespace

Engine::Engine(Backend& backend)
    : m_backend(backend)
    , m_clock(&m_system_clock)
    , m_input(std::make_unique<Input>())
{
    if (Clock* backend_clock = backend.GetClock()) m_clock = backend_clock;
    m_clock_start = m_clock->RealSeconds();
    for (int stage = 0; stage <= static_cast<int>(FrameStage::DrawList); ++stage)
        m_stages.push_back(std::make_unique<Event<>>());
    Engines().alive.push_back(this);
    CurrentEngine() = this;
    m_scenes = std::make_unique<Scenes>(*this);
    m_backend.ApplyFrameSettings(m_frame_settings);
}

Engine::~Engine()
{
    // Routines hold pointers into scripts: they go first, then the scenes (without hooks).
    m_coros.StopEverything();
    m_scenes.reset();
    LiveEngines& engines = Engines();
    std::erase_if(engines.quitGuards, [this](const auto& held) { return held.first == this; });
    std::erase(engines.alive, this);
    if (engines.current == this) engines.current = engines.alive.empty() ? nullptr : engines.alive.back();
}

Engine& Engine::Current()
{
    if (!CurrentEngine()) throw std::logic_error("eng::Engine::Current: no engine is running");
    return *CurrentEngine();
}

Engine* Engine::TryCurrent()
{
    return CurrentEngine();
}

const Clock& Engine::CurrentClock()
{
    static const SystemClock machine;
    if (const Engine* engine = TryCurrent()) return engine->GetClock();
    return machine;
}

void Engine::SetClock(Clock& clock)
{
    m_clock = &clock;
    m_clock_start = clock.RealSeconds() - m_time.realtime;
}

void Engine::SetQuality(const QualitySettings& quality)
{
    m_quality = quality;
    m_backend.ApplyQuality(quality);
}

void Engine::ApplyFrameSettings(const FrameSettings& settings)
{
    m_frame_settings = settings;
    m_backend.ApplyFrameSettings(settings);
}

Connection Engine::AddFrameStep(FrameStage stage, std::function<void()> step)
{
    return m_stages[static_cast<size_t>(stage)]->Connect(std::move(step));
}

bool Engine::RunsBefore(const Script* a, const Script* b)
{
    int order_a = a->Type().execution_order;
    int order_b = b->Type().execution_order;
    return order_a != order_b ? order_a < order_b : a->m_sequence < b->m_sequence;
}

void Engine::Tick()
{
    CurrentForFrame current(this);
    // Time.
    double measured = std::max(m_backend.FrameDeltaSeconds(), 0.0);
    m_time.unscaled_delta = static_cast<float>(measured);
    m_time.delta = std::min(static_cast<float>(measured), Time::kMaximumDeltaTime);
    m_time.since_start += static_cast<double>(m_time.delta);
    m_time.since_scene_load = m_time.since_start - m_scene_load_time;
    m_time.realtime = m_clock->RealSeconds() - m_clock_start;
    ++m_time.frame_count;
    m_coros.SetNow(m_time.frame_count, m_time.since_start, m_time.realtime);

    // Backend events and input.
    m_input->BeginFrame(m_time.realtime);
    AppEvents events;
    m_backend.PollEvents(*m_input, events);
    DeliverAppEvents(events);

    m_scenes->StepLoads();
    RunFirstFrames();
    RunStage(FrameStage::PointerRouting);
    RunHookList(HookList::Frame);
    m_coros.ResumeDue();
    RunStage(FrameStage::Animation);
    RunHookList(HookList::LateFrame);
    RunDestruction();
    m_scenes->StepUnloads();
    RunStage(FrameStage::Services);
    RunStage(FrameStage::DrawList);
    m_backend.Present();
}

void Engine::OnSceneLoaded()
{
    m_scene_load_time = m_time.since_start;
    m_time.since_scene_load = 0.0;
}

void Engine::DeliverAppEvents(const AppEvents& events)
{
    auto deliver = [this](HookList list, auto call) {
        std::vector<Script*> listeners = List(list);
        for (Script* script : listeners)
            if (script->m_live && !script->m_destroyed) call(*script);
    };
    auto focus = [&] {
        if (events.focus) deliver(HookList::AppFocus, [&](Script& script) { script.OnAppFocus(*events.focus); });
    };
    auto pause = [&] {
        if (events.pause) deliver(HookList::AppPause, [&](Script& script) { script.OnAppPause(*events.pause); });
    };
    // Going away, focus goes before the pause; coming back, the pause ends before focus returns.
    if (events.focus == false) {
        focus();
        pause();
    } else {
        pause();
        focus();
    }
    if (events.low_memory) deliver(HookList::LowMemory, [](Script& script) { script.OnLowMemory(); });
    if (events.terminate_requested) m_quit_asked = true;
    // The window's request waits for the guard's yes; the guard may itself ask the program to quit later.
    bool windowQuits = events.quit_requested && !m_quit_asked && !m_quit_done;
    if (windowQuits)
        if (const std::function<bool()>* guard = QuitGuardOf(*this); guard != nullptr && *guard)
            windowQuits = std::function<bool()>(*guard)();
    if ((windowQuits || m_quit_asked) && !m_quit_done) {
        deliver(HookList::AppQuit, [](Script& script) { script.OnAppQuit(); });
        m_quit_done = true;
    }
}

void Engine::RunFirstFrames()
{
    // Scripts enabled from here on wait for the next frame.
    std::vector<Script*> waiting = std::move(m_first_frame_waiting);
    m_first_frame_waiting.clear();
    std::stable_sort(waiting.begin(), waiting.end(), RunsBefore);
    for (Script* script : waiting)
        script->m_first_frame_queued = false;
    for (Script* script : waiting) {
        if (!script->m_live || script->m_started || script->m_destroyed) continue;
        script->m_started = true;
        if (script->Type().Has(Hook::FirstFrame)) script->OnFirstFrame();
    }
}

void Engine::RunHookList(HookList list)
{
    // Scripts added during the pass join from the next frame; nothing is freed before the destruction step.
    std::vector<Script*> scripts = List(list);
    for (Script* script : scripts) {
        if (!script->m_live || !script->m_started || script->m_destroyed) continue;
        if (list == HookList::Frame)
            script->OnFrame();
        else
            script->OnLateFrame();
    }
}

void Engine::RunStage(FrameStage stage)
{
    m_stages[static_cast<size_t>(stage)]->Invoke();
}

void Engine::Destroy(Entity& entity)
{
    if (entity.m_destroy_pending) return;
    for (Entity* member : HierarchyOf(entity))
        member->m_destroy_pending = true;
    m_destroy_queue.push_back(entity.GetObjectId());
}

void Engine::Destroy(Component& component)
{
    if (dynamic_cast<Transform*>(&component))
        throw std::logic_error("eng::Destroy: a Transform goes only with its entity");
    if (component.m_destroy_pending) return;
    component.m_destroy_pending = true;
    m_destroy_queue.push_back(component.GetObjectId());
}

void Engine::RunDestruction()
{
    // Destruction hooks may destroy more; that goes in this same step.
    for (size_t i = 0; i < m_destroy_queue.size(); ++i) {
        Object* object = FindObject(m_destroy_queue[i]);
        if (auto* entity = dynamic_cast<Entity*>(object))
            DestroyHierarchyNow(*entity);
        else if (auto* component = dynamic_cast<Component*>(object))
            DestroyComponentNow(*component);
    }
    m_destroy_queue.clear();
}

void Engine::DestroyHierarchyNow(Entity& root)
{
    ObjectId root_id = root.GetObjectId();
    std::vector<Entity*> hierarchy = HierarchyOf(root);
    for (Entity* entity : hierarchy)
        entity->m_destroy_pending = true;

    // Every script of the hierarchy is disabled before any is told it is destroyed.
    std::vector<ObjectId> scripts;
    for (Entity* entity : hierarchy)
        for (const auto& component : entity->m_components)
            if (component->Type().is_script) scripts.push_back(component->GetObjectId());
    for (ObjectId id : scripts)
        if (auto* script = static_cast<Script*>(FindObject(id)); script && script->m_live) {
            script->m_live = false;
            m_coros.StopAll(script);
            if (script->Type().Has(Hook::Disabled)) script->OnDisabled();
        }
    for (ObjectId id : scripts)
        if (auto* script = static_cast<Script*>(FindObject(id)); script && !script->m_destroyed) {
            script->m_destroyed = true;
            m_coros.StopAll(script);
            if (script->m_created && script->Type().Has(Hook::Destroyed)) script->OnDestroyed();
        }

    // The hooks may have changed the hierarchy: free what is under the root now.
    auto* still = dynamic_cast<Entity*>(FindObject(root_id));
    if (!still) return;
    hierarchy = HierarchyOf(*still);
    std::erase(still->GetTransform().Siblings(), &still->GetTransform());
    still->GetTransform().m_parent = nullptr;
    std::vector<std::unique_ptr<Entity>> freed;
    for (Entity* entity : hierarchy)
        freed.push_back(entity->GetScene().Release(*entity));
    while (!freed.empty())
        freed.pop_back(); // children before their parents
}

void Engine::DestroyComponentNow(Component& component)
{
    ObjectId id = component.GetObjectId();
    if (auto* script = dynamic_cast<Script*>(&component)) {
        if (script->m_live) {
            script->m_live = false;
            m_coros.StopAll(script);
            if (script->Type().Has(Hook::Disabled)) script->OnDisabled();
        }
        if (FindObject(id) && !script->m_destroyed) {
            script->m_destroyed = true;
            m_coros.StopAll(script);
            if (script->m_created && script->Type().Has(Hook::Destroyed)) script->OnDestroyed();
        }
    }
    auto* still = dynamic_cast<Component*>(FindObject(id));
    if (!still) return;
    auto& components = still->GetEntity().m_components;
    auto found = std::find_if(components.begin(), components.end(),
        [&](const std::unique_ptr<Component>& owned) { return owned.get() == still; });
    if (found != components.end()) {
        std::unique_ptr<Component> freed = std::move(*found);
        components.erase(found);
    }
}

void Engine::OnComponentAttached(Component& component)
{
    // Asked of the type, not by casting: most components a copy attaches are no scripts, and a failed cast
    // searches the whole class tree. Transform is final, so its exact type is the whole test.
    if (typeid(component) != typeid(Transform)) m_components.Add(component);
    if (!component.Type().is_script) return;
    auto* script = static_cast<Script*>(&component);
    ObjectId entity_id = script->GetEntity().GetObjectId();
    if (m_hold_hooks > 0 && (m_held_entities.empty() || m_held_entities.back() != entity_id))
        m_held_entities.push_back(entity_id);
    script->m_sequence = m_next_sequence++;
    const ComponentType& type = script->Type();
    auto join = [&](HookList list, Hook hook) {
        if (!type.Has(hook)) return;
        std::vector<Script*>& scripts = List(list);
        // Later creations sort after earlier ones of the same order.
        auto at = std::upper_bound(scripts.begin(), scripts.end(), script,
            [](const Script* a, const Script* b) { return a->Type().execution_order < b->Type().execution_order; });
        scripts.insert(at, script);
    };
    join(HookList::Frame, Hook::Frame);
    join(HookList::LateFrame, Hook::LateFrame);
    join(HookList::AppPause, Hook::AppPause);
    join(HookList::AppFocus, Hook::AppFocus);
    join(HookList::LowMemory, Hook::LowMemory);
    join(HookList::AppQuit, Hook::AppQuit);
    RefreshScript(*script);
}

void Engine::ForgetScript(Script& script)
{
    for (auto& list : m_hook_lists)
        std::erase(list, &script);
    std::erase(m_first_frame_waiting, &script);
    m_coros.StopAll(&script);
}

bool Engine::HooksHeld(const Entity& entity) const
{
    return m_hold_hooks > 0 || !entity.GetScene().m_awake;
}

void Engine::RefreshHierarchy(Entity& root)
{
    // Entities by id, for a hook may destroy those after it; a lone one needs no list, for none ran before it.
    if (root.GetTransform().Children().empty()) {
        RefreshEntity(root);
        return;
    }
    std::vector<ObjectId> hierarchy;
    for (Entity* entity : HierarchyOf(root))
        hierarchy.push_back(entity->GetObjectId());
    for (ObjectId id : hierarchy)
        if (auto* entity = dynamic_cast<Entity*>(FindObject(id))) RefreshEntity(*entity);
}

void Engine::RefreshEntity(Entity& entity)
{
    // The scripts after the first by id, for a hook may destroy them; the first is told before any hook runs.
    Script* first = nullptr;
    std::vector<ObjectId> later;
    for (const auto& component : entity.m_components)
        if (component->Type().is_script) {
            if (first)
                later.push_back(component->GetObjectId());
            else
                first = static_cast<Script*>(component.get());
        }
    if (first) RefreshScript(*first);
    for (ObjectId id : later)
        if (auto* script = static_cast<Script*>(FindObject(id))) RefreshScript(*script);
}

void Engine::RefreshScript(Script& script)
{
    if (!script.m_entity || script.m_destroyed) return;
    Entity& entity = *script.m_entity;
    if (HooksHeld(entity)) return;
    if (!script.m_created && entity.ActiveInHierarchy()) {
        script.m_created = true;
        if (script.Type().Has(Hook::Created)) script.OnCreated();
    }
    // The hook may have changed what holds now.
    bool should_live = script.m_created && !script.m_destroyed && script.m_enabled && entity.ActiveInHierarchy();
    if (should_live && !script.m_live) {
        script.m_live = true;
        if (!script.m_started && !script.m_first_frame_queued) {
            script.m_first_frame_queued = true;
            m_first_frame_waiting.push_back(&script);
        }
        if (script.Type().Has(Hook::Enabled)) script.OnEnabled();
    } else if (!should_live && script.m_live) {
        script.m_live = false;
        m_coros.StopAll(&script);
        if (script.Type().Has(Hook::Disabled)) script.OnDisabled();
    }
}

void Engine::HoldHooksWhile(const std::function<void()>& build)
{
    ++m_hold_hooks;
    try {
        build();
    } catch (...) {
        if (--m_hold_hooks == 0) m_held_entities.clear();
        throw;
    }
    if (--m_hold_hooks > 0) return; // the outermost hold wakes everything
    std::vector<ObjectId> held = std::move(m_held_entities);
    m_held_entities.clear();
    for (ObjectId id : held)
        if (auto* entity = dynamic_cast<Entity*>(FindObject(id))) RefreshEntity(*entity);
}

Entity& Engine::Instantiate(const Entity& original, Transform* parent)
{
    Scene& scene = parent ? parent->GetEntity().GetScene() : m_scenes->ActiveScene();
    std::vector<std::pair<ObjectId, ObjectId>> copied_ids; // original -> copy
    Entity* copy = nullptr;
    auto copy_hierarchy = [&](auto& self, const Entity& from, Transform* under) -> void {
        // Taken before the copy exists, so copying an entity under itself does not copy the copy.
        std::vector<Transform*> children = from.GetTransform().Children();
        Entity& made = scene.CreateEntity(from.name, under);
        if (!copy) copy = &made;
        made.layer = from.layer;
        made.tag = from.tag;
        made.m_active_self = from.m_active_self;
        Transform& to = made.GetTransform();
        const Transform& source = from.GetTransform();
        to.SetLocalPosition(source.m_local_position);
        to.SetLocalRotation(source.m_local_rotation);
        to.SetLocalScale(source.m_local_scale);
        copied_ids.emplace_back(from.GetObjectId(), made.GetObjectId());
        copied_ids.emplace_back(source.GetObjectId(), to.GetObjectId());
        for (size_t i = 1; i < from.m_components.size(); ++i) {
            const Component& component = *from.m_components[i];
            if (component.IsDestroyPending()) continue;
            if (!component.Type().copy)
                throw std::logic_error("eng::Instantiate: a component of \"" + from.name + "\" cannot be copied");
            Component& attached = made.Attach(component.Type().copy(component), component.Type());
            copied_ids.emplace_back(component.GetObjectId(), attached.GetObjectId());
        }
        for (Transform* child : children)
            if (!child->GetEntity().IsDestroyPending()) self(self, child->GetEntity(), &to);
    };
    try {
        HoldHooksWhile([&] {
            HandleCopyScope handle_copies;
            copy_hierarchy(copy_hierarchy, original, parent);
            for (ObjectId* id : handle_copies.Finish())
                for (const auto& [from, to] : copied_ids)
                    if (*id == from) {
                        *id = to;
                        break;
                    }
            if (!parent) {
                const Transform& source = original.GetTransform();
                Transform& to = copy->GetTransform();
                to.SetLocalPosition(source.Position());
                to.SetLocalRotation(source.Rotation());
                to.SetLocalScale(source.LossyScale());
            }
        });
    } catch (...) {
        if (copy) DestroyHierarchyNow(*copy); // no hook of the copy has run
        throw;
    }
    return *copy;
}

Entity& CreateEntity(std::string name, Transform* parent)
{
    if (parent) return parent->GetEntity().GetScene().CreateEntity(std::move(name), parent);
    return Engine::Current().GetScenes().ActiveScene().CreateEntity(std::move(name));
}

void Destroy(Entity& entity)
{
    entity.GetScene().GetEngine().Destroy(entity);
}

void Destroy(Component& component)
{
    component.GetEntity().GetScene().GetEngine().Destroy(component);
}

Entity& Instantiate(const Entity& original, Transform* parent)
{
    return original.GetScene().GetEngine().Instantiate(original, parent);
}

void SetQuitGuard(Engine& engine, std::function<bool()> guard)
{
    if (std::function<bool()>* held = QuitGuardOf(engine)) {
        *held = std::move(guard);
        return;
    }
    Engines().quitGuards.emplace_back(&engine, std::move(guard));
}

} // namespace eng
