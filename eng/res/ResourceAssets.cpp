/*
 * Turns a resource path into a shared asset: a picture, sprite, material, shader, mesh, profile or
 * decal atlas read from the game's data files. A request looks in one locked store first, then
 * runs the loader registered for its kind with the lock released, and stores the result under the
 * lock again. A loader that gives null is answered with that kind's placeholder, which is kept
 * like a real asset. Shaders have a store of their own, where null is kept instead of a
 * placeholder. Loaders check a whole file before they return, so a broken one yields one reported
 * reason and no half-filled asset.
 */
#include "eng/res/ResourceAssets.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/io/Png.h"
#include "eng/render/Decal.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/PostProcessing.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <variant>

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// How one kind of asset is made. A null from load means missing or broken, and LoadAsset then
// calls placeholder.
struct Loader {
    Resources::AssetLoader load;
    Resources::PlaceholderMaker placeholder;
};

/// Orders (kind, path) keys so that a look-up by views makes no strings: every asset field read from a file asks.
struct KindAndPathOrder {
    using is_transparent = void;
    using Views = std::pair<std::string_view, std::string_view>;
    // The views point into the key's own strings, so they serve for the comparison and must not
    // outlive the key.
    static Views AsViews(const std::pair<std::string, std::string>& key) { return { key.first, key.second }; }
    static Views AsViews(const Views& key) { return key; }
    // Stored keys and view keys go through the same pair comparison, kind first and then path.
    // Both forms must sort alike, or a look-up by views would miss entries that the map holds.
    template <class A, class B> bool operator()(const A& a, const B& b) const { return AsViews(a) < AsViews(b); }
};

// One mutex guards all four maps. It is not recursive, so loaders, which may ask for further
// assets, have to run with it released.
struct AssetState {
    std::mutex mutex;
    // Placeholders are kept here too, so a missing path is searched for once and not at each
    // request, until ForgetAssets empties the map.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>, KindAndPathOrder> kept; ///< (kind, path)
    // The keys are plain addresses. They stay meaningful because kept owns each asset listed here;
    // an entry left behind after its asset is freed could match a new object at the same address.
    std::map<const void*, std::string> paths; ///< Of every kept asset.
    std::map<std::string, Loader, std::less<>> loaders; ///< By kind name.
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders; ///< By name; null: none usable.
};

// A function-local static is built at the first call, and thread-safely, so a loader may be
// registered from another file's static initialiser without depending on initialisation order.
AssetState& State()
{
    static AssetState state;
    return state;
}

// Each call makes a new texture, so one holder changing its placeholder does not touch the others.
std::shared_ptr<Texture> PlaceholderTexture()
{
    // Magenta and black checks: plainly not art, so a missing picture shows where it is missing.
    auto texture = std::make_shared<Texture>(8, 8);
    texture->name = "Missing";
    // Point filtering keeps the edges of the checks sharp when the small picture is stretched.
    texture->filterMode = FilterMode::Point;
    // Integer division makes squares of 4 by 4 pixels: (0, 0) gives 0 + 0, even, magenta; (4, 0)
    // gives 1 + 0, odd, black; (4, 4) gives 1 + 1, even, magenta again.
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
    std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, Resources::kJsonExtension);
    if (!file) return std::nullopt;
    IoValue<std::string> text = ReadFileText(*file);
    if (text.HasError()) {
        // An unreadable file is reported here, and the caller then gets the same empty answer as
        // for a file that does not exist.
        Resources::ReportBroken(resource_path, text.ErrorText());
        return std::nullopt;
    }
    return std::move(text.Value());
}

