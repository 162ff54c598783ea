/*
 * Reads entity trees from JSON into nodes, checks them, and builds them into a scene as often as
 * asked. AddRoot parses the structure but leaves component fields as JSON; Check and CheckAndPlan
 * try those fields on throwaway components and resolve references among the nodes. A build runs in
 * passes: it creates all entities and components under inactive roots, then reads the fields, so
 * that a reference can point at anything in the file, and last restores each root's active state.
 * The nodes are not changed by building.
 */
#include "eng/res/EntityTree.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Script.h"
#include "eng/core/Transform.h"
#include "eng/io/Json.h"
#include "eng/res/ResourceAssets.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

using Json = nlohmann::ordered_json;

// One entity as the file describes it. The defaults here are what AddEmptyRoot leaves in place for
// everything but the name.
struct EntityTree::Node {
    struct Part {
        const ComponentType* type = nullptr;
        Json fields = Json::object();
        /// Where the fields sit in the type's listing, found by CheckAndPlan (a template's, which is copied often);
        /// nothing for a file built once. Follows `fields`, which nothing changes once the file is read.
        std::optional<JsonFieldPlan> plan;
    };

    std::string name;
    bool active = true;
    int32_t layer = 0;
    std::string tag = "Untagged";
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    std::vector<Part> components;
    std::vector<Node> children;

    /// The members read through Fields; "components" and "children" are read by hand.
    void Reflect(Fields& f)
    {
        f.Add("name", name);
        f.Add("active", active);
        f.Add("layer", layer);
        f.Add("tag", tag);
        f.Add("position", position);
        f.Add("rotation", rotation);
        f.Add("scale", scale);
    }
};

namespace {

using Node = EntityTree::Node;

// Roots have an empty parent path and are named alone; "Pole" under "Flag" becomes "Flag/Pole".
std::string PathOf(const std::string& parent_path, const std::string& name)
{
    return parent_path.empty() ? name : parent_path + "/" + name;
}

std::string Place(const std::string& path)
{
    return "entity '" + path + "'";
}

/// Answers an error text, empty on success.
std::string ReadNode(const Json& json, Node& node, const std::string& parent_path)
{
    // The node's own name is not read yet, so the message can only place it by its parent.
    if (!json.is_object())
        return (parent_path.empty() ? std::string("an entity") : "a child of " + Place(parent_path))
            + " is not a JSON object";
    // The header comes first because its name goes into the path that every later message uses.
    Fields header = Fields::Of(node);
    IoResult result = FieldsFromJson(header, json);
    std::string path = PathOf(parent_path, node.name);
    std::string place = Place(path);
    if (result.HasError()) return place + ": " + result.ErrorText();

    if (auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) return place + ": \"components\" is not an array";
        for (const Json& item : *components) {
            // The type has to be known to be a string before get_ref below, which throws for
            // another kind.
            if (!item.is_object() || !item.contains("type") || !item["type"].is_string())
                return place + ": a component has no \"type\" name";
            const std::string& type_name = item["type"].get_ref<const std::string&>();
            const ComponentType* type = ComponentTypes::Find(type_name);
            if (!type) return place + ": unknown component type '" + type_name + "'";
            // Refused here, because both the check and the build call create without testing it.
            if (!type->create) return place + ": component type '" + type_name + "' cannot be made from a file";
            Node::Part part { type, Json::object(), std::nullopt };
            if (auto fields = item.find("fields"); fields != item.end()) {
                if (!fields->is_object()) return place + ": the fields of '" + type_name + "' are not a JSON object";
                part.fields = *fields;
            }
            node.components.push_back(std::move(part));
        }
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) return place + ": \"children\" is not an array";
        for (const Json& item : *children) {
            node.children.emplace_back();
            // Recursing into back() is sound because the call grows only the child's own lists,
            // never this one. The first error ends the reading and leaves the node half filled;
            // AddRoot then drops it.
            if (std::string error = ReadNode(item, node.children.back(), path); !error.empty()) return error;
        }
    }
    return {};
}

/// Splits "Flag/Pole#Token" into the entity path and the component type name.
std::pair<std::string_view, std::optional<std::string_view>> SplitReference(std::string_view text)
{
    // No '#' means the entity itself. "Flag#" gives an empty type name rather than none, so it is
    // looked up as a component and not as the entity.
    std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) return { text, std::nullopt };
    return { text.substr(0, hash), text.substr(hash + 1) };
}

/// The first part of a path and the rest.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path)
{
    // "Flag/Pole/Top" gives "Flag" and "Pole/Top". A name without a slash gives an empty rest,
    // which ends the walk in FindBelow. The views point into the caller's text and must not
    // outlive it.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return { path, {} };
    return { path.substr(0, slash), path.substr(slash + 1) };
}

