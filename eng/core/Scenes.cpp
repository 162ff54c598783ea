/*
 * Queues scene loads and unloads and carries them out in StepLoads and StepUnloads, so a request
 * does not change the loaded scenes at once. A load waits its frames, builds a sleeping scene,
 * adds it, drops the others in Single mode and then wakes what was built. Callers follow the
 * outcome through the shared SceneLoad or SceneUnload object. One scene is held apart from the
 * loaded list: Single loads leave it alone, it cannot be made active, and entity searches visit it
 * last.
 */
#include "eng/core/Scenes.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {
// Progress stops at this value until activation, which sets it to 1.
constexpr float kLoadedProgress = 0.9f;

/// "levels/Khost2d.json" is the scene "Khost2d".
std::string SceneNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // A leading dot does not count as an extension, so ".json" stays whole, while "a.b.json"
    // becomes "a.b".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}
} // namespace

Scenes::Scenes(Engine& engine)
    : m_engine(engine)
    , m_kept(std::make_unique<Scene>(SceneKey {}, engine, "KeepAcrossLoads", ""))
{
    // No load activates the two scenes made here, so they are set awake by hand; otherwise their
    // new entities would only collect in m_built.
    m_kept->m_awake = true;
    m_loaded.push_back(std::make_unique<Scene>(SceneKey {}, engine, "Untitled", ""));
    m_loaded.back()->m_awake = true;
    m_active = m_loaded.back().get();
}

Scenes::~Scenes() = default;

void Scenes::RegisterBuilder(std::string name, Builder builder)
{
    m_builders[std::move(name)] = std::move(builder);
}

void Scenes::SetFileLoader(FileLoader loader)
{
    m_file_loader = std::move(loader);
}

void Scenes::SetLoadFrames(int frames)
{
    m_load_frames = std::max(frames, 1);
}

std::shared_ptr<SceneLoad> Scenes::Load(std::string path, LoadMode mode)
{
    // With no frames to wait, the load still runs in StepLoads, not inside this call.
    return Request(std::move(path), mode, 0);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string path, LoadMode mode)
{
    return Request(std::move(path), mode, m_load_frames);
}

std::shared_ptr<SceneLoad> Scenes::Request(std::string path, LoadMode mode, int frames_needed)
{
    auto load = std::make_shared<SceneLoad>();
    load->m_path = std::move(path);
    load->m_mode = mode;
    load->m_frames_needed = frames_needed;
    // A request that nothing could serve ends at once and never enters the queue. With a file
    // loader set, a bad path can only fail later, in Build.
    if (!m_builders.contains(load->m_path) && !m_file_loader) {
        load->m_error = "No scene builder or scene file loader for \"" + load->m_path + "\"";
        load->m_done = true;
        Console::PrintError("Scene \"" + load->m_path + "\" could not be loaded: " + load->m_error);
        return load;
    }
    m_loads.push_back(load);
    return load;
}

std::shared_ptr<SceneUnload> Scenes::Unload(Scene& scene)
{
    auto found = std::find_if(
        m_loaded.begin(), m_loaded.end(), [&](const std::unique_ptr<Scene>& loaded) { return loaded.get() == &scene; });
    if (found == m_loaded.end()) throw std::logic_error("eng::Scenes::Unload: the scene is not loaded");
    if (m_loaded.size() == 1) throw std::logic_error("eng::Scenes::Unload: the last loaded scene cannot be unloaded");
    auto unload = std::make_shared<SceneUnload>();
    // Only queued, so the caller's reference does not go stale inside this call.
    m_unloads.emplace_back(&scene, unload);
    return unload;
}

void Scenes::SetActiveScene(Scene& scene)
{
    if (&scene == m_kept.get())
        throw std::logic_error("eng::Scenes::SetActiveScene: the scene kept across loads cannot be active");
    m_active = &scene;
}

