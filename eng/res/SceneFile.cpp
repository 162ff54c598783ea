#include "eng/res/SceneFile.h"

#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/res/EntityTree.h"
#include "eng/res/Resources.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

/// Answers the tree or the problem.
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
    if (IoResult checked = tree->Check(); checked.HasError()) return checked;
    return tree;
}

} // namespace

std::string LoadSceneFile(const std::string& resource_path, Scene& scene)
{
    // The scene loader prints the answer, so nothing is printed here.
    static constexpr std::string_view json_extension[] = { ".json" };
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, json_extension);
    if (!file)
        return Resources::IsSafePath(resource_path) ? "Missing scene file '" + resource_path + "'"
                                                    : "Refused scene path '" + resource_path + "'";
    IoValue<std::string> text = ReadFileText(*file);
    if (text.HasError()) return text.ErrorText();
    return LoadSceneText(resource_path, text.Value(), scene);
}

std::string LoadSceneText(const std::string& resource_path, const std::string& text, Scene& scene)
{
    IoValue<std::shared_ptr<EntityTree>> tree = ParseSceneFile(text);
    if (tree.HasError()) return "Broken scene file '" + resource_path + "': " + tree.ErrorText();
    tree.Value()->Build(scene, nullptr, resource_path);
    return {};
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

} // namespace eng