/// Where a reference's entity path starts: the root it names and the path below it. Nothing when the
/// path names no root.
template <class Root>
std::optional<std::pair<Root*, std::string_view>> StartOf(
    EntityTree::Naming naming, const std::vector<Root*>& roots, std::string_view entity_path)
{
    // Here paths start below the first root and leave out its name: "Pole" is a child of that
    // root, and an empty path or "." is the root itself.
    if (naming == EntityTree::Naming::FromRoot) {
        if (roots.empty()) return std::nullopt;
        if (entity_path.empty() || entity_path == ".") return std::pair { roots.front(), std::string_view {} };
        return std::pair { roots.front(), entity_path };
    }
    // Otherwise the first part picks the root by name: "Flag/Pole" starts at root "Flag" with
    // "Pole" left to find. Among roots of the same name the first one wins.
    auto [first, rest] = SplitFirst(entity_path);
    for (Root* root : roots)
        if (root->name == first) return std::pair { root, rest };
    return std::nullopt;
}

// Walks down one name at a time and answers null once a part has no match. An empty path answers
// the start itself.
const Node* FindBelow(const Node& start, std::string_view path)
{
    const Node* node = &start;
    while (node && !path.empty()) {
        auto [part, rest] = SplitFirst(path);
        const Node* next = nullptr;
        for (const Node& child : node->children)
            if (child.name == part) {
                // Takes the first child of that name and never comes back to try a later one, so a
                // path through a second sibling of the same name is not found.
                next = &child;
                break;
            }
        node = next;
        path = rest;
    }
    return node;
}

// Looks for problems in nodes without creating any entity. It keeps only pointers to the roots, so
// the tree must outlive it.
class Checker {
public:
    Checker(EntityTree::Naming naming, std::vector<const Node*> roots)
        : m_naming(naming)
        , m_roots(std::move(roots))
    {
    }

    /// Whether a reference text names something the file holds; answers the problem, empty if fine.
    std::string CheckReference(std::string_view text) const
    {
        // An empty text stands for no reference and is fine.
        if (text.empty()) return {};
        auto [entity_path, type_name] = SplitReference(text);
        auto start = StartOf(m_naming, m_roots, entity_path);
        const Node* node = start ? FindBelow(*start->first, start->second) : nullptr;
        if (!node) return "no entity '" + std::string(entity_path) + "' in the file";
        // Transform is accepted without a search: the build reaches it through the entity, not
        // through the list of components.
        if (!type_name || *type_name == "Transform") return {};
        for (const Node::Part& part : node->components)
            if (part.type->name == *type_name) return {};
        return "no component '" + std::string(*type_name) + "' on '" + std::string(entity_path) + "'";
    }

    // Covers single references and lists of them. Members that the JSON leaves out are skipped,
    // and the first problem ends the search.
    std::string CheckReferences(const Json& fields, Fields& entries) const
    {
        for (FieldEntry& entry : entries) {
            auto member = fields.find(entry.Name());
            if (member == fields.end()) continue;
            std::vector<const Json*> texts;
            if (entry.Type() == FieldType::Reference)
                texts.push_back(&*member);
            else if (entry.Type() == FieldType::List && entry.ElementType() == FieldType::Reference)
                for (const Json& item : *member)
                    texts.push_back(&item);
            for (const Json* text : texts) {
                if (!text->is_string())
                    return "Field '" + entry.Name() + "': expected a reference name, found " + text->dump();
                if (std::string problem = CheckReference(text->get_ref<const std::string&>()); !problem.empty())
                    return "Field '" + entry.Name() + "': " + problem;
            }
        }
        return {};
    }

    /// The first problem of the node or its children, empty if none; with a node that may change, each part with
    /// fields also keeps its plan.
    template <class NodeOrConst> std::string CheckNode(NodeOrConst& node, const std::string& parent_path) const
    {
        std::string path = PathOf(parent_path, node.name);
        for (auto& part : node.components) {
            // Nothing to try, so no scratch component is made; the build skips such parts as well.
            if (part.fields.empty()) continue;
            std::unique_ptr<Component> scratch = part.type->create();
            // Named only for a problem: most components read cleanly.
            auto where = [&] { return Place(path) + ", component '" + std::string(part.type->name) + "'"; };
            Fields fields;
            scratch->Reflect(fields);
            if (fields.Empty()) return where() + ": it has no fields";
            // References are checked by name below; assets load now, so a broken one is reported at once.
            ResourceAssets assets;
            IoResult result = FieldsFromJson(fields, part.fields, &assets);
            // References are looked at only when the values themselves read without error, so the
            // first fault is the one reported.
            std::string problem = result.HasError() ? result.ErrorText() : CheckReferences(part.fields, fields);
            if (!problem.empty()) return where() + ": " + problem;
            // The scratch lists what every copy of the type lists.
            if constexpr (!std::is_const_v<NodeOrConst>) part.plan = PlanFieldsFromJson(fields, part.fields);
        }
        for (auto& child : node.children)
            if (std::string error = CheckNode(child, path); !error.empty()) return error;
        return {};
    }

private:
    EntityTree::Naming m_naming;
    std::vector<const Node*> m_roots;
};