Scene* Scenes::Find(std::string_view name) const
{
    for (const auto& scene : m_loaded)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Entity* Scenes::FindEntity(std::string_view name) const
{
    Entity* found = nullptr;
    // Active entities come first; inactive ones are considered only if no active one matches.
    for (bool want_active : { true, false }) {
        ForEachEntity([&](Entity& entity) {
            if (entity.ActiveInHierarchy() == want_active && entity.name == name && !entity.IsDestroyPending())
                found = &entity;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

bool Scenes::ForEachEntity(const std::function<bool(Entity&)>& visit) const
{
    // Walks the live vectors, so visit must not add or remove entities.
    for (const auto& scene : m_loaded)
        for (const auto& entity : scene->m_entities)
            if (!visit(*entity)) return false;
    for (const auto& entity : m_kept->m_entities)
        if (!visit(*entity)) return false;
    return true;
}

std::string Scenes::Build(const std::string& path, Scene& scene)
{
    auto builder = m_builders.find(path);
    // A registered builder wins over the file loader. An empty result means success.
    if (builder != m_builders.end()) {
        builder->second(scene);
        return {};
    }
    if (m_file_loader) return m_file_loader(path, scene);
    return "No scene builder or scene file loader for \"" + path + "\"";
}

void Scenes::StepLoads()
{
    // Loads asked for by the hooks of a scene activated here take their first step in the next frame.
    size_t count = m_loads.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index and held by a copy, because a hook may append to m_loads and move its
        // storage.
        std::shared_ptr<SceneLoad> load = m_loads[i];
        if (load->m_done) continue;
        // With 3 frames needed the steps give 0.3, 0.6 and 0.9, and the third may activate in the
        // same step.
        if (load->m_frames_loading < load->m_frames_needed) {
            ++load->m_frames_loading;
            load->m_progress = kLoadedProgress * static_cast<float>(load->m_frames_loading)
                / static_cast<float>(load->m_frames_needed);
        }
        // Sets the value exactly, since rounding above could leave it just under the threshold;
        // this also covers loads that need no frames.
        if (load->m_frames_loading >= load->m_frames_needed) load->m_progress = kLoadedProgress;
        if (load->m_progress < kLoadedProgress || !load->allowSceneActivation) continue;

        // Build first, so a scene that fails to load leaves the loaded ones alone.
        auto scene = std::make_unique<Scene>(SceneKey {}, m_engine, SceneNameOf(load->m_path), load->m_path);
        std::string error = Build(load->m_path, *scene);
        if (!error.empty()) {
            Console::PrintError("Scene \"" + load->m_path + "\" could not be loaded: " + error);
            load->m_error = std::move(error);
            load->m_done = true;
            continue;
        }
        Scene& added = *scene;
        m_loaded.push_back(std::move(scene));
        if (load->m_mode == LoadMode::Single) {
            // The new scene is active and in the list before the others go, so UnloadNow need not
            // pick another active scene and the loop stops at the new one.
            m_active = &added;
            while (m_loaded.front().get() != &added)
                UnloadNow(*m_loaded.front());
            m_engine.OnSceneLoaded();
        }
        // Everything built wakes, in the order it was made, also what the build moved to another scene.
        added.m_awake = true;
        // Kept as ids, since one entity's hooks may destroy another that comes later in the list.
        std::vector<ObjectId> built = std::move(added.m_built);
        added.m_built.clear();
        for (ObjectId id : built)
            if (auto* entity = dynamic_cast<Entity*>(FindObject(id))) m_engine.RefreshEntity(*entity);
        load->m_scene = &added;
        load->m_progress = 1.0f;
        load->m_done = true;
        // Called last, so the handler sees a load that is already complete.
        if (load->onActivated) load->onActivated(added);
    }
    std::erase_if(m_loads, [](const std::shared_ptr<SceneLoad>& load) { return load->m_done; });
}

void Scenes::StepUnloads()
{
    while (!m_unloads.empty()) {
        auto [scene, unload] = m_unloads.front();
        // Removed before the work starts, because UnloadNow edits m_unloads itself.
        m_unloads.erase(m_unloads.begin());
        // The pointer is only compared until the scene is known to be loaded still.
        bool loaded = std::any_of(m_loaded.begin(), m_loaded.end(),
            [target = scene](const std::unique_ptr<Scene>& candidate) { return candidate.get() == target; });
        // The count is checked again, as earlier unloads may have left a single scene; that scene
        // stays and its request still ends as done.
        if (loaded && m_loaded.size() > 1) UnloadNow(*scene);
        unload->m_done = true;
    }
}

void Scenes::UnloadNow(Scene& scene)
{
    // Destruction hooks may add entities to the scene; they go too.
    while (!scene.m_roots.empty()) {
        // Ids again: destroying one root changes m_roots and its hooks may destroy others.
        std::vector<ObjectId> roots;
        for (Transform* root : scene.m_roots)
            roots.push_back(root->GetEntity().GetObjectId());
        for (ObjectId id : roots)
            if (auto* entity = dynamic_cast<Entity*>(FindObject(id))) m_engine.DestroyHierarchyNow(*entity);
    }
    // Other requests for this scene end here, before its address goes stale.
    for (auto& [pending, unload] : m_unloads)
        if (pending == &scene) unload->m_done = true;
    std::erase_if(m_unloads, [&](const auto& entry) { return entry.first == &scene; });
    std::erase_if(m_loaded, [&](const std::unique_ptr<Scene>& loaded) { return loaded.get() == &scene; });
    // The scene is destroyed by now, so only its address is compared. The first scene left in the
    // list becomes active.
    if (m_active == &scene) m_active = m_loaded.empty() ? nullptr : m_loaded.front().get();
}

const ComponentIndex& Scenes::Index() const
{
    return m_engine.Components();
}

} // namespace eng
