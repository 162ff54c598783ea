#pragma once

#include "eng/core/Fields.h"
#include "eng/io/IoResult.h"
#include "eng/io/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Material;
class Mesh;
class Shader;
class Template;
class Texture;
struct Sprite;

/// Packaged resources by path under the data folder (eng::PackagedDataFolder), named as the game names them:
/// no extension, forward slashes ("generated/Perks - perks" is data/generated/Perks - perks.csv,
/// "prefabs/tokens/Headquarter" is data/prefabs/tokens/Headquarter.json).
///
/// A path that is empty, absolute, holds a ".." part or a backslash, or leads outside the data folder through
/// a link is refused and treated as missing. Loading a missing resource answers a placeholder and prints one
/// error line per path for the whole run ("Missing resource 'prefabs/x'"), however often it is asked for.
class Resources {
public:
    /// Extensions tried for text resources, in this order.
    static constexpr std::string_view kTextExtensions[] = { ".csv", ".txt", ".json", ".xml", ".svg", ".lua" };
    /// A JSON file alone: templates, scenes, and the assets described in JSON.
    static constexpr std::string_view kJsonExtension[] = { ".json" };

    /// Whether a resource path is acceptable (see above; existence is not checked).
    static bool IsSafePath(std::string_view resource_path);
    /// The file of a resource: data/<path><extension> for the first extension whose file exists.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view resource_path, std::span<const std::string_view> extensions);

    /// A text resource, or nothing (no log line: the caller reports it in its own words).
    static std::optional<std::string> TryLoadText(std::string_view resource_path);
    /// A text resource; the placeholder is empty text.
    static std::string LoadText(std::string_view resource_path);

    /// Reads data/<path>.json into a record through its Fields. Missing: the record is unchanged, the error
    /// says so and the missing line is printed. Malformed or mistyped JSON: the record is unchanged and the
    /// error, also printed once per path, names the field.
    template <ReflectedRecord R> static IoResult LoadRecord(std::string_view resource_path, R& record)
    {
        std::optional<std::string> text = LoadJsonText(resource_path);
        if (!text) return IoResult::Failure("Missing resource '" + std::string(resource_path) + "'");
        IoResult result = FromJsonText(record, *text);
        if (result.HasError()) ReportBroken(resource_path, result.ErrorText());
        return result;
    }

    /// A template (data/<path>.json), parsed once and kept. Missing or broken: an empty entity named after
    /// the path's last part, with one error line.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view resource_path);
    /// The same for a template whose file exists; null, with no line printed, when there is none (callers that
    /// report it in their own words). A broken one answers the placeholder, with its line.
    static std::shared_ptr<const Template> TryLoadTemplate(std::string_view resource_path);

    // ---- Assets: sprites, textures, materials, meshes, and the kinds other layers add ----
    //
    // Each path loads once and is kept for the run. A missing or broken asset answers a visible placeholder of
    // its kind (magenta and black checks; a material draws them) that remembers its path, with one error line.
    //
    //  - Texture "textures/Flag": data/textures/Flag.png (or .jpg, .jpeg).
    //  - Sprite "sprites/Token": the texture of that path as a whole-texture sprite, with an optional manifest
    //    data/sprites/Token.json: { "pivot": {"x","y"}, "pixelsPerUnit": 100, "border": {"left","bottom",
    //    "right","top"}, "rect": {"x","y","width","height"}, "filterMode": "Point"|"Bilinear",
    //    "wrapMode": "Clamp"|"Repeat" } (every member optional; pivot 0.5, 0.5 and 100 pixels per unit).
    //  - Material "materials/Zone": data/materials/Zone.json: { "shader": "Sprites/Default", "keywords": [..],
    //    "properties": { "_Color": {"r","g","b","a"}, "_Fill": 0.5, "_Offset": {"x","y","z","w"},
    //    "_MainTex": "textures/Flag" } }: numbers are floats, objects colours or vectors, strings texture paths.
    //  - Mesh "meshes/Hex": data/meshes/Hex.json: { "vertices": [{"x","y","z"}..], "uv", "uv2", "uv3":
    //    [{"x","y"}..], "colors": [{"r","g","b","a"}..], "submeshes": [[0, 1, 2, ...], ...] }.
    //  - PostProcessProfile "postprocessing/Desktop": data/postprocessing/Desktop.json, the effects of a
    //    post-processing volume as eng::PostProcessProfile describes them.
    //  - DecalAtlas "decals/Ground": data/decals/Ground.json { "material": "materials/decals/Ground" }, named
    //    "Ground".
    //  - Shader "Korvun/Map/ZoneFill" (materials name shaders, not paths): the engine's built-in of that name, else
    //    data/shaders/Korvun/Map/ZoneFill.frag, the GLSL 330 core fragment stage without a #version line, with an
    //    optional vertex stage .vert beside it (else the engine's standard one: inputs a_position, a_uv0, a_uv1,
    //    a_colour; uniforms eng_Model, eng_ViewProjection; outputs v_uv0, v_uv1, v_colour, v_world) and an optional
    //    manifest .json { "keywords": ["SHOWSCANNER", ..], "properties": { "_Color": {..}, "_Fill": 1 } } (the
    //    keywords with variants, each a #define when a material enables it; the properties' defaults, written as
    //    in a material file, without textures). A line #include "shaders/Korvun/Common" takes in
    //    data/shaders/Korvun/Common.glsl. The backend compiles a variant when it first draws with it; the headless
    //    one never does.

    /// A shader by name (above), read once and kept; null when there is none (missing: one line) or its files are
    /// broken (one line with the cause).
    static std::shared_ptr<const Shader> LoadShader(std::string_view name);
    /// The same, printing nothing for a missing shader (callers that report it in their own words).
    static std::shared_ptr<const Shader> TryLoadShader(std::string_view name);

    /// An asset of a kind; null only for a kind no loader serves.
    static std::shared_ptr<void> LoadAsset(const AssetInfo& kind, std::string_view resource_path);
    template <AssetType T> static std::shared_ptr<T> Load(std::string_view resource_path)
    {
        return std::static_pointer_cast<T>(LoadAsset(AssetInfoOf<T>(), resource_path));
    }
    static std::shared_ptr<Texture> LoadTexture(std::string_view resource_path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view resource_path);
    static std::shared_ptr<Material> LoadMaterial(std::string_view resource_path);
    static std::shared_ptr<Mesh> LoadMesh(std::string_view resource_path);
    /// The path an asset was loaded from (placeholders included); nothing for assets made in code.
    static std::optional<std::string> PathOf(const void* asset);

    /// Makes an asset of a kind from its path: what a layer above adds for fonts, audio clips or animators. It
    /// answers null when the path names no usable file (the store then prints the line and keeps the
    /// placeholder, made by the second function). A kind gets one loader; a second one throws.
    using AssetLoader = std::function<std::shared_ptr<void>(std::string_view resource_path)>;
    using PlaceholderMaker = std::function<std::shared_ptr<void>()>;
    static void RegisterAssetLoader(const AssetInfo& kind, AssetLoader loader, PlaceholderMaker placeholder);

    /// Prints the missing line for a path unless it was printed before (for loaders of other kinds).
    static void ReportMissing(std::string_view resource_path);
    /// Prints a broken-resource line for a path unless one was printed before.
    static void ReportBroken(std::string_view resource_path, std::string_view problem);

    /// The text of data/<path>.json; missing or unreadable: nothing, with the one line printed.
    static std::optional<std::string> LoadJsonText(std::string_view resource_path);

    /// Forgets kept templates, assets and printed lines (tests switching data folders); registered loaders stay.
    static void Reset();
};

} // namespace eng
