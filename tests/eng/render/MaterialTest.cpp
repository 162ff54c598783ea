/*
 * Checks how shaders, materials and sprite renderers share their values or keep them apart. The
 * first tests work on Shader and Material objects alone: lookup by name, keyword sets, version
 * counts and copies. RendererMaterialTest then puts two sprite renderers over one shared material,
 * steps a harness and reads the kept draw list, so that a change made through a renderer can be
 * followed to the item it draws. Where a test asks whether something changed, it saves Version()
 * first and compares it after the call.
 */
#include "eng/render/Material.h"
#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/RenderState.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// These ids are made during static initialization, before a test here has built a Harness, so
// PropertyToID has to work without one. The tests set by name and read by id, or the reverse, and
// both must reach the same value.
const int kColor = Shader::PropertyToID("_Color");
const int kFill = Shader::PropertyToID("_Fill");

TEST(ShaderTest, TheEngineFindsItsOwnShadersByNameAndHoldsNoneOfTheGames)
{
    for (const char* name : { "Sprites/Default", "UI/Default", "UI/Text", "Unlit/Texture", "Unlit/Color" })
        ASSERT_NE(Shader::Find(name), nullptr) << name;
    EXPECT_EQ(Shader::Find("Korvun/Map/ZoneFill"), nullptr) << "the game's shaders come from its data files";
    EXPECT_EQ(Shader::Find("Korvun/NoSuchShader"), nullptr);
    // The second name is put together at run time, so equal ids show that the text is compared and
    // not the address of a literal.
    EXPECT_EQ(Shader::PropertyToID("_Lookup"), Shader::PropertyToID(std::string("_Look") + "up"));
    EXPECT_NE(Shader::PropertyToID("_Lookup"), Shader::PropertyToID("_WorldMap"));
}

TEST(ShaderTest, VariantsFollowOnlyTheKeywordsAShaderDeclares)
{
    ShaderDefinition definition;
    definition.name = "Test/Zone";
    definition.fragment = "void main() {}";
    definition.keywords = { "SHOWSCANNER", "GRAYSCALE" };
    Shader zone(std::move(definition));
    // FLIP is enabled but not declared, so it must drop out. The shader declares SHOWSCANNER
    // before GRAYSCALE, yet the expected result has GRAYSCALE first, as in this sorted list.
    std::vector<std::string> enabled { "FLIP", "GRAYSCALE", "SHOWSCANNER" };
    EXPECT_EQ(zone.VariantKeywords(enabled), (std::vector<std::string> { "GRAYSCALE", "SHOWSCANNER" }));
    EXPECT_FALSE(zone.IsBuiltIn());
    EXPECT_NE(zone.Serial(), Shader::Default().Serial());
}

TEST(MaterialTest, ValuesComeFromTheMaterialThenTheShaderDefaults)
{
    ShaderDefinition definition;
    definition.name = "Test/Fill";
    definition.fragment = "void main() {}";
    // Only _Color gets a default. _Fill stays undeclared, so that reading it takes the last step
    // of the lookup: material value, then shader default, then zero.
    definition.defaults = { { "_Color", { 1.0f, 1.0f, 1.0f, 1.0f } } };
    Material material(std::make_shared<Shader>(std::move(definition)));
    EXPECT_EQ(material.GetColor(kColor), Color::White()) << "declared default";
    EXPECT_EQ(material.GetFloat(kFill), 0.0f) << "undeclared: zero";
    // HasProperty answers for the material's own values; the shader's default, which GetColor has
    // just returned, does not count.
    EXPECT_FALSE(material.HasProperty("_Color"));
    material.SetFloat("_Fill", 0.25f);
    material.SetVector("_Offset", { 0.5f, 0.5f, 0.0f, 0.0f });
    EXPECT_EQ(material.GetFloat(kFill), 0.25f);
    EXPECT_EQ(material.GetVector(Shader::PropertyToID("_Offset")), (Vector4 { 0.5f, 0.5f, 0.0f, 0.0f }));
    // A property set as another kind reads as missing for this one.
    material.SetColor("_Fill", Color::Black());
    EXPECT_EQ(material.GetFloat(kFill), 0.0f);
    EXPECT_EQ(material.GetColor("_Fill"), Color::Black());
}

