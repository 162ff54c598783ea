#include "eng/res/SceneFile.h"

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
IoValue<std::shared_ptr<EntityTree>> ParseSceneFile(const std::string& text)
{
    IoValue<nlohmann::ordered_json> parsed = ParseOrderedJson(text);
    if (parsed.HasError()) return parsed.Result();
    nlohmann::ordered_json& json = parsed.Value();
    if (!json.is_object() || !json.contains("entities") || !json["entities"].is_array())
        return IoResult::Failure("a scene file is an object with an \"entities\" array");
    auto tree = std::make_shared<EntityTree>(EntityTree::Naming::FromSceneRoots);
    for (const nlohmann::ordered_json& entity : json["entities"])
        if (IoResult read = tree->AddRoot(entity); read.HasError()) return read;
    return tree;
}

/// Fills the scene from the text; answers the error text, and otherwise the tree it was built from.
std::string BuildSceneText(
    const std::string& resource_path, const std::string& text, Scene& scene, std::shared_ptr<const EntityTree>* built)
{
    IoValue<std::shared_ptr<EntityTree>> tree = ParseSceneFile(text);
    if (tree.HasError()) return "Broken scene file '" + resource_path + "': " + tree.ErrorText();
    IoValue<std::vector<Entity*>> roots = tree.Value()->BuildChecked(scene, nullptr, resource_path);
    if (roots.HasError()) return "Broken scene file '" + resource_path + "': " + roots.ErrorText();
    if (built) *built = std::move(tree.Value());
    return {};
}

/// The file of a scene path, or why there is none.
IoValue<std::string> ReadSceneFile(const std::string& resource_path)
{
    static constexpr std::string_view json_extension[] = { ".json" };
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, json_extension);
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

void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const std::string> text)
{
    // Shared by the loader's copies: the text serves one load.
    auto waiting = std::make_shared<std::shared_ptr<const std::string>>(std::move(text));
    scenes.SetFileLoader([waiting, read = std::move(resource_path)](const std::string& path, Scene& scene) {
        if (path != read || *waiting == nullptr) return LoadSceneFile(path, scene);
        const std::shared_ptr<const std::string> kept = std::move(*waiting);
        waiting->reset();
        return LoadSceneText(path, *kept, scene);
    });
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