// Null has two meanings: no picture file, which is left for LoadAsset to report, or a file that
// could not be read or decoded, which has been reported here.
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
    // A path without a slash is its own name.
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
    // Stays empty when the manifest has no "rect", which LoadSpriteFile takes as the whole
    // picture.
    std::optional<Rect> rect;
    // The field reader writes here, since the optional itself is not reflected; the OnWrite action
    // then copies the value into rect. That is how a "rect" in the file is told apart from none.
    Rect rect_read;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    void Reflect(Fields& f)
    {
        f.Add("pivot", pivot);
        // The bound lies above zero, so zero and negative densities are outside it.
        f.Add("pixelsPerUnit", pixelsPerUnit).Min(0.0001);
        f.Add("border", border);
        // The action captures this, so the Fields made from a manifest must be used while that
        // same object is alive and in place.
        f.Add("rect", rect_read).OnWrite([this] { rect = rect_read; });
        f.Add("filterMode", filterMode);
        f.Add("wrapMode", wrapMode);
    }
};

// The picture is read directly through LoadTextureFile and not through the store. The sprite
// therefore has its own texture, and the manifest's filter and wrap modes do not alter a texture
// asset kept under the same path.
std::shared_ptr<void> LoadSpriteFile(std::string_view resource_path)
{
    std::shared_ptr<void> image = LoadTextureFile(resource_path);
    if (!image) return nullptr;
    auto texture = std::static_pointer_cast<Texture>(image);
    SpriteManifest manifest;
    if (std::optional<std::string> text = OptionalJsonText(resource_path)) {
        // Read into a separate object that the fields are bound to, and copied to manifest once
        // the whole text has been accepted.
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
    // Touching the edge is allowed: in a picture 64 wide, x 32 with width 32 ends at 64 and
    // passes, while x 48 with width 32 ends at 80 and is refused. Empty and negative sizes are
    // refused as well.
    if (rect.xMin() < 0.0f || rect.yMin() < 0.0f || rect.xMax() > whole.width || rect.yMax() > whole.height
        || rect.width <= 0.0f || rect.height <= 0.0f) {
        Resources::ReportBroken(resource_path, "sprite manifest: the rect lies outside the picture");
        return nullptr;
    }
    texture->filterMode = manifest.filterMode;
    texture->wrapMode = manifest.wrapMode;
    // LoadTextureFile applied the texture before these modes were known, so Apply runs again now
    // that they are set.
    texture->Apply();
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture, rect, manifest.pivot, manifest.pixelsPerUnit);
    sprite->border = manifest.border;
    return sprite;
}

/// A property value as material and shader files write it: a number, a colour {r, g, b, a}, a vector
/// {x, y, z, w} (missing members of either keep 1 and 0) or a texture path.
using PropertyValue = std::variant<float, Color, Vector4, std::string>;

// Tells the forms apart by JSON type, and objects by their first member: "r" makes a colour,
// otherwise "x" makes a vector. {"r": 0.5} reads as (0.5, 1, 1, 1) and {"x": 2} as (2, 0, 0, 0),
// but {"y": 2} has neither key and is no value at all.
std::optional<PropertyValue> ReadPropertyValue(const Json& value)
{
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    // An absent member counts as success and leaves the default in out; false means the member is
    // there but is not a number.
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
            && component("a", colour.a))
            return colour;
    } else if (value.is_object() && value.contains("x")) {
        Vector4 vector;
        if (component("x", vector.x) && component("y", vector.y) && component("z", vector.z)
            && component("w", vector.w))
            return vector;
    }
    return std::nullopt;
}

std::string NotAPropertyValue(const std::string& name)
{
    return "property '" + name
        + "' is neither a number, a colour {r, g, b, a}, a vector {x, y, z, w} nor a texture path";
}

/// A material property from its JSON form; the problem when it has none.
std::string SetProperty(Material& material, const std::string& name, const Json& json)
{
    // The returned text is the problem, so an empty string means the property was set.
    std::optional<PropertyValue> value = ReadPropertyValue(json);
    if (!value) return NotAPropertyValue(name);
    // The variant has four types, so the last branch can hold nothing but a texture path. That
    // texture comes from the store, so a missing picture becomes the placeholder and does not make
    // the material fail.
    if (const float* number = std::get_if<float>(&*value))
        material.SetFloat(name, *number);
    else if (const Color* colour = std::get_if<Color>(&*value))
        material.SetColor(name, *colour);
    else if (const Vector4* vector = std::get_if<Vector4>(&*value))
        material.SetVector(name, *vector);
    else
        material.SetTexture(name, Resources::LoadTexture(std::get<std::string>(*value)));
    return {};
}

