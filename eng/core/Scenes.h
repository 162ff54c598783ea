#pragma once

#include "eng/core/ComponentIndex.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/coro/Coro.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

enum class LoadMode {
    Single, ///< Replaces every loaded scene except the one kept across loads.
    Additive, ///< Joins the loaded scenes.
};

/// A scene load under way. Loading fills progress up to 0.9; there it holds until allowSceneActivation is
/// true, and activation (at the next load step of the frame loop) makes it 1.
class SceneLoad final : public AsyncOp {
public:
    bool allowSceneActivation = true;
    /// Called once with the activated scene, built and awake, before any of its scripts' first frame: what made
    /// the load hands its scene what it needs here.
    std::function<void(Scene&)> onActivated;

    float progress() const { return m_progress; }
    bool IsDone() const override { return m_done; }
    /// Set when loading failed (unknown scene, unreadable scene file); the load is then done, nothing changed.
    const std::string& Error() const { return m_error; }
    /// The activated scene; null before activation and after a failure.
    Scene* GetScene() const { return m_scene; }
    const std::string& Path() const { return m_path; }
    LoadMode Mode() const { return m_mode; }

private:
    friend class Scenes;

    std::string m_path;
    LoadMode m_mode = LoadMode::Single;
    int m_frames_loading = 0;
    int m_frames_needed = 1;
    float m_progress = 0.0f;
    bool m_done = false;
    std::string m_error;
    Scene* m_scene = nullptr;
};

/// A scene unload under way; done at the end-of-frame destruction step.
class SceneUnload final : public AsyncOp {
public:
    bool IsDone() const override { return m_done; }

private:
    friend class Scenes;
    bool m_done = false;
};

/// The loaded scenes: loads (single or additive, held activation), unloads, the active scene, the scene kept
/// across loads, and finding entities and components in all of them.
class Scenes {
public:
    /// Builds a scene's entities in C++ (interface layouts, tests).
    using Builder = std::function<void(Scene&)>;
    /// Fills a scene from a scene file; answers an error text, empty on success.
    using FileLoader = std::function<std::string(const std::string& path, Scene&)>;

    explicit Scenes(Engine& engine);
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;
    ~Scenes();

    void RegisterBuilder(std::string name, Builder builder);
    void SetFileLoader(FileLoader loader);
    /// How many load steps an asynchronous load takes before it reaches 0.9 (at least 1).
    void SetLoadFrames(int frames);

    /// Loads a scene by builder name or file path; it activates at the next load step.
    std::shared_ptr<SceneLoad> Load(std::string path, LoadMode mode = LoadMode::Single);
    /// As Load, but taking the configured load steps and holding at 0.9 while activation is not allowed.
    std::shared_ptr<SceneLoad> LoadAsync(std::string path, LoadMode mode = LoadMode::Single);
    /// Unloads a scene at the end-of-frame destruction step; its entities are destroyed then.
    std::shared_ptr<SceneUnload> Unload(Scene& scene);

    Scene& ActiveScene() const { return *m_active; }
    void SetActiveScene(Scene& scene);
    /// The loaded scenes in load order (the scene kept across loads not among them).
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return m_loaded; }
    Scene& KeptAcrossLoads() const { return *m_kept; }
    Scene* Find(std::string_view name) const;

    /// The first entity of that name, active ones first, then inactive ones (scenes in load order, the kept
    /// scene last; entities in the order they joined their scene).
    Entity* FindEntity(std::string_view name) const;
    /// The first component of that type, on active entities first, then on inactive ones. Entities and
    /// components waiting for destruction are not found.
    template <class T> T* FindOfType() const
    {
        T* found = nullptr;
        for (bool want_active : { true, false }) {
            ForEachEntity([&](Entity& entity) {
                if (entity.ActiveInHierarchy() == want_active && !entity.IsDestroyPending()) found = entity.Get<T>();
                return found == nullptr;
            });
            if (found) break;
        }
        return found;
    }
    /// Every component of that type (or derived from it), on active entities (and on inactive ones when
    /// asked), in the order they were added; components and entities waiting for destruction are left out.
    /// Read from the engine's component index, so it costs the components of that type, not every entity.
    ///
    /// Finding components, in short: on one entity Entity::Get / GetAll; below it GetInChildren /
    /// GetAllInChildren; above it GetInParents; in every loaded scene FindOfType (the first, scene order) and
    /// FindAllOfType (all of them); by entity name FindEntity.
    template <class T> std::vector<T*> FindAllOfType(bool include_inactive = false) const
    {
        std::vector<T*> found = Index().All<T>();
        std::erase_if(found, [include_inactive](const T* component) {
            const Entity& entity = component->GetEntity();
            return component->IsDestroyPending() || entity.IsDestroyPending()
                || (!include_inactive && !entity.ActiveInHierarchy());
        });
        return found;
    }
    /// The engine's live components by type.
    const ComponentIndex& Index() const;

private:
    friend class Engine;

    /// The load step of the frame loop: advances loads and activates the ready, allowed ones in request order.
    void StepLoads();
    /// Part of the destruction step: unloads the scenes asked for.
    void StepUnloads();
    void UnloadNow(Scene& scene);
    std::string Build(const std::string& path, Scene& scene);
    bool ForEachEntity(const std::function<bool(Entity&)>& visit) const;
    std::shared_ptr<SceneLoad> Request(std::string path, LoadMode mode, int frames_needed);

    Engine& m_engine;
    std::map<std::string, Builder, std::less<>> m_builders;
    FileLoader m_file_loader;
    int m_load_frames = 1;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_kept;
    Scene* m_active = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> m_loads;
    std::vector<std::pair<Scene*, std::shared_ptr<SceneUnload>>> m_unloads;
};

} // namespace eng