std::vector<const Node*> RootNodes(const std::vector<std::unique_ptr<Node>>& owned)
{
    std::vector<const Node*> roots;
    for (const auto& root : owned)
        roots.push_back(root.get());
    return roots;
}

/// Resolves reference names against the entities just built from the file.
class BuiltReferences final : public ResourceAssets {
public:
    /// The roots are the build's own list, which outlives the reading of the fields.
    BuiltReferences(EntityTree::Naming naming, const std::vector<Entity*>& roots)
        : m_naming(naming)
        , m_roots(roots)
    {
    }

    std::optional<std::string> NameOf(const Object&) override { return std::nullopt; }
    bool NamesObjects() const override { return true; }

    Object* Find(std::string_view text) override
    {
        // Splits the text and picks the root with the same helpers as Checker, so that both read a
        // reference alike. Null means that nothing built matches.
        auto [entity_path, type_name] = SplitReference(text);
        auto start = StartOf(m_naming, m_roots, entity_path);
        if (!start) return nullptr;
        Entity* entity = start->first;
        if (!start->second.empty()) {
            Transform* found = entity->GetTransform().Find(start->second);
            if (!found) return nullptr;
            entity = &found->GetEntity();
        }
        if (!type_name) return entity;
        if (*type_name == "Transform") return &entity->GetTransform();
        // The first component of the type is taken when the entity has several.
        for (const auto& component : entity->Components())
            if (component->Type().name == *type_name) return component.get();
        return nullptr;
    }

private:
    EntityTree::Naming m_naming;
    const std::vector<Entity*>& m_roots;
};

void PrintProblems(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
        Console::PrintError(problem);
}

// Pairs a component in the scene with the part of the file it came from, so its fields can be read
// after the whole tree exists.
struct MadePart {
    Component* component;
    const Node::Part* part;
};

std::size_t CountParts(const Node& node)
{
    std::size_t parts = node.components.size();
    for (const Node& child : node.children)
        parts += CountParts(child);
    return parts;
}

// Creates everything below an entity that exists already, and lists each component in `made`
// without reading its fields. The node's name and active flag are left to the caller, because a
// root must stay inactive until the end.
void BuildNode(const Node& node, Entity& entity, std::vector<MadePart>& made)
{
    entity.layer = node.layer;
    entity.tag = node.tag;
    Transform& transform = entity.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    for (const Node::Part& part : node.components)
        made.push_back({ &entity.Attach(part.type->create(), *part.type), &part });
    // A child's own active flag can be set at once, whereas a root's waits for Activate.
    for (const Node& child : node.children) {
        Entity& child_entity = entity.GetScene().CreateEntity(child.name, &transform);
        if (!child.active) child_entity.SetActive(false);
        BuildNode(child, child_entity, made);
    }
}

} // namespace

EntityTree::EntityTree(Naming naming)
    : m_naming(naming)
{
}

// Defined here because destroying the nodes needs the full Node type, which only this file has.
EntityTree::~EntityTree() = default;

IoResult EntityTree::AddRoot(const nlohmann::ordered_json& json)
{
    auto root = std::make_unique<Node>();
    // A root that fails to parse is dropped whole, so the tree and its part count stay as they
    // were.
    if (std::string error = ReadNode(json, *root, ""); !error.empty()) return IoResult::Failure(error);
    m_part_count += CountParts(*root);
    m_roots.push_back(std::move(root));
    return IoResult::Success();
}

void EntityTree::AddEmptyRoot(std::string name)
{
    auto root = std::make_unique<Node>();
    root->name = std::move(name);
    m_roots.push_back(std::move(root));
}

IoResult EntityTree::Check() const
{
    std::vector<const Node*> roots = RootNodes(m_roots);
    Checker checker(m_naming, roots);
    // Going through const nodes makes CheckNode leave the plans alone.
    for (const Node* root : roots)
        if (std::string error = checker.CheckNode(*root, ""); !error.empty()) return IoResult::Failure(error);
    return IoResult::Success();
}

