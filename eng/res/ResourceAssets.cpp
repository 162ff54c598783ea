#include "eng/res/ResourceAssets.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

struct Loader {
    Resources::AssetLoader load;
    Resources::PlaceholderMaker placeholder;
};

struct AssetState {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>, std::less<>> kept; ///< (kind, path)
    std::map<const void*, std::string> paths; ///< Of every kept asset.
    std::map<std::string, Loader, std::less<>> loaders; ///< By kind name.
};

AssetState& State()
{
    static AssetState state;
    return state;
}

std::shared_ptr<Texture> PlaceholderTexture()
{
    // Magenta and black checks: plainly not art, so a missing picture shows where it is missing.
    auto texture = std::make_shared<Texture>(8, 8);
    texture->name = "Missing";
    texture->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel32(
                x, y, ((x / 4 + y / 4) % 2 == 0) ? Color32 { 255, 0, 255, 255 } : Color32 { 0, 0, 0, 255 });
    texture->Apply();
    return texture;
}

/// The text of data/<path>.json when it exists; nothing when there is none; an error text when unreadable.
std::optional<std::string> OptionalJsonText(std::string_view resource_path)
{
    static constexpr std::string_view json_extension[] = { ".json" };
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, json_extension);
    if (!file) return std::nullopt;
    IoValue<std::string> text = ReadFileText(*file);
    if (text.HasError()) {
        Resources::ReportBroken(resource_path, text.ErrorText());
        return std::nullopt;
    }
    return std::move(text.Value());
}

std::shared_ptr<void> LoadTextureFile(std::string_view resource_path)
{
    static constexpr std::string_view image_extensions[] = { ".png", ".jpg", ".jpeg" };
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, image_extensions);
    if (!file) return nullptr;
    IoValue<std::vector<uint8_t>> bytes = ReadFileBytes(*file);
    if (bytes.HasError()) {
        Resources::ReportBroken(resource_path, bytes.ErrorText());
        return nullptr;
    }
    IoValue<PngImage> image = DecodeImage(bytes.Value());
    if (image.HasError()) {
        Resources::ReportBroken(resource_path, image.ErrorText());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(
        Texture::FromTopDownRgba(image.Value().width, image.Value().height, image.Value().rgba));
    std::size_t slash = resource_path.rfind('/');
    texture->name = std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
    texture->Apply();
    return texture;
}

/// What a sprite manifest may set.
struct SpriteManifest {
    Vector2 pivot { 0.5f, 0.5f };
    float pixelsPerUnit = 100.0f;
    SliceBorder border;
    std::optional<Rect> rect;
    Rect rect_read;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    void Reflect(Fields& f)
    {
        f.Add("pivot", pivot);
        f.Add("pixelsPerUnit", pixelsPerUnit).Min(0.0001);
        f.Add("border", border);
        f.Add("rect", rect_read).OnWrite([this] { rect = rect_read; });
        f.Add("filterMode", filterMode);
        f.Add("wrapMode", wrapMode);
    }
};

std::shared_ptr<void> LoadSpriteFile(std::string_view resource_path)
{
    std::shared_ptr<void> image = LoadTextureFile(resource_path);
    if (!image) return nullptr;
    auto texture = std::static_pointer_cast<Texture>(image);
    SpriteManifest manifest;
    if (std::optional<std::string> text = OptionalJsonText(resource_path)) {
        SpriteManifest read;
        Fields fields = Fields::Of(read);
        IoResult result = FieldsFromJsonText(fields, *text);
        if (result.HasError()) {
            Resources::ReportBroken(resource_path, "sprite manifest: " + result.ErrorText());
            return nullptr;
        }
        manifest = read;
    }
    Rect whole { 0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()) };
    Rect rect = manifest.rect.value_or(whole);
    if (rect.xMin() < 0.0f || rect.yMin() < 0.0f || rect.xMax() > whole.width || rect.yMax() > whole.height
        || rect.width <= 0.0f || rect.height <= 0.0f) {
        Resources::ReportBroken(resource_path, "sprite manifest: the rect lies outside the picture");
        return nullptr;
    }
    texture->filterMode = manifest.filterMode;
    texture->wrapMode = manifest.wrapMode;
    texture->Apply();
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture, rect, manifest.pivot, manifest.pixelsPerUnit);
    sprite->border = manifest.border;
    return sprite;
}