TEST(MaterialTest, KeywordsAreASortedSet)
{
    Material material;
    uint64_t version = material.Version();
    material.EnableKeyword("SHOWSCANNER");
    material.EnableKeyword("GRAYSCALE");
    // Enabling a keyword twice must not list it twice. SHOWSCANNER also went in first but is
    // expected last, because the list is kept sorted and not in order of arrival.
    material.EnableKeyword("SHOWSCANNER");
    EXPECT_EQ(material.ShaderKeywords(), (std::vector<std::string> { "GRAYSCALE", "SHOWSCANNER" }));
    EXPECT_TRUE(material.IsKeywordEnabled("GRAYSCALE"));
    EXPECT_GT(material.Version(), version);
    version = material.Version();
    // This keyword was never enabled, so removing it must leave the version as it is.
    material.DisableKeyword("ZONESELECTED");
    EXPECT_EQ(material.Version(), version) << "nothing changed";
    material.SetKeyword("GRAYSCALE", false);
    EXPECT_EQ(material.ShaderKeywords(), (std::vector<std::string> { "SHOWSCANNER" }));
}

TEST(MaterialTest, DrawingOnlyTheFacesTurnedToTheCameraIsAChangeThatCopiesKeep)
{
    Material material;
    EXPECT_FALSE(material.CullsBackFaces()) << "both faces of a flat mesh show";
    uint64_t version = material.Version();
    material.SetCullsBackFaces(true);
    EXPECT_TRUE(material.CullsBackFaces());
    EXPECT_GT(material.Version(), version) << "a kept picture of its items is drawn again";
    version = material.Version();
    material.SetCullsBackFaces(true);
    EXPECT_EQ(material.Version(), version) << "nothing changed";
    const Material copy = material;
    EXPECT_TRUE(copy.CullsBackFaces());
}

TEST(MaterialTest, CopiesOwnTheirValuesAndKeywords)
{
    Material original(Shader::Find("Unlit/Color"), "grayscale");
    // One float and one keyword are set before the copy is made. The copy then changes both, and
    // the original must still read 0.5 and GRAYSCALE.
    original.SetFloat("_GrayIntensity", 0.5f);
    original.EnableKeyword("GRAYSCALE");
    Material copy = original;
    copy.SetFloat("_GrayIntensity", 1.0f);
    copy.DisableKeyword("GRAYSCALE");
    copy.EnableKeyword("ZONESELECTED");
    EXPECT_EQ(original.GetFloat("_GrayIntensity"), 0.5f);
    EXPECT_EQ(original.ShaderKeywords(), (std::vector<std::string> { "GRAYSCALE" }));
    EXPECT_EQ(copy.name, "grayscale");
    // The shader is compared by address: a copy owns its values but goes on using the same Shader
    // object.
    EXPECT_EQ(&copy.GetShader(), &original.GetShader());
}

// One camera and two renderers, "a" and "b", that start with the same material. Each renderer has
// a sprite and texture of its own, so the material is the one thing they share.
class RendererMaterialTest : public ::testing::Test {
protected:
    RendererMaterialTest()
    {
        // The draw list has to be kept before the first Step, because Items() reads the list of
        // the frame it has just run.
        harness.GetBackend().KeepDrawList(true);
        CreateEntity("Camera").Add<Camera>();
        shared->SetMainColor({ 0.2f, 0.4f, 0.6f, 1.0f });
        for (const char* name : { "a", "b" }) {
            auto& renderer = CreateEntity(name).Add<SpriteRenderer>();
            renderer.sprite = Sprite::Create(std::make_shared<Texture>(4, 4));
            renderer.SetSharedMaterial(shared);
            renderers.push_back(&renderer);
        }
    }
    // Runs one frame and hands back the items of its first pass, the one made for the fixture's
    // camera. The at(0) throws if no pass was drawn. The result refers to the list and is no copy,
    // so read it before another Step.
    const std::vector<DrawItem>& Items()
    {
        harness.Step();
        return harness.GetBackend().GetRender().LastDrawList().passes.at(0).items;
    }