// Makes the same check as Check, but over nodes that may change, so CheckNode also stores a plan
// in each part with fields. Builds made afterwards use those plans.
IoResult EntityTree::CheckAndPlan()
{
    Checker checker(m_naming, RootNodes(m_roots));
    for (const auto& root : m_roots)
        if (std::string error = checker.CheckNode(*root, ""); !error.empty()) return IoResult::Failure(error);
    return IoResult::Success();
}

const std::string& EntityTree::RootName(std::size_t index) const
{
    // An index past the last root throws std::out_of_range.
    return m_roots.at(index)->name;
}

bool EntityTree::RootActive(std::size_t index) const
{
    return m_roots.at(index)->active;
}

// Does the work behind all the builds. Faulty fields go into `problems` and do not stop it, so the
// answer holds one inactive entity for each root, in root order. With `unchecked` given, which
// must start as false, it also notes whether the full check is needed.
std::vector<Entity*> EntityTree::BuildInactive(Scene& scene, Transform* parent, const std::string& file_path,
    std::vector<std::string>& problems, bool* unchecked) const
{
    std::vector<Entity*> built;
    built.reserve(m_roots.size());
    std::vector<MadePart> made;
    // Room for the components of all roots, counted by AddRoot, spares the list from growing
    // during the build.
    made.reserve(m_part_count);
    for (const auto& root : m_roots) {
        Entity& entity = scene.CreateEntity(root->name, parent);
        // Built while inactive, so that no hook runs before every field of the copy is set.
        entity.SetActive(false);
        BuildNode(*root, entity, made);
        built.push_back(&entity);
    }

    std::optional<Checker> checker;
    if (unchecked) checker.emplace(m_naming, RootNodes(m_roots));
    // Made only after the loop above has filled `built`, which it refers to rather than copies;
    // every target a reference may name exists by now.
    BuiltReferences references(m_naming, built);
    for (const MadePart& item : made) {
        if (item.part->fields.empty()) continue;
        Fields fields;
        item.component->Reflect(fields);
        // The plan was made from a scratch component of the same type and these same fields, so it
        // fits this component's listing too.
        IoResult result = item.part->plan ? FieldsFromJson(fields, item.part->fields, *item.part->plan, &references)
                                          : FieldsFromJson(fields, item.part->fields, &references);
        if (result.HasError())
            problems.push_back(
                "'" + file_path + "', component '" + std::string(item.part->type->name) + "': " + result.ErrorText());
        // What only the check refuses: fields given to a component that has none, and references by name.
        if (checker && !*unchecked)
            *unchecked = fields.Empty() || !checker->CheckReferences(item.part->fields, fields).empty();
    }
    return built;
}

// Reports problems but still activates and answers what was built; BuildChecked is the one that
// can refuse.
std::vector<Entity*> EntityTree::Build(Scene& scene, Transform* parent, const std::string& file_path) const
{
    std::vector<std::string> problems;
    std::vector<Entity*> built = BuildInactive(scene, parent, file_path, problems, nullptr);
    Activate(built, problems);
    return built;
}

// Leaves the roots inactive, even those the file marks active; RootActive tells the caller which
// to switch on.
std::vector<Entity*> EntityTree::BuildInactive(Scene& scene, Transform* parent, const std::string& file_path) const
{
    std::vector<std::string> problems;
    std::vector<Entity*> built = BuildInactive(scene, parent, file_path, problems, nullptr);
    PrintProblems(problems);
    return built;
}

// Builds first and runs the full check only on a sign of trouble, which spares a clean file the
// scratch components.
IoValue<std::vector<Entity*>> EntityTree::BuildChecked(
    Scene& scene, Transform* parent, const std::string& file_path) const
{
    std::vector<std::string> problems;
    bool unchecked = false;
    std::vector<Entity*> built = BuildInactive(scene, parent, file_path, problems, &unchecked);
    // Every file the check refuses shows a problem while it is built; the check then names it as it always has.
    if (unchecked || !problems.empty()) {
        if (IoResult checked = Check(); checked.HasError()) {
            // The roots are still inactive here. The problems gathered are not printed, as the
            // caller gets the check's error instead.
            for (Entity* root : built)
                scene.GetEngine().Destroy(*root);
            return checked;
        }
    }
    // Also reached when problems turned up but the check passed; they are then printed and the
    // entities kept.
    Activate(built, problems);
    return built;
}

void EntityTree::Activate(const std::vector<Entity*>& built, const std::vector<std::string>& problems) const
{
    PrintProblems(problems);
    // Pairs entities with roots by index, so `built` must come from this tree with no root added
    // since.
    for (std::size_t i = 0; i < built.size(); ++i)
        built[i]->SetActive(m_roots[i]->active);
}

} // namespace eng