/// A material property from its JSON form; the problem when it has none.
std::string SetProperty(Material& material, const std::string& name, const Json& value)
{
    if (value.is_number()) {
        material.SetFloat(name, value.get<float>());
        return {};
    }
    if (value.is_string()) {
        material.SetTexture(name, Resources::LoadTexture(value.get_ref<const std::string&>()));
        return {};
    }
    auto component = [&](const char* key, float& out) {
        auto found = value.find(key);
        if (found == value.end()) return true;
        if (!found->is_number()) return false;
        out = found->get<float>();
        return true;
    };
    if (value.is_object() && value.contains("r")) {
        Color colour = Color::White();
        if (component("r", colour.r) && component("g", colour.g) && component("b", colour.b)
            && component("a", colour.a)) {
            material.SetColor(name, colour);
            return {};
        }
    } else if (value.is_object() && value.contains("x")) {
        Vector4 vector;
        if (component("x", vector.x) && component("y", vector.y) && component("z", vector.z)
            && component("w", vector.w)) {
            material.SetVector(name, vector);
            return {};
        }
    }
    return "property '" + name
        + "' is neither a number, a colour {r, g, b, a}, a vector {x, y, z, w} nor a texture path";
}

std::shared_ptr<void> LoadMaterialFile(std::string_view resource_path)
{
    std::optional<std::string> text = OptionalJsonText(resource_path);
    if (!text) return nullptr;
    Json json = Json::parse(*text, nullptr, false);
    auto broken = [&](const std::string& problem) -> std::shared_ptr<void> {
        Resources::ReportBroken(resource_path, problem);
        return nullptr;
    };
    if (json.is_discarded() || !json.is_object()) return broken("a material file is a JSON object");
    const Shader* shader = &Shader::Default();
    if (auto name = json.find("shader"); name != json.end()) {
        if (!name->is_string()) return broken("\"shader\" is not a shader name");
        shader = Shader::Find(name->get_ref<const std::string&>());
        if (!shader) return broken("no shader '" + name->get<std::string>() + "'");
    }
    std::size_t slash = resource_path.rfind('/');
    auto material = std::make_shared<Material>(
        shader, std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1)));
    if (auto properties = json.find("properties"); properties != json.end()) {
        if (!properties->is_object()) return broken("\"properties\" is not an object");
        for (const auto& [name, value] : properties->items())
            if (std::string problem = SetProperty(*material, name, value); !problem.empty()) return broken(problem);
    }
    if (auto keywords = json.find("keywords"); keywords != json.end()) {
        if (!keywords->is_array()) return broken("\"keywords\" is not an array");
        for (const Json& keyword : *keywords) {
            if (!keyword.is_string()) return broken("a keyword is not a text");
            material->EnableKeyword(keyword.get_ref<const std::string&>());
        }
    }
    return material;
}

struct MeshFile {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Vector2> uv3;
    std::vector<Color> colors;
    std::vector<std::vector<int32_t>> submeshes;

    void Reflect(Fields& f)
    {
        f.Add("vertices", vertices);
        f.Add("uv", uv);
        f.Add("uv2", uv2);
        f.Add("uv3", uv3);
        f.Add("colors", colors);
        f.Add("submeshes", submeshes);
    }
};

std::shared_ptr<void> LoadMeshFile(std::string_view resource_path)
{
    std::optional<std::string> text = OptionalJsonText(resource_path);
    if (!text) return nullptr;
    MeshFile file;
    Fields fields = Fields::Of(file);
    if (IoResult result = FieldsFromJsonText(fields, *text); result.HasError()) {
        Resources::ReportBroken(resource_path, result.ErrorText());
        return nullptr;
    }
    std::size_t count = file.vertices.size();
    for (const auto* channel : { &file.uv, &file.uv2, &file.uv3 })
        if (!channel->empty() && channel->size() != count) {
            Resources::ReportBroken(resource_path, "a UV set has not one entry per vertex");
            return nullptr;
        }
    if (!file.colors.empty() && file.colors.size() != count) {
        Resources::ReportBroken(resource_path, "\"colors\" has not one entry per vertex");
        return nullptr;
    }
    for (std::size_t i = 0; i < file.submeshes.size(); ++i) {
        const std::vector<int32_t>& triangles = file.submeshes[i];
        bool in_range = std::all_of(triangles.begin(), triangles.end(),
            [&](int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < count; });
        if (triangles.size() % 3 != 0 || !in_range) {
            Resources::ReportBroken(
                resource_path, "submesh " + std::to_string(i) + " is not whole triangles of the file's vertices");
            return nullptr;
        }
    }
    auto mesh = std::make_shared<Mesh>();
    std::size_t slash = resource_path.rfind('/');
    mesh->name = std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
    mesh->SetVertices(std::move(file.vertices));
    mesh->SetUVs(0, std::move(file.uv));
    mesh->SetUVs(1, std::move(file.uv2));
    mesh->SetUVs(2, std::move(file.uv3));
    mesh->SetColors(std::move(file.colors));
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(file.submeshes.size())));
    for (std::size_t i = 0; i < file.submeshes.size(); ++i)
        mesh->SetTriangles(std::move(file.submeshes[i]), static_cast<int>(i));
    return mesh;
}

