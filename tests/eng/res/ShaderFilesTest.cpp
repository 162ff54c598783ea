/*
 * Checks that shaders and the materials naming them load from data files without a graphics
 * context. A shader is put together from a .frag file, an optional .vert, an optional .json
 * manifest with keywords and property defaults, and .glsl includes. The fixture's tests write such
 * files and look at the resulting sources, keywords, defaults, sharing and log lines. Broken sets
 * must give no shader, one line with the cause, and the placeholder material. The last test
 * instead loads named game shaders without the fixture.
 */
#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace eng {
namespace {

/// A data folder of shader, include and material files written by each test.
class ShaderFilesTest : public ::testing::Test {
protected:
    void Write(const std::string& file, const std::string& text)
    {
        std::filesystem::path path = temp.Path() / file;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_FALSE(WriteFileText(path, text).HasError()) << file;
    }

    test::Harness harness; // headless: shader files load without any GL
    test_support::TempFolder temp { "vesko-shader-files" };
    test_support::ScopedPackagedData data { temp.Path() };
    ConsoleCapture console;
};

TEST_F(ShaderFilesTest, AMaterialNamesAShaderOfTheDataWithItsKeywordsDefaultsAndIncludes)
{
    Write("shaders/Game/Include/Tint.glsl", "uniform vec4 _Color;\nvec4 Tint(vec4 c) { return c * _Color; }\n");
    Write("shaders/Game/Glow.frag",
        "#include \"shaders/Game/Include/Tint\"\nin vec4 v_colour;\nout vec4 o_colour;\n"
        "void main()\n{\n#if defined(GLOW)\n    o_colour = Tint(v_colour) * 2.0;\n#else\n"
        "    o_colour = Tint(v_colour);\n#endif\n}\n");
    // "_Color" leaves out b and a, "_Offset" leaves out z and w; the checks below expect 1 for the
    // missing colour parts but 0 for the missing vector parts.
    Write("shaders/Game/Glow.json",
        R"({ "keywords": [ "GLOW", "GRAYSCALE" ], "properties": { "_Color": { "r": 1, "g": 0.5 }, "_Glow": 0.25,
            "_Offset": { "x": 1, "y": 2 } } })");
    Write("materials/Ember.json", R"({ "shader": "Game/Glow", "keywords": [ "GLOW", "SPARKS" ] })");

    std::shared_ptr<Material> ember = Resources::LoadMaterial("materials/Ember");
    const Shader& glow = ember->GetShader();
    EXPECT_EQ(glow.Name(), "Game/Glow");
    EXPECT_FALSE(glow.IsBuiltIn());
    EXPECT_EQ(glow.Keywords(), (std::vector<std::string> { "GLOW", "GRAYSCALE" }));
    EXPECT_EQ(glow.VariantKeywords(ember->ShaderKeywords()), (std::vector<std::string> { "GLOW" }))
        << "a keyword the shader does not declare makes no variant";
    EXPECT_EQ(glow.FragmentSource().find("#include"), std::string::npos);
    EXPECT_NE(glow.FragmentSource().find("vec4 Tint(vec4 c)"), std::string::npos) << "the include is taken in";
    EXPECT_TRUE(glow.VertexSource().empty()) << "no .vert: the standard vertex stage";
    EXPECT_EQ(ember->GetColor("_Color"), (Color { 1.0f, 0.5f, 1.0f, 1.0f })) << "missing colour parts stay 1";
    EXPECT_EQ(ember->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(ember->GetVector(Shader::PropertyToID("_Offset")), (Vector4 { 1.0f, 2.0f, 0.0f, 0.0f }));
    // Compares addresses: the material's shader and the loaded one must be the same object, not
    // equal copies.
    EXPECT_EQ(Resources::LoadShader("Game/Glow").get(), &glow) << "read once and shared";
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(ShaderFilesTest, AVertexStageBesideTheFragmentOneReplacesTheStandardOne)
{
    Write("shaders/Game/Wave.frag", "out vec4 o_colour;\nvoid main() { o_colour = vec4(1.0); }\n");
    Write("shaders/Game/Wave.vert",
        "layout(location = 0) in vec3 a_position;\nvoid main() { gl_Position = "
        "vec4(a_position, 1.0); }\n");
    std::shared_ptr<const Shader> wave = Resources::LoadShader("Game/Wave");
    ASSERT_NE(wave, nullptr);
    // The name a_position stands in the .vert text written above. Without that file the vertex
    // source would be empty, as the test before this one expects.
    EXPECT_NE(wave->VertexSource().find("a_position"), std::string::npos);
    EXPECT_TRUE(wave->Keywords().empty()) << "no manifest: no variants";
}

TEST_F(ShaderFilesTest, BrokenShaderFilesAreRefusedWithTheirCauseAndTheirMaterialsShowThePlaceholder)
{
    struct Case {
        const char* name;
        const char* fragment;
        const char* manifest; ///< Empty: none.
        const char* cause;
    };
    // The causes are pieces of the log line, searched for rather than compared whole. The first
    // five cases break the source, the other five the manifest.
    const Case cases[] = {
        { "Lost", "#include \"shaders/Nowhere\"\nvoid main() {}\n", "", "no include file 'shaders/Nowhere'" },
        { "Loop", "#include \"shaders/Loop\"\nvoid main() {}\n", "", "'shaders/Loop' includes itself" },
        { "Unquoted", "#include shaders/Loop\nvoid main() {}\n", "", "an include line is not" },
        { "Outside", "#include \"../secrets\"\nvoid main() {}\n", "", "no include file '../secrets'" },
        { "Blank", "  \n\n", "", "a stage without source" },
        { "Spaced", "void main() {}\n", R"({ "keywords": [ "SHOW BARS" ] })", "keyword \"SHOW BARS\" cannot be" },
        { "Reserved", "void main() {}\n", R"({ "keywords": [ "GL_FOO" ] })", "keyword \"GL_FOO\" cannot be" },
        { "Pictured", "void main() {}\n", R"({ "properties": { "_MainTex": "textures/Flag" } })",
            "a shader's defaults hold no textures" },
        { "Listed", "void main() {}\n", R"({ "properties": { "_Fill": [ 1 ] } })", "property '_Fill'" },
        { "Torn", "void main() {}\n", R"({ "keywords": )", "a shader manifest is a JSON object" },
    };
    // Loop.frag includes this file, which includes itself, so the loader must report the chain
    // instead of following it without end. "Unquoted" names the same existing file, so there the
    // missing quotes are the fault, not a lost include.
    Write("shaders/Loop.glsl", "#include \"shaders/Loop\"\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("shaders/") + c.name + ".frag", c.fragment);
        // Without this condition the source cases would get an empty .json file and no longer test
        // the source alone.
        if (*c.manifest) Write(std::string("shaders/") + c.name + ".json", c.manifest);
        Write(std::string("materials/") + c.name + ".json", std::string(R"({ "shader": ")") + c.name + "\" }");
        // Empties the capture so that the single line required below comes from this case's
        // LoadShader call.
        console.Clear();
        EXPECT_EQ(Resources::LoadShader(c.name), nullptr);
        ASSERT_EQ(console.Texts().size(), 1u);
        EXPECT_NE(console.Texts()[0].find("Broken resource 'shaders/" + std::string(c.name) + "'"), std::string::npos)
            << console.Texts()[0];
        EXPECT_NE(console.Texts()[0].find(c.cause), std::string::npos) << console.Texts()[0];
        // Loaded after the console checks, so a line it might log cannot upset the count. The
        // material file itself is well formed; the placeholder comes from its broken shader.
        std::shared_ptr<Material> material = Resources::LoadMaterial(std::string("materials/") + c.name);
        EXPECT_EQ(material->name, "Missing") << "the magenta placeholder";
    }
}

TEST_F(ShaderFilesTest, AMissingShaderIsReportedOnceUnderItsPath)
{
    EXPECT_EQ(Resources::LoadShader("Game/Nowhere"), nullptr);
    EXPECT_EQ(Resources::LoadShader("Game/Nowhere"), nullptr);
    // Two loads give one line, and the logged path carries the "shaders/" prefix that callers
    // leave out.
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "Missing resource 'shaders/Game/Nowhere'" }));
    EXPECT_EQ(Resources::LoadShader("UI/Text").get(), Shader::Find("UI/Text").get()) << "built-ins need no files";
}

