/*
 * Checks that authored files, namely templates, scenes, sprites, materials and meshes, turn into
 * the entities and assets they describe. The tests load from the fixture folder through Resources,
 * or through the scene list after UseSceneFiles, and compare the resulting components with the
 * values in the files. Assets are kept by kind and path, so many checks compare pointers. A
 * captured console stands beside them: a good load leaves it empty, while a missing or broken
 * asset yields a placeholder and one line of text.
 */
#include "eng/core/Console.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Methods.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/input/InputScript.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/ResourceAssets.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <optional>

namespace eng::test {

/// The token template's own script: a value, a sprite by path and a reference to the token's collider.
class OutpostScript : public Script {
    ENG_SCRIPT(OutpostScript, 0)

    int32_t strength = 0;
    std::shared_ptr<Sprite> banner;
    Handle<BoxCollider2D> outline;

    // The strings are the names the authored files use for these fields, so a name changed here no
    // longer matches the templates.
    void Reflect(Fields& f) override
    {
        f.Add("strength", strength);
        f.Add("banner", banner);
        f.Add("outline", outline);
    }
};

/// A menu screen's script with handlers a layout binds its buttons to.
class MenuScript : public Script {
    ENG_SCRIPT(MenuScript, 0)
    ENG_METHODS(GoBackward, GoForward)

    void GoBackward() { ++backward; }
    void GoForward() { ++forward; }
    // Counters and not flags, since one click can call the same handler more than once.
    int backward = 0;
    int forward = 0;
};

namespace {

// Resource paths in the tests, such as "sprites/Panel", are relative to this folder.
const std::filesystem::path kFixtures = std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/authoring";

// The members are built in this order: the engine, then the data folder, then the console capture.
// Console checks therefore see only what is written after the set-up.
class AuthoringTest : public ::testing::Test {
protected:
    Harness harness;
    test_support::ScopedPackagedData data { kFixtures };
    ConsoleCapture console;
};

TEST_F(AuthoringTest, EngineComponentsAreRegisteredUnderTheirQualifiedNames)
{
    for (const char* name :
        { "eng.Camera", "eng.SpriteRenderer", "eng.MeshRenderer", "eng.MeshFilter", "eng.LineRenderer",
            "eng.BoxCollider2D", "eng.CircleCollider2D", "eng.PolygonCollider2D", "eng.BoxCollider", "eng.MeshCollider",
            "eng.UiRect", "eng.Canvas", "eng.PanelGroup", "eng.Image", "eng.Label", "eng.Button", "eng.Toggle",
            "eng.ToggleGroup", "eng.Slider", "eng.EmptyGraphic", "eng.ScrollRect", "eng.HorizontalLayoutGroup",
            "eng.GridLayoutGroup", "eng.ContentSizeFitter", "eng.Dropdown", "eng.Mask", "eng.TextField" }) {
        // Files name components by these strings, so each must be found and must have a create
        // function before that function is called.
        const ComponentType* type = ComponentTypes::Find(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_NE(type->create, nullptr) << name;
        Fields fields;
        // The component is made without an entity, so Reflect must be able to list its fields
        // before it has one.
        type->create()->Reflect(fields);
        EXPECT_FALSE(fields.Empty()) << name << " lists no authored fields";
    }
    // Kept out of the loop because it has no fields and would fail the check for an empty list.
    EXPECT_NE(ComponentTypes::Find("eng.RectMask2D"), nullptr) << "a mask with nothing to set is named too";
}

TEST_F(AuthoringTest, ATokenTemplateSetsItsSpriteRendererColliderAndScriptAsAuthored)
{
    // The template is only the pattern; Copy makes the entity that the rest of the test looks at.
    Entity& token = Copy(*Resources::LoadTemplate("prefabs/tokens/Outpost"));
    EXPECT_EQ(token.layer, 8);

    auto* renderer = token.Get<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->texture->Width(), 32);
    // The pivot and the pixels per unit belong to the sprite and not to the template, so they must
    // survive the load by path.
    EXPECT_EQ(renderer->sprite->pivot, (Vector2 { 0.5f, 0.25f })) << "from the sprite's manifest";
    EXPECT_EQ(renderer->sprite->pixelsPerUnit, 32.0f);
    EXPECT_EQ(renderer->sprite->texture->filterMode, FilterMode::Point);
    EXPECT_EQ(renderer->color, (Color { 1.0f, 0.9f, 0.8f, 1.0f }));
    EXPECT_EQ(renderer->sortingLayer, 2);
    EXPECT_EQ(renderer->sortingOrder, 5);
    EXPECT_TRUE(renderer->flipX);
    EXPECT_FALSE(renderer->flipY);

    auto* box = token.Get<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vector2 { 1.5f, 0.75f }));
    EXPECT_EQ(box->Offset(), (Vector2 { 0.0f, 0.25f }));
    // With the token at the origin the box spans x from -0.75 to 0.75 and y from -0.125 to 0.625.
    // The point (0.7, 0.5) lies inside only because of the offset: without it the box would end at
    // y = 0.375. The second point lies below the box.
    EXPECT_EQ(Physics2D::OverlapPoint({ 0.7f, 0.5f }), box);
    EXPECT_EQ(Physics2D::OverlapPoint({ 0.7f, -0.5f }), nullptr);