/// The engine's own kinds; other layers add theirs through RegisterAssetLoader.
void AddBuiltInLoaders(AssetState& state)
{
    if (!state.loaders.empty()) return;
    state.loaders.emplace(
        AssetInfoOf<Texture>().type_name, Loader { LoadTextureFile, [] { return PlaceholderTexture(); } });
    state.loaders.emplace(AssetInfoOf<Sprite>().type_name,
        Loader { LoadSpriteFile, [] {
                    std::shared_ptr<Sprite> sprite = Sprite::Create(PlaceholderTexture(), { 0.5f, 0.5f }, 8.0f);
                    return std::static_pointer_cast<void>(sprite);
                } });
    state.loaders.emplace(
        AssetInfoOf<Material>().type_name, Loader { LoadMaterialFile, [] {
                                                       auto material = std::make_shared<Material>(nullptr, "Missing");
                                                       material->SetMainTexture(PlaceholderTexture());
                                                       return std::static_pointer_cast<void>(material);
                                                   } });
    state.loaders.emplace(AssetInfoOf<Mesh>().type_name, Loader { LoadMeshFile, [] {
                                                                     auto mesh = std::make_shared<Mesh>();
                                                                     mesh->name = "Missing";
                                                                     return std::static_pointer_cast<void>(mesh);
                                                                 } });
}

} // namespace

std::shared_ptr<void> Resources::LoadAsset(const AssetInfo& kind, std::string_view resource_path)
{
    AssetState& state = State();
    Loader loader;
    {
        std::lock_guard lock(state.mutex);
        AddBuiltInLoaders(state);
        auto kept = state.kept.find(std::pair { std::string(kind.type_name), std::string(resource_path) });
        if (kept != state.kept.end()) return kept->second;
        auto found = state.loaders.find(kind.type_name);
        if (found == state.loaders.end()) return nullptr;
        loader = found->second;
    }
    // Loaded outside the lock: a sprite loads its texture, a material the textures it names.
    std::shared_ptr<void> asset = IsSafePath(resource_path) ? loader.load(resource_path) : nullptr;
    if (!asset) {
        ReportMissing(resource_path); // prints nothing when the loader already said why it is broken
        asset = loader.placeholder();
    }
    std::lock_guard lock(state.mutex);
    auto [entry, added]
        = state.kept.emplace(std::pair { std::string(kind.type_name), std::string(resource_path) }, std::move(asset));
    if (added) state.paths.emplace(entry->second.get(), std::string(resource_path));
    return entry->second;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view resource_path)
{
    return Load<Texture>(resource_path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view resource_path)
{
    return Load<Sprite>(resource_path);
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view resource_path)
{
    return Load<Material>(resource_path);
}

std::shared_ptr<Mesh> Resources::LoadMesh(std::string_view resource_path)
{
    return Load<Mesh>(resource_path);
}

std::optional<std::string> Resources::PathOf(const void* asset)
{
    AssetState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.paths.find(asset);
    if (found == state.paths.end()) return std::nullopt;
    return found->second;
}

void Resources::RegisterAssetLoader(const AssetInfo& kind, AssetLoader loader, PlaceholderMaker placeholder)
{
    AssetState& state = State();
    std::lock_guard lock(state.mutex);
    AddBuiltInLoaders(state);
    if (!state.loaders.emplace(kind.type_name, Loader { std::move(loader), std::move(placeholder) }).second)
        throw std::logic_error(
            "eng::Resources: a second loader for assets of kind '" + std::string(kind.type_name) + "'");
}

std::optional<std::string> ResourceAssets::NameOf(const Object&)
{
    return std::nullopt;
}

Object* ResourceAssets::Find(std::string_view)
{
    return nullptr;
}

std::shared_ptr<void> ResourceAssets::LoadAsset(const AssetInfo& kind, std::string_view resource_path)
{
    return Resources::LoadAsset(kind, resource_path);
}

std::optional<std::string> ResourceAssets::AssetPath(const AssetInfo&, const void* asset)
{
    return Resources::PathOf(asset);
}

namespace resources_detail {

void ForgetAssets()
{
    AssetState& state = State();
    std::lock_guard lock(state.mutex);
    state.kept.clear();
    state.paths.clear();
}

} // namespace resources_detail

} // namespace eng
