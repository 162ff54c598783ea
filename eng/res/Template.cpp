/*
 * Turns one JSON description into a checked entity tree and builds that tree into scenes as often
 * as asked. Parse and Placeholder both put a single root into the tree, and the rest relies on it:
 * RootName reads index 0 and the copying functions dereference the front of what a build returns.
 */
#include "eng/res/Template.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Json.h"
#include "eng/res/EntityTree.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace eng {

Template::Template(Key, std::string resource_path, std::unique_ptr<EntityTree> tree)
    : m_path(std::move(resource_path))
    , m_tree(std::move(tree))
{
}

Template::~Template() = default;

const std::string& Template::RootName() const
{
    return m_tree->RootName(0);
}

IoValue<std::shared_ptr<const Template>> Template::Parse(std::string_view json_text, std::string resource_path)
{
    IoValue<nlohmann::ordered_json> parsed = ParseOrderedJson(json_text);
    if (parsed.HasError()) return parsed.Result();
    nlohmann::ordered_json& json = parsed.Value();
    if (!json.is_object()) return IoResult::Failure("the template is not a JSON object");
    auto tree = std::make_unique<EntityTree>(EntityTree::Naming::FromRoot);
    if (IoResult read = tree->AddRoot(json); read.HasError()) return read;
    // The check needs the root in place, so it follows AddRoot. An error here drops the tree with
    // its pointer, so Parse answers no Template that failed the check.
    if (IoResult checked = tree->CheckAndPlan(); checked.HasError()) return checked;
    return std::shared_ptr<const Template>(
        std::make_shared<Template>(Key {}, std::move(resource_path), std::move(tree)));
}

std::shared_ptr<const Template> Template::Placeholder(std::string resource_path, std::string root_name)
{
    auto tree = std::make_unique<EntityTree>(EntityTree::Naming::FromRoot);
    tree->AddEmptyRoot(std::move(root_name));
    return std::make_shared<Template>(Key {}, std::move(resource_path), std::move(tree));
}

namespace {

Scene& SceneOfCopy(Transform* parent)
{
    // A parent decides the scene, so that a child and its parent share one; the current engine is
    // asked here only when parent is null.
    return parent ? parent->GetEntity().GetScene() : Engine::Current().GetScenes().ActiveScene();
}

} // namespace

Entity& Copy(const Template& original, Transform* parent)
{
    return *original.Tree().Build(SceneOfCopy(parent), parent, original.Path()).front();
}

Entity& CopyInactive(const Template& original, Transform* parent)
{
    return *original.Tree().BuildInactive(SceneOfCopy(parent), parent, original.Path()).front();
}

Entity& Copy(const Template& original, Scene& scene)
{
    // The null parent makes the copy a root of the scene.
    return *original.Tree().Build(scene, nullptr, original.Path()).front();
}

} // namespace eng