TEST(GameShaderFilesTest, TheGamesShadersLoadHeadlessWithTheirKeywords)
{
    test::Harness harness;
    ConsoleCapture console;
    Resources::Reset();
    struct Case {
        const char* name;
        const char* keyword;
        const char* property;
        // Compared with the first component of the stored default, so 0.5 for "_Pivot" checks its
        // x and leaves the rest open.
        float value;
    } cases[] = {
        { "Korvun/Map/ZoneFill", "SHOWSCANNER", "_AlphaGrid", 1.0f },
        { "Korvun/Map/Lattice", "ZONESELECTED", "_AlphaBars", 1.0f },
        { "Korvun/Map/ZoneGroup", "GRAYSCALE", "_Color", 1.0f },
        { "Korvun/UI/LuxeUIShader", "_FILLMODE_RADIAL", "_GrayIntensity", 1.0f },
        { "Korvun/LuxeSpriteShader", "USE_SECOND_TEXTURE", "_Pivot", 0.5f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Shader> shader = Resources::LoadShader(c.name);
        ASSERT_NE(shader, nullptr);
        EXPECT_NE(std::find(shader->Keywords().begin(), shader->Keywords().end(), c.keyword), shader->Keywords().end());
        const Vector4* fallback = shader->FindDefault(Shader::PropertyToID(c.property));
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->x, c.value);
    }
    // The streamed front() is evaluated only when the expectation fails, and then the list holds a
    // line; calling it on an empty list would be undefined.
    EXPECT_TRUE(console.Texts().empty()) << console.Texts().front();
    Resources::Reset();
}

} // namespace
} // namespace eng