/// Shader sources with their include lines replaced by the files they name; the problem when one cannot be.
struct ExpandedSource {
    std::string text;
    // Empty on success; otherwise text is not to be used.
    std::string problem;
};

// Copies the source line by line and calls itself for each include line. open_files is the chain
// of files being expanded at this moment, not every file seen, so a file may be included twice
// side by side but not from within itself. On return the chain is as it was on entry.
ExpandedSource ExpandIncludes(const std::string& source, std::vector<std::string>& open_files)
{
    static constexpr std::string_view include_extension[] = { ".glsl" };
    static constexpr std::size_t max_depth = 16;
    ExpandedSource expanded;
    std::size_t begin = 0;
    while (begin < source.size()) {
        std::size_t end = source.find('\n', begin);
        // A last line without a newline ends at the end of the text. For "a\nb" the lines end at 1
        // and 3, begin becomes 2 and then 4, and 4 is past the size of 3, which stops the loop.
        if (end == std::string::npos) end = source.size();
        std::string_view line(source.data() + begin, end - begin);
        std::size_t first = line.find_first_not_of(" \t");
        // This is a plain text match that knows nothing of the preprocessor: an include line
        // inside an #if block or a block comment is expanded too.
        if (first != std::string_view::npos && line.substr(first).starts_with("#include")) {
            // 8 is the length of "#include"; what follows must be a quoted path.
            std::string_view rest = line.substr(first + 8);
            std::size_t open = rest.find('"');
            std::size_t close = open == std::string_view::npos ? open : rest.find('"', open + 1);
            // A missing opening quote leaves close at npos too, so one test covers both quotes.
            // After the closing quote only blanks may follow, and '\r' counts as one so that files
            // with Windows line ends are accepted.
            if (close == std::string_view::npos || rest.find_first_not_of(" \t\r", close + 1) != std::string_view::npos)
                return { {}, "an include line is not #include \"resource path\": " + std::string(line) };
            std::string path(rest.substr(open + 1, close - open - 1));
            if (std::find(open_files.begin(), open_files.end(), path) != open_files.end())
                return { {}, "'" + path + "' includes itself" };
            // The stage's own file is the first entry in the chain, so 15 includes may be open
            // below it, and an include line in the sixteenth file is refused.
            if (open_files.size() >= max_depth) return { {}, "includes nest deeper than 16 files" };
            std::optional<std::filesystem::path> file = Resources::FindFile(path, include_extension);
            if (!file) return { {}, "no include file '" + path + "' (data/" + path + ".glsl)" };
            IoValue<std::string> text = ReadFileText(*file);
            if (text.HasError()) return { {}, "include '" + path + "': " + text.ErrorText() };
            open_files.push_back(path);
            ExpandedSource inner = ExpandIncludes(text.Value(), open_files);
            // Taken off before the problem is looked at, so the chain is restored on failure as
            // well.
            open_files.pop_back();
            if (!inner.problem.empty()) return inner;
            expanded.text += inner.text;
            if (!expanded.text.empty() && expanded.text.back() != '\n') expanded.text += '\n';
        } else {
            expanded.text.append(line);
            // Every copied line gets its newline back, also a last line that had none, so the end
            // of an included file does not run into the line after the include.
            expanded.text += '\n';
        }
        begin = end + 1;
    }
    return expanded;
}