    auto* script = token.Get<OutpostScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->strength, 12);
    // Equal pointers, not just equal content: the template's field and this call get the same
    // loaded sprite.
    EXPECT_EQ(script->banner, Resources::LoadSprite("sprites/Panel")) << "one sprite per path";
    // The reference must lead to the collider of this copy, not to the one in the template.
    EXPECT_EQ(script->outline.Get(), box);
    // The message after << is built only when the check fails, and then there is a first line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(console.Texts().empty()) << console.Texts().front();

    // Written back, every asset field names the path it was read from.
    Fields fields;
    renderer->Reflect(fields);
    // Turns asset pointers back into paths while the fields are written. Without it the writer
    // would have only the pointer to go by.
    ResourceAssets assets;
    std::string written = FieldsToJsonText(fields, JsonLayout::Compact, &assets);
    EXPECT_NE(written.find(R"("sprite":"sprites/Outpost")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("materials":[])"), std::string::npos) << written;
}

TEST_F(AuthoringTest, EachKindOfAssetIsKeptApartUnderItsPath)
{
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("sprites/Panel");
    std::shared_ptr<Texture> texture = Resources::LoadTexture("sprites/Panel");
    ASSERT_TRUE(sprite && texture);
    // The two pointers have different types, so both are cast to void to compare the addresses.
    // One path must give two objects, which means the kind is part of the key.
    EXPECT_NE(static_cast<const void*>(sprite.get()), static_cast<const void*>(texture.get()));
    EXPECT_EQ(Resources::LoadSprite("sprites/Panel"), sprite);
    EXPECT_EQ(Resources::LoadTexture("sprites/Panel"), texture);
    EXPECT_NE(Resources::LoadSprite("sprites/Outpost"), sprite);
    // Goes the other way, from the loaded object to the path it came from.
    EXPECT_EQ(Resources::PathOf(texture.get()), "sprites/Panel");
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(AuthoringTest, ALevelSceneSetsItsCameraMeshRendererAndCanvasAsAuthored)
{
    // Has to come before Load, so that the scene name is looked up among the authored files.
    UseSceneFiles(harness.GetScenes());
    std::shared_ptr<SceneLoad> load = harness.GetScenes().Load("levels/Outpost2d");
    // The load is checked after two frames and not straight after the call. IsDone comes first,
    // then the error text, since the entities below exist only if both are right.
    harness.Step(2);
    ASSERT_TRUE(load->IsDone());
    ASSERT_EQ(load->Error(), "");
    EXPECT_TRUE(console.Texts().empty()) << console.Texts().front();

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize, 6.0f);
    EXPECT_EQ(camera->backgroundColor, (Color { 0.1f, 0.2f, 0.3f, 1.0f }));
    EXPECT_EQ(camera->sortMode, CameraSortMode::DepthTested);
    // All bits but bit 8 are set, so this camera leaves out layer 8, the layer the Outpost
    // template is on.
    EXPECT_EQ(camera->cullingMask, 0xFFFFFEFFu);
    EXPECT_EQ(camera->depth, -1.0f);
    EXPECT_EQ(camera->GetTransform().Position(), (Vector3 { 0, 0, -10 }));

    Entity* ground = harness.GetScenes().FindEntity("Ground");
    ASSERT_NE(ground, nullptr);
    auto* filter = ground->Get<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    EXPECT_EQ(filter->mesh->VertexCount(), 4);
    // Six indices are two triangles over the four vertices, a single quad.
    EXPECT_EQ(filter->mesh->Triangles(0).size(), 6u);
    auto* renderer = ground->Get<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, -10);
    std::shared_ptr<Material> material = renderer->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Ground");
    // Compared by address: the material must use the default shader itself.
    EXPECT_EQ(&material->GetShader(), &Shader::Default());
    EXPECT_EQ(material->MainColor(), (Color { 0.9f, 0.85f, 0.8f, 1.0f }));
    EXPECT_EQ(material->GetFloat("_Fill"), 0.5f);
    EXPECT_TRUE(material->IsKeywordEnabled("GRAYSCALE"));
    // The material's texture and a direct load of the path must be one object.
    EXPECT_EQ(material->MainTexture(), Resources::LoadTexture("textures/Ground"));
    EXPECT_EQ(material->MainTexture()->GetPixel32(0, 0), (Color32 { 100, 85, 60, 255 })) << "rows bottom first";
    auto* polygon = ground->Get<PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points().size(), 3u);

    Entity* hud = harness.GetScenes().FindEntity("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Get<Canvas>()->sortOrder, 3);
    Transform* panel_place = hud->GetTransform().Find("Panel");
    ASSERT_NE(panel_place, nullptr);
    Entity* panel = &panel_place->GetEntity();
    auto* image = panel->Get<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_EQ(image->Borders(), (SliceBorder { 6, 6, 6, 6 })) << "the sprite's own borders";
    // The rectangle's setters ran: it was laid out against the canvas (540 pixels wide).
    UiRect* rect = panel->Get<UiRect>();
    // 520 is the canvas width of 540 less 10 on either side, which fits the first corner at (10,
    // 10).
    EXPECT_EQ(rect->Size(), (Vector2 { 520.0f, 120.0f }));
    EXPECT_EQ(rect->GetWorldCorners()[0], (Vector3 { 10.0f, 10.0f, 0.0f }));

    Transform* title = panel->GetTransform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetEntity().Get<Label>()->Text(), "Outpost ready");
    auto* slider = panel->GetTransform().Find("Morale")->GetEntity().Get<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Value(), 5.0f) << "written through the range, whatever the order of the file";
    EXPECT_TRUE(slider->WholeNumbers());
}

