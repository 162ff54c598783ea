#include "eng/res/SceneFile.h"
#include "eng/res/SceneDocument.h"

#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/res/EntityTree.h"
#include "eng/res/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

namespace {

/// Answers the tree, not yet checked, or the problem.
IoValue<std::shared_ptr<EntityTree>> SceneTreeOf(const nlohmann::ordered_json& json)
{
    if (!json.is_object() || !json.contains("entities") || !json["entities"].is_array())
        return IoResult::Failure("a scene file is an object with an \"entities\" array");
    auto tree = std::make_shared<EntityTree>(EntityTree::Naming::FromSceneRoots);
    for (const nlohmann::ordered_json& entity : json["entities"])
        if (IoResult read = tree->AddRoot(entity); read.HasError()) return read;
    return tree;
}

IoValue<std::shared_ptr<EntityTree>> ParseSceneFile(const std::string& text)
{
    IoValue<nlohmann::ordered_json> parsed = ParseOrderedJson(text);
    if (parsed.HasError()) return parsed.Result();
    return SceneTreeOf(parsed.Value());
}

/// Fills the scene from the tree, or answers the problem of the file it came from.
std::string BuildSceneTree(const std::string& resource_path, IoValue<std::shared_ptr<EntityTree>> tree, Scene& scene,
    std::shared_ptr<const EntityTree>* built)
{
    if (tree.HasError()) return "Broken scene file '" + resource_path + "': " + tree.ErrorText();
    IoValue<std::vector<Entity*>> roots = tree.Value()->BuildChecked(scene, nullptr, resource_path);
    if (roots.HasError()) return "Broken scene file '" + resource_path + "': " + roots.ErrorText();
    if (built) *built = std::move(tree.Value());
    return {};
}

/// Fills the scene from the text; answers the error text, and otherwise the tree it was built from.
std::string BuildSceneText(
    const std::string& resource_path, const std::string& text, Scene& scene, std::shared_ptr<const EntityTree>* built)
{
    return BuildSceneTree(resource_path, ParseSceneFile(text), scene, built);
}

/// The file of a scene path, or why there is none.
IoValue<std::string> ReadSceneFile(const std::string& resource_path)
{
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, Resources::kJsonExtension);
    if (!file)
        return IoResult::Failure(Resources::IsSafePath(resource_path) ? "Missing scene file '" + resource_path + "'"
                                                                      : "Refused scene path '" + resource_path + "'");
    return ReadFileText(*file);
}

} // namespace

std::string LoadSceneFile(const std::string& resource_path, Scene& scene)
{
    // The scene loader prints the answer, so nothing is printed here.
    IoValue<std::string> text = ReadSceneFile(resource_path);
    if (text.HasError()) return text.ErrorText();
    return LoadSceneText(resource_path, text.Value(), scene);
}

std::string LoadSceneText(const std::string& resource_path, const std::string& text, Scene& scene)
{
    return BuildSceneText(resource_path, text, scene, nullptr);
}

void UseSceneFiles(Scenes& scenes)
{
    scenes.SetFileLoader([](const std::string& path, Scene& scene) { return LoadSceneFile(path, scene); });
}

std::string LoadSceneDocument(const std::string& resource_path, const nlohmann::ordered_json& document, Scene& scene)
{
    return BuildSceneTree(resource_path, SceneTreeOf(document), scene, nullptr);
}

namespace {

/// Makes the scenes load scene files, the first load of resource_path from what was read of it already.
template <class Read>
void ServeFirstLoadFrom(Scenes& scenes, std::string resource_path, std::shared_ptr<const Read> read,
    std::string (*load)(const std::string&, const Read&, Scene&))
{
    // Shared by the loader's copies: what was read serves one load, and is let go once it has.
    auto waiting = std::make_shared<std::shared_ptr<const Read>>(std::move(read));
    scenes.SetFileLoader([waiting, load, first = std::move(resource_path)](const std::string& path, Scene& scene) {
        if (path != first || *waiting == nullptr) return LoadSceneFile(path, scene);
        const std::shared_ptr<const Read> kept = std::move(*waiting);
        waiting->reset();
        return load(path, *kept, scene);
    });
}

} // namespace

void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const std::string> text)
{
    ServeFirstLoadFrom(scenes, std::move(resource_path), std::move(text), &LoadSceneText);
}

void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const nlohmann::ordered_json> document)
{
    ServeFirstLoadFrom(scenes, std::move(resource_path), std::move(document), &LoadSceneDocument);
}

KeptSceneFiles::KeptSceneFiles() = default;

KeptSceneFiles::~KeptSceneFiles() = default;

std::string KeptSceneFiles::Load(const std::string& resource_path, Scene& scene)
{
    if (auto kept = m_kept.find(resource_path); kept != m_kept.end()) {
        kept->second->Build(scene, nullptr, resource_path);
        return {};
    }
    IoValue<std::string> text = ReadSceneFile(resource_path);
    if (text.HasError()) return text.ErrorText();
    std::shared_ptr<const EntityTree> tree;
    std::string error = BuildSceneText(resource_path, text.Value(), scene, &tree);
    if (error.empty()) m_kept.emplace(resource_path, std::move(tree));
    return error;
}

void UseSceneFiles(Scenes& scenes, std::shared_ptr<KeptSceneFiles> kept)
{
    scenes.SetFileLoader(
        [kept = std::move(kept)](const std::string& path, Scene& scene) { return kept->Load(path, scene); });
}

} // namespace eng