/// A shader of the game's data: data/shaders/<name>.frag, with an optional .vert and manifest .json beside it.
/// Null when there is no fragment file (no line printed) or it is broken (its line printed).
std::shared_ptr<const Shader> LoadShaderFiles(std::string_view name)
{
    static constexpr std::string_view fragment_extension[] = { ".frag" };
    static constexpr std::string_view vertex_extension[] = { ".vert" };
    std::string resource_path = "shaders/" + std::string(name);
    std::optional<std::filesystem::path> fragment_file = Resources::FindFile(resource_path, fragment_extension);
    if (!fragment_file) return nullptr;
    auto broken = [&](const std::string& problem) -> std::shared_ptr<const Shader> {
        Resources::ReportBroken(resource_path, problem);
        return nullptr;
    };
    ShaderDefinition definition;
    definition.name = std::string(name);
    // Both stages take the same steps. Without a vertex file its stage is skipped and
    // definition.vertex stays empty; the fragment file is known to exist here.
    for (auto [file, stage] : { std::pair { fragment_file, &definition.fragment },
             std::pair { Resources::FindFile(resource_path, vertex_extension), &definition.vertex } }) {
        if (!file) continue;
        IoValue<std::string> text = ReadFileText(*file);
        if (text.HasError()) return broken(text.ErrorText());
        // Each stage starts a new chain, so both may include the same files.
        std::vector<std::string> open_files { resource_path };
        ExpandedSource expanded = ExpandIncludes(text.Value(), open_files);
        if (!expanded.problem.empty()) return broken(expanded.problem);
        // Checked after expansion, so a stage that consists of nothing but includes of blank files
        // is caught too.
        if (expanded.text.find_first_not_of(" \t\r\n") == std::string::npos) return broken("a stage without source");
        *stage = std::move(expanded.text);
    }
    if (std::optional<std::string> text = OptionalJsonText(resource_path)) {
        Json json = eng::ParseOrderedJsonOrDiscarded(*text);
        if (json.is_discarded() || !json.is_object()) return broken("a shader manifest is a JSON object");
        if (auto keywords = json.find("keywords"); keywords != json.end()) {
            if (!keywords->is_array()) return broken("\"keywords\" is not an array");
            for (const Json& keyword : *keywords) {
                // Keywords end up as #define names, so one that does not fit is refused here, with
                // the shader's path in the report, before it can reach the shader source.
                if (!keyword.is_string() || !Shader::IsValidKeyword(keyword.get_ref<const std::string&>()))
                    return broken("keyword " + keyword.dump() + " cannot be a #define");
                definition.keywords.push_back(keyword.get<std::string>());
            }
        }
        if (auto properties = json.find("properties"); properties != json.end()) {
            if (!properties->is_object()) return broken("\"properties\" is not an object");
            for (const auto& [property, value] : properties->items()) {
                std::optional<PropertyValue> read = ReadPropertyValue(value);
                if (!read) return broken(NotAPropertyValue(property));
                if (std::holds_alternative<std::string>(*read))
                    return broken("property '" + property + "': a shader's defaults hold no textures");
                // Defaults are stored as four numbers whatever their form: 0.5 becomes (0.5, 0, 0,
                // 0), and a colour puts r, g, b, a in x, y, z, w. A texture path has no such form,
                // hence the refusal above.
                Vector4 fallback;
                if (const float* number = std::get_if<float>(&*read))
                    fallback.x = *number;
                else if (const Color* colour = std::get_if<Color>(&*read))
                    fallback = { colour->r, colour->g, colour->b, colour->a };
                else
                    fallback = std::get<Vector4>(*read);
                definition.defaults.push_back({ property, fallback });
            }
        }
    }
    return std::make_shared<Shader>(std::move(definition));
}

/// The JSON object of an asset file: nothing when the file is missing (the store prints that) or is not one
/// (printed here as what the kind's files are).
std::optional<Json> AssetJsonObject(std::string_view resource_path, std::string_view what)
{
    std::optional<std::string> text = OptionalJsonText(resource_path);
    if (!text) return std::nullopt;
    Json json = eng::ParseOrderedJsonOrDiscarded(*text);
    if (json.is_discarded() || !json.is_object()) {
        Resources::ReportBroken(resource_path, what);
        return std::nullopt;
    }
    return json;
}