TEST_F(AuthoringTest, AButtonOfALayoutFileCallsTheNamedMethodsItsClickIsBoundTo)
{
    UseSceneFiles(harness.GetScenes());
    // The returned load is not kept; the ASSERT on the "Menu" entity below stops the test if the
    // scene did not arrive.
    harness.GetScenes().Load("levels/Menu");
    harness.Step(2);
    Entity* menu = harness.GetScenes().FindEntity("Menu");
    ASSERT_NE(menu, nullptr);
    auto* script = menu->Get<MenuScript>();
    ASSERT_NE(script, nullptr);
    const MethodTable* table = script->EngMethods();
    ASSERT_NE(table, nullptr);
    // GoForward is listed in ENG_METHODS, so it can be found by name even though this button does
    // not call it.
    EXPECT_NE(table->Find("GoForward"), nullptr);
    // A method that ENG_METHODS does not list cannot be reached by name, so a layout cannot bind a
    // button to it.
    EXPECT_EQ(table->Find("OnFrame"), nullptr);

    InputScript click;
    // The script starts at the next frame, since the current count belongs to a frame that has
    // already run.
    int64_t frame = harness.GetEngine().GetTime().frame_count + 1;
    // A click needs a press and a release over the same button. They fall in two frames, and
    // Step(3) below runs both and one more.
    click.MouseButton(frame, 0, true, { 270, 480 });
    click.MouseButton(frame + 1, 0, false, { 270, 480 });
    harness.GetBackend().SetInputScript(std::move(click));
    // Drops anything written while loading, so the one line counted below comes from the click.
    console.Clear();
    harness.Step(3);
    // The click is bound to GoBackward, then GoSideways, then GoBackward again. The unknown name
    // in the middle writes one line and must not stop the call after it.
    EXPECT_EQ(script->backward, 2) << "both calls to GoBackward, around the one that fails";
    EXPECT_EQ(script->forward, 0);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("'GoSideways'"), std::string::npos) << console.Texts()[0];
}