    // Declared first, so the engine exists before the constructor body creates entities and goes
    // away after the members below it.
    test::Harness harness;
    std::shared_ptr<Material> shared = std::make_shared<Material>(nullptr, "zone");
    // Plain pointers to components that belong to their entities; they do not keep the renderers
    // alive.
    std::vector<SpriteRenderer*> renderers;
};

TEST_F(RendererMaterialTest, OwnMaterialLeavesTheSharedOneAlone)
{
    // The first GetMaterial call gives the renderer an instance of its own, with " (Instance)"
    // added to the name. Later calls return that same object.
    Material& own = renderers[0]->GetMaterial();
    own.SetMainColor({ 1.0f, 0.0f, 0.0f, 0.3f });
    EXPECT_EQ(own.name, "zone (Instance)");
    EXPECT_EQ(&renderers[0]->GetMaterial(), &own) << "made once";
    EXPECT_EQ(shared->MainColor(), (Color { 0.2f, 0.4f, 0.6f, 1.0f }));
    const std::vector<DrawItem>& items = Items();
    EXPECT_EQ(items[0].material->MainColor().a, 0.3f);
    // Items come in the order the fixture made the renderers, so item 1 belongs to "b", which
    // still draws with the shared object itself.
    EXPECT_EQ(items[1].material, shared);
}

TEST_F(RendererMaterialTest, PropertyBlocksDifferPerRendererOverOneMaterial)
{
    // Read, change, write back: the block is the renderer's copy.
    PropertyBlock block;
    renderers[0]->GetPropertyBlock(block);
    block.SetFloat("_SelectionValue", 0.15f);
    block.SetFloat("_Selected", 1.0f);
    renderers[0]->SetPropertyBlock(block);
    // The local block changes after it was handed over. The renderer must still read 1, which it
    // would not if it had kept a reference to this block.
    block.SetFloat("_Selected", 0.0f);
    PropertyBlock kept;
    renderers[0]->GetPropertyBlock(kept);
    EXPECT_EQ(kept.GetFloat("_Selected"), 1.0f);

    const std::vector<DrawItem>& items = Items();
    EXPECT_EQ(items[0].block.GetFloat("_SelectionValue"), 0.15f);
    EXPECT_TRUE(items[1].block.IsEmpty());
    EXPECT_EQ(items[0].material, items[1].material) << "no material copy for per-renderer values";
}

TEST_F(RendererMaterialTest, CopiedRendererMakesItsOwnInstance)
{
    Material& own = renderers[0]->GetMaterial();
    own.SetFloat("_Fill", 0.75f);
    Entity& copy = Instantiate(renderers[0]->GetEntity());
    auto* copied = copy.Get<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    // Instantiate carries over the values of the source's instance, but not the instance: the copy
    // makes its own at the next GetMaterial call, with _Fill still at 0.75.
    EXPECT_FALSE(copied->HasOwnMaterial());
    Material& copy_own = copied->GetMaterial();
    EXPECT_NE(&copy_own, &own);
    EXPECT_EQ(copy_own.GetFloat("_Fill"), 0.75f);
}

TEST_F(RendererMaterialTest, GlobalsBelongToTheEngineRenderState)
{
    int elapsed = Shader::PropertyToID("_AnimationElapsedTime");
    Shader::SetGlobalFloat(elapsed, 12.5f);
    EXPECT_EQ(Shader::GetGlobalFloat("_AnimationElapsedTime"), 12.5f);
    EXPECT_EQ(*harness.GetBackend().GetRender().Globals().FindFloat(elapsed), 12.5f);
    // The second harness is built while the first is still alive, and from then on the static
    // Shader calls reach its render state. That is why the id that read 12.5 now reads zero.
    test::Harness other;
    EXPECT_EQ(Shader::GetGlobalFloat(elapsed), 0.0f) << "another engine has its own globals";
}

} // namespace
} // namespace eng