std::shared_ptr<void> LoadMaterialFile(std::string_view resource_path)
{
    std::optional<Json> read = AssetJsonObject(resource_path, "a material file is a JSON object");
    if (!read) return nullptr;
    const Json& json = *read;
    auto broken = [&](const std::string& problem) -> std::shared_ptr<void> {
        Resources::ReportBroken(resource_path, problem);
        return nullptr;
    };
    // Stays null when the file names no shader; the material is then made without one, as
    // PlaceholderMaterial does.
    std::shared_ptr<const Shader> shader;
    if (auto name = json.find("shader"); name != json.end()) {
        if (!name->is_string()) return broken("\"shader\" is not a shader name");
        // TryLoadShader prints no line for a missing shader, so the report below, which carries
        // the material's path, is the one that tells of it.
        shader = Resources::TryLoadShader(name->get_ref<const std::string&>());
        if (!shader) return broken("no shader '" + name->get<std::string>() + "'");
    }
    std::size_t slash = resource_path.rfind('/');
    auto material = std::make_shared<Material>(
        shader, std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1)));
    if (auto properties = json.find("properties"); properties != json.end()) {
        if (!properties->is_object()) return broken("\"properties\" is not an object");
        // Properties are set in the order of the file, and textures are loaded on the way. Those
        // loaded before a broken property stay in the store although the material is dropped.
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

std::shared_ptr<void> LoadPostProcessProfileFile(std::string_view resource_path)
{
    std::optional<Json> read = AssetJsonObject(resource_path, "a post-processing profile is a JSON object");
    if (!read) return nullptr;
    auto broken = [&](const std::string& problem) -> std::shared_ptr<void> {
        Resources::ReportBroken(resource_path, problem);
        return nullptr;
    };
    auto profile = std::make_shared<PostProcessProfile>();
    // Unknown effects and settings are refused, so a misspelt name shows up as an error and not as
    // a setting without effect. An empty object is a valid profile with no effects.
    for (const auto& [name, value] : read->items()) {
        if (name != "ambientOcclusion") return broken("no post-processing effect '" + name + "'");
        if (!value.is_object()) return broken("\"" + name + "\" is not an object");
        // The settings are filled in place inside the profile; an error further on drops the whole
        // profile with them.
        AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
        for (const auto& [member, setting] : value.items()) {
            if (member == "active" || member == "enabled") {
                if (!setting.is_boolean()) return broken("\"" + member + "\" of \"" + name + "\" is not true or false");
                (member == "active" ? occlusion.active : occlusion.enabled.value) = setting.get<bool>();
            } else if (member == "intensity" || member == "radius") {
                // Both ends are allowed, so 0 and 1 pass and 1.5 is refused. The type is tested
                // first because get<double> throws on a value such as a string.
                if (!setting.is_number() || setting.get<double>() < 0.0 || setting.get<double>() > 1.0)
                    return broken("\"" + member + "\" of \"" + name + "\" is not a number from 0 to 1");
                (member == "intensity" ? occlusion.intensity : occlusion.radius) = setting.get<float>();
            } else {
                return broken("\"" + name + "\" has no setting \"" + member + "\"");
            }
        }
    }
    return profile;
}

std::shared_ptr<void> LoadDecalAtlasFile(std::string_view resource_path)
{
    std::optional<Json> read = AssetJsonObject(resource_path, "a decal atlas is a JSON object");
    if (!read) return nullptr;
    auto broken = [&](const std::string& problem) -> std::shared_ptr<void> {
        Resources::ReportBroken(resource_path, problem);
        return nullptr;
    };
    auto atlas = std::make_shared<DecalAtlas>();
    std::size_t slash = resource_path.rfind('/');
    atlas->name = std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
    for (const auto& [name, value] : read->items()) {
        if (name != "material") return broken("a decal atlas has no member \"" + name + "\"");
        if (!value.is_string()) return broken("\"material\" is not a material's resource path");
        // A material that cannot be loaded comes back as the placeholder, not as null, so the
        // check after the loop catches a file that has no "material" member.
        atlas->material = Resources::LoadMaterial(value.get_ref<const std::string&>());
    }
    if (!atlas->material) return broken("it names no \"material\"");
    return atlas;
}

struct MeshFile {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Vector2> uv3;
    std::vector<Color> colors;
    // One flat list of vertex indices per submesh, three to a triangle.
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
    // An empty set means the file does not give that channel; a set that is given must match the
    // vertices one to one.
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
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned number. With 4 vertices, 0 to 3 are in range and 4 is not.
        bool in_range = std::all_of(triangles.begin(), triangles.end(),
            [&](int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < count; });
        // [0, 1, 2, 3] is refused because 4 % 3 leaves 1, while an empty submesh passes.
        if (triangles.size() % 3 != 0 || !in_range) {
            Resources::ReportBroken(
                resource_path, "submesh " + std::to_string(i) + " is not whole triangles of the file's vertices");
            return nullptr;
        }
    }
    auto mesh = std::make_shared<Mesh>();
    std::size_t slash = resource_path.rfind('/');
    mesh->name = std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
    // The arrays are moved out from here on, so every check that needs their contents has to come
    // before this point. Vertices go in before the triangles that refer to them.
    mesh->SetVertices(std::move(file.vertices));
    mesh->SetUVs(0, std::move(file.uv));
    mesh->SetUVs(1, std::move(file.uv2));
    mesh->SetUVs(2, std::move(file.uv3));
    mesh->SetColors(std::move(file.colors));
    // A file without submeshes still gives a mesh with one, left without triangles.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(file.submeshes.size())));
    // Moving the inner lists out does not change the length of the outer one, so the loop bound
    // holds.
    for (std::size_t i = 0; i < file.submeshes.size(); ++i)
        mesh->SetTriangles(std::move(file.submeshes[i]), static_cast<int>(i));
    return mesh;
}