TEST_F(AuthoringTest, MissingAssetsResolveToVisiblePlaceholdersWithOneLine)
{
    // The loaders return different types. Returning shared_ptr<void> from each lambda gives them
    // all one signature, which a plain function pointer needs.
    struct Case {
        const char* path;
        std::shared_ptr<void> (*load)(std::string_view);
    };
    // The last path would lead out of the resource folder. It is treated like a missing file: a
    // placeholder, one line and the path as written.
    const Case cases[] = {
        { "sprites/Nowhere", [](std::string_view p) -> std::shared_ptr<void> { return Resources::LoadSprite(p); } },
        { "textures/Nowhere", [](std::string_view p) -> std::shared_ptr<void> { return Resources::LoadTexture(p); } },
        { "materials/Nowhere", [](std::string_view p) -> std::shared_ptr<void> { return Resources::LoadMaterial(p); } },
        { "meshes/Nowhere", [](std::string_view p) -> std::shared_ptr<void> { return Resources::LoadMesh(p); } },
        { "../outside", [](std::string_view p) -> std::shared_ptr<void> { return Resources::LoadTexture(p); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        console.Clear();
        std::shared_ptr<void> first = c.load(c.path);
        // The second load must return the first placeholder and stay silent, so two loads leave
        // one console line.
        std::shared_ptr<void> again = c.load(c.path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, again);
        ASSERT_EQ(console.Texts().size(), 1u);
        EXPECT_NE(console.Texts()[0].find(c.path), std::string::npos) << console.Texts()[0];
        // The placeholder remembers the path that was asked for, so saving the field again does
        // not lose the author's reference.
        EXPECT_EQ(Resources::PathOf(first.get()), std::string(c.path)) << "a rewrite keeps the path";
    }
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("sprites/Nowhere");
    EXPECT_EQ(sprite->texture->GetPixel32(0, 0), (Color32 { 255, 0, 255, 255 })) << "magenta checks";
}

TEST_F(AuthoringTest, BrokenAssetFilesAreRefusedWithTheirCauseAndShowThePlaceholder)
{
    // Declared before the data scope that points at it, so the folder is removed only after that
    // scope has ended.
    test_support::TempFolder temp { "vesko-authoring-tests" };
    test_support::ScopedPackagedData broken_data { temp.Path() };
    std::filesystem::create_directories(temp.Path() / "a");
    // A picture that loads well, 32 pixels wide. The manifest written next to it asks for a width
    // of 64, so the rectangle is the only thing wrong.
    std::filesystem::copy_file(kFixtures / "sprites/Outpost.png", temp.Path() / "a/Sprite.png");
    struct Case {
        const char* file;
        const char* text;
        const char* path;
        const AssetInfo& kind;
        const char* cause;
    };
    // Each row breaks one rule: a rectangle wider than its picture, text in place of image bytes,
    // an unknown shader, a colour with two numbers, index 1 in a mesh with one vertex, and a
    // string where a list belongs.
    const Case cases[] = {
        { "a/Sprite.json", R"({ "rect": { "x": 0, "y": 0, "width": 64, "height": 8 } })", "a/Sprite",
            AssetInfoOf<Sprite>(), "outside the picture" },
        { "a/Pivot.png", "not an image", "a/Pivot", AssetInfoOf<Texture>(), "Neither a PNG nor a JPEG" },
        { "a/Shaded.json", R"({ "shader": "Nowhere/Shader" })", "a/Shaded", AssetInfoOf<Material>(),
            "no shader 'Nowhere/Shader'" },
        { "a/Coloured.json", R"({ "properties": { "_Color": [1, 2] } })", "a/Coloured", AssetInfoOf<Material>(),
            "property '_Color'" },
        { "a/Torn.json", R"({ "vertices": [ { "x": 0, "y": 0, "z": 0 } ], "submeshes": [ [ 0, 0, 1 ] ] })", "a/Torn",
            AssetInfoOf<Mesh>(), "submesh 0" },
        { "a/Typed.json", R"({ "vertices": "many" })", "a/Typed", AssetInfoOf<Mesh>(), "Field 'vertices'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file must be on disk before its path is first loaded. Each case has a path of its
        // own, so no result of an earlier case can be handed back.
        ASSERT_FALSE(WriteFileText(temp.Path() / c.file, c.text).HasError());
        console.Clear();
        std::shared_ptr<void> asset = Resources::LoadAsset(c.kind, c.path);
        ASSERT_NE(asset, nullptr);
        // One line must carry both the path and the cause, so a broken file is not reported twice.
        ASSERT_EQ(console.Texts().size(), 1u);
        EXPECT_NE(console.Texts()[0].find("Broken resource '" + std::string(c.path) + "'"), std::string::npos)
            << console.Texts()[0];
        EXPECT_NE(console.Texts()[0].find(c.cause), std::string::npos) << console.Texts()[0];
    }
}

TEST_F(AuthoringTest, AssetFieldsOfAKindNoLoaderServesAreAnErrorNamingTheField)
{
    struct Clip { };
    // The kind is static and so outlives the test; nothing here takes back the loader registered
    // for it below.
    static constexpr AssetInfo clip_kind { "TestClip" };
    ResourceAssets assets;
    // A kind without a loader gives null and no placeholder, since nothing has said how to make
    // one.
    EXPECT_EQ(assets.LoadAsset(clip_kind, "audio/Click"), nullptr);
    Resources::RegisterAssetLoader(
        clip_kind, [](std::string_view) { return std::make_shared<int>(1); }, [] { return std::make_shared<int>(0); });
    EXPECT_NE(assets.LoadAsset(clip_kind, "audio/Click"), nullptr);
    // A kind takes one loader. A second registration throws instead of quietly replacing the
    // first.
    EXPECT_THROW(Resources::RegisterAssetLoader(
                     clip_kind, [](std::string_view) { return nullptr; }, [] { return nullptr; }),
        std::logic_error);
}

} // namespace

} // namespace eng::test