/// Draws the placeholder texture's checks.
std::shared_ptr<Material> PlaceholderMaterial()
{
    auto material = std::make_shared<Material>(nullptr, "Missing");
    material->SetMainTexture(PlaceholderTexture());
    return material;
}

/// The engine's own kinds; other layers add theirs through RegisterAssetLoader.
void AddBuiltInLoaders(AssetState& state)
{
    // Both callers hold the state's mutex. An empty map shows that this has not run yet, because
    // RegisterAssetLoader calls it before adding a loader of its own.
    if (!state.loaders.empty()) return;
    state.loaders.emplace(
        AssetInfoOf<Texture>().type_name, Loader { LoadTextureFile, [] { return PlaceholderTexture(); } });
    state.loaders.emplace(AssetInfoOf<Sprite>().type_name,
        Loader { LoadSpriteFile, [] {
                    // 8 pixels at 8 pixels per unit make the placeholder sprite one unit wide and
                    // high.
                    std::shared_ptr<Sprite> sprite = Sprite::Create(PlaceholderTexture(), { 0.5f, 0.5f }, 8.0f);
                    return std::static_pointer_cast<void>(sprite);
                } });
    state.loaders.emplace(AssetInfoOf<Material>().type_name,
        Loader { LoadMaterialFile, [] { return std::static_pointer_cast<void>(PlaceholderMaterial()); } });
    state.loaders.emplace(AssetInfoOf<PostProcessProfile>().type_name,
        Loader { LoadPostProcessProfileFile,
            [] { return std::static_pointer_cast<void>(std::make_shared<PostProcessProfile>()); } });
    state.loaders.emplace(AssetInfoOf<DecalAtlas>().type_name, Loader { LoadDecalAtlasFile, [] {
                                                                           auto atlas = std::make_shared<DecalAtlas>();
                                                                           atlas->name = "Missing";
                                                                           atlas->material = PlaceholderMaterial();
                                                                           return std::static_pointer_cast<void>(atlas);
                                                                       } });
    state.loaders.emplace(AssetInfoOf<Mesh>().type_name, Loader { LoadMeshFile, [] {
                                                                     // The placeholder has no vertices, so a missing mesh
                                                                     // shows nothing, unlike a missing texture.
                                                                     auto mesh = std::make_shared<Mesh>();
                                                                     mesh->name = "Missing";
                                                                     return std::static_pointer_cast<void>(mesh);
                                                                 } });
}

} // namespace

// Gives the kept asset for this kind and path, loading it at the first request. Two threads may
// load the same path at once; the first to store wins, and both get the stored one. The answer is
// null when the kind has no loader, and that is not kept, so a loader registered later is still
// found.
std::shared_ptr<void> Resources::LoadAsset(const AssetInfo& kind, std::string_view resource_path)
{
    AssetState& state = State();
    Loader loader;
    {
        std::lock_guard lock(state.mutex);
        AddBuiltInLoaders(state);
        auto kept = state.kept.find(KindAndPathOrder::Views { kind.type_name, resource_path });
        if (kept != state.kept.end()) return kept->second;
        auto found = state.loaders.find(kind.type_name);
        if (found == state.loaders.end()) return nullptr;
        // Copied out, because the loader is called after the lock is released.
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
    // Recorded for the asset that was stored, not for one that lost the race and is about to be
    // freed. A placeholder is listed as well, so PathOf answers with the path that was asked for
    // even when nothing could be loaded.
    if (added) state.paths.emplace(entry->second.get(), std::string(resource_path));
    return entry->second;
}

std::shared_ptr<const Shader> Resources::TryLoadShader(std::string_view name)
{
    // Built-in shaders come first, so a data file with the same name does not replace one.
    if (std::shared_ptr<const Shader> built_in = Shader::Find(name)) return built_in;
    AssetState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (auto kept = state.shaders.find(name); kept != state.shaders.end()) return kept->second;
    }
    // A null result is stored too, so a name without usable files is not searched for or reported
    // again by later calls.
    std::shared_ptr<const Shader> shader = IsSafePath(name) ? LoadShaderFiles(name) : nullptr;
    std::lock_guard lock(state.mutex);
    return state.shaders.emplace(std::string(name), std::move(shader)).first->second;
}

// Unlike the other loads this may give null, as shaders have no placeholder. The path reported is
// the one LoadShaderFiles uses for a broken shader, so both reports concern the same resource.
std::shared_ptr<const Shader> Resources::LoadShader(std::string_view name)
{
    std::shared_ptr<const Shader> shader = TryLoadShader(name);
    if (!shader) ReportMissing("shaders/" + std::string(name));
    return shader;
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

// Looks up the address alone. An object that did not come from the store, such as the texture a
// sprite loaded for itself, has no path.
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
    // Added first so that a clash with a built-in kind is found here, whatever the order of calls.
    AddBuiltInLoaders(state);
    // emplace leaves an existing entry alone, so the first loader stays in force when the
    // exception is thrown.
    if (!state.loaders.emplace(kind.type_name, Loader { std::move(loader), std::move(placeholder) }).second)
        throw std::logic_error(
            "eng::Resources: a second loader for assets of kind '" + std::string(kind.type_name) + "'");
}

// Assets are known here by path, not as named objects, so this and Find answer with nothing for
// any input.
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

// The kind is not needed, since the address identifies the asset.
std::optional<std::string> ResourceAssets::AssetPath(const AssetInfo&, const void* asset)
{
    return Resources::PathOf(asset);
}

namespace resources_detail {

// The three maps are emptied under one lock, so no address outlives its owner in paths. Loaders
// stay registered. An asset still held elsewhere lives on but loses its path, and the next load of
// that path makes a second object. Assets freed here are destroyed with the mutex held, so their
// destructors must not call back into the store.
void ForgetAssets()
{
    AssetState& state = State();
    std::lock_guard lock(state.mutex);
    state.kept.clear();
    state.paths.clear();
    state.shaders.clear();
}

} // namespace resources_detail

} // namespace eng
