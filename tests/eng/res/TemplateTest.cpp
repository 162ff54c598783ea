/*
 * Exercises building entities from JSON in two ways: templates copied into the active scene, and
 * scene files loaded through the engine's scene list. The scripts declared first act as probes:
 * the JSON names them by type, and the value TokenScript records in OnCreated tells whether its
 * fields were set before the hook ran. The fixture writes files into a temporary data folder, then
 * a test loads them by path and inspects the entities, the handles and the captured console lines.
 * Templates are kept in eng::Resources between loads, so a test that rewrites a file must call
 * Reset before it expects the new content. A scene load is requested with Load and carried out by
 * the following engine.Tick().
 */
#include "eng/res/Template.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"
#include "eng/core/Transform.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/res/EntityTree.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneDocument.h"
#include "eng/res/SceneFile.h"
#include "tests/support/FixedStepBackend.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace template_test {

// Stands as the target of component references. The JSON type name is the namespace and the class
// joined by a dot, "template_test.FlagScript", so renaming either breaks the test files.
class FlagScript : public eng::Script {
    ENG_SCRIPT(FlagScript, 0)
public:
    // Given in a file as an object with r, g, b and a. A string such as "red" is refused with an
    // error that names this field.
    eng::Color colour;
    void Reflect(eng::Fields& f) override { f.Add("colour", colour); }
};

// Holds one field of each kind the tests set from JSON: a number, a string, a list, and handles to
// an entity, a script and a transform.
class TokenScript : public eng::Script {
    ENG_SCRIPT(TokenScript, 0)
public:
    int32_t strength = 0;
    std::string label;
    std::vector<int32_t> ranks;
    // The three handles are written in JSON as reference names. "Flag" is an entity path,
    // "Flag#template_test.FlagScript" a component on that entity, and ".#Transform" the transform
    // of the template's own root. In a scene file the path starts at a root's name, as in
    // "Banner/Cloth".
    eng::Handle<eng::Entity> flag;
    eng::Handle<FlagScript> flag_script;
    eng::Handle<eng::Transform> root_transform;
    // Stays -1 until OnCreated runs. The value differs from the default strength of 0, so "the
    // hook has not run" and "the hook ran before the fields were set" can be told apart.
    int32_t strength_seen_when_created = -1;

    // The names given here are the JSON keys, and they reappear in error messages.
    // strength_seen_when_created is left out on purpose of the set a file can fill: a file that
    // could write it would spoil the probe.
    void Reflect(eng::Fields& f) override
    {
        f.Add("strength", strength);
        f.Add("label", label);
        f.Add("ranks", ranks);
        f.Add("flag", flag);
        f.Add("flag_script", flag_script);
        f.Add("root_transform", root_transform);
    }

protected:
    // With a strength of 5 in the file this records 5 when the fields came first, and 0 when the
    // hook came first.
    void OnCreated() override { strength_seen_when_created = strength; }
};

/// A component that stores nothing, so a file giving it fields is refused.
class MarkerScript : public eng::Script {
    ENG_SCRIPT(MarkerScript, 0)
};

} // namespace template_test

namespace {

namespace fs = std::filesystem;
using template_test::FlagScript;
using template_test::TokenScript;

// The template most tests share. It mixes full and partial data: "Flag" gives just x of its
// position, "Hidden" is inactive and its token has no fields, and "unknown_member" matches no
// field of TokenScript. The first "layer" key must stay in the root object, as one test finds it
// to insert text before it.
const char* const kHeadquarter = R"({
    "name": "Headquarter",
    "layer": 8,
    "tag": "Token",
    "position": { "x": 1, "y": 2, "z": -0.5 },
    "components": [ { "type": "template_test.TokenScript", "fields": {
        "strength": 5, "label": "HQ", "ranks": [3, 1], "unknown_member": true,
        "flag": "Flag", "flag_script": "Flag#template_test.FlagScript", "root_transform": ".#Transform" } } ],
    "children": [
        { "name": "Flag", "position": { "x": 0.25 },
          "components": [ { "type": "template_test.FlagScript", "fields": { "colour": { "r": 1, "g": 0, "b": 0, "a": 1 } } } ],
          "children": [ { "name": "Pole" } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "template_test.TokenScript" } ] }
    ] })";

// Gives each test a fresh data folder, engine and console capture. The order of the members
// matters, as they are built from top to bottom: data takes its path from temp, and engine is
// constructed on backend.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(data / "prefabs" / "tokens");
        // From here on a resource path is looked up under the data folder with ".json" added, so
        // "prefabs/tokens/Headquarter" reads prefabs/tokens/Headquarter.json. The optional lets
        // this start after the folders exist.
        m_packaged.emplace(data);
    }
    // Ends the redirection while the engine and the temporary folder still exist, before the
    // fixture's members are destroyed.
    void TearDown() override { m_packaged.reset(); }
    /// Loads a scene file of two roots, the first holding a token.
    void LoadTwoRoots(const std::string& path, std::vector<eng::Entity*>& roots, TokenScript*& token)
    {
        // The results go out through the parameters because ASSERT macros need a function that
        // returns void. A failed ASSERT leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(path);
        // Load hands back a handle to a pending load. One tick is enough to finish it, which the
        // next check relies on.
        engine.Tick();
        ASSERT_TRUE(load->IsDone());
        ASSERT_EQ(load->Error(), "");
        roots = load->GetScene()->RootEntities();
        ASSERT_EQ(roots.size(), 2u);
        token = roots[0]->Get<TokenScript>();
        ASSERT_NE(token, nullptr);
    }
    // Takes the name without its extension; the file is then loaded as "prefabs/tokens/" plus that
    // name. Writing over a file does not touch a template already kept from it.
    void Write(const std::string& name, std::string_view text)
    {
        ASSERT_FALSE(eng::WriteFileText(data / "prefabs" / "tokens" / (name + ".json"), text).HasError());
    }

    test_support::TempFolder temp { "vesko-template-tests" };
    fs::path data = temp.Path();
    test_support::FixedStepBackend backend; ///< Templates need only an engine with scenes.
    eng::Engine engine { backend };
    eng::ConsoleCapture console;

private:
    std::optional<test_support::ScopedPackagedData> m_packaged;
};

TEST_F(TemplateTest, CopyBuildsTheTreeAndSetsFieldsBeforeTheScriptsWake)
{
    Write("Headquarter", kHeadquarter);
    std::shared_ptr<const eng::Template> headquarter = eng::Resources::LoadTemplate("prefabs/tokens/Headquarter");
    // Without a parent the copy becomes a root in the active scene. The hooks of its active
    // scripts have run by the time Copy returns, so what they saw can be checked at once.
    eng::Entity& copy = eng::Copy(*headquarter);

    EXPECT_EQ(copy.name, "Headquarter");
    EXPECT_EQ(copy.layer, 8);
    EXPECT_EQ(copy.tag, "Token");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (eng::Vector3 { 1, 2, -0.5f }));
    EXPECT_EQ(&copy.GetScene(), &engine.GetScenes().ActiveScene());

    TokenScript* token = copy.Get<TokenScript>();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->strength, 5);
    EXPECT_EQ(token->label, "HQ");
    EXPECT_EQ(token->ranks, (std::vector<int32_t> { 3, 1 }));
    EXPECT_EQ(token->strength_seen_when_created, 5) << "OnCreated ran before the fields were set";

    eng::Transform* flag = copy.GetTransform().Find("Flag");
    ASSERT_NE(flag, nullptr);
    // The file gives x alone, so y and z keep their default of 0.
    EXPECT_EQ(flag->LocalPosition(), (eng::Vector3 { 0.25f, 0, 0 }));
    EXPECT_NE(copy.GetTransform().Find("Flag/Pole"), nullptr);
    // The name in the file has become a handle to this copy's own child, not to anything held by
    // the template.
    EXPECT_EQ(token->flag.Get(), &flag->GetEntity());
    FlagScript* flag_script = flag->GetEntity().Get<FlagScript>();
    ASSERT_NE(flag_script, nullptr);
    EXPECT_EQ(token->flag_script.Get(), flag_script);
    // The "." in ".#Transform" stands for the root, and the part after "#" picks the component on
    // it.
    EXPECT_EQ(token->root_transform.Get(), &copy.GetTransform());
    EXPECT_EQ(flag_script->colour, (eng::Color { 1, 0, 0, 1 }));

    eng::Transform* hidden = copy.GetTransform().Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetEntity().ActiveSelf());
    TokenScript* hidden_token = hidden->GetEntity().Get<TokenScript>();
    ASSERT_NE(hidden_token, nullptr);
    // An inactive entity still gets its components, but their OnCreated waits, so the probe keeps
    // its -1.
    EXPECT_EQ(hidden_token->strength_seen_when_created, -1);
    // The file's "unknown_member" belongs to no field; the empty console shows that such a key is
    // passed over without a message.
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(TemplateTest, AnInactiveCopyHasItsFieldsButWakesOnlyWhenSwitchedOnSeeingWhatItsCallerSet)
{
    struct Case {
        const char* name;
        std::string json;
        bool under_parent;
    };
    std::string asleep_in_file = kHeadquarter;
    // Replacing zero characters is an insertion. It turns "layer": 8 into "active": false,
    // "layer": 8, and as find returns the first match, the change lands in the root object and not
    // in a child.
    asleep_in_file.replace(asleep_in_file.find("\"layer\""), 0, "\"active\": false, ");
    const Case cases[] = {
        { "a root the file has active", kHeadquarter, false },
        { "a root the file has inactive", asleep_in_file, false },
        { "a copy under a parent", kHeadquarter, true },
    };
    eng::Entity& parent = eng::CreateEntity("Parent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the file name "Sleeper". Without the reset the second case would get the
        // template kept from the first and test the wrong JSON.
        eng::Resources::Reset();
        Write("Sleeper", c.json);
        std::shared_ptr<const eng::Template> sleeper = eng::Resources::LoadTemplate("prefabs/tokens/Sleeper");
        // A null parent makes the copy a root; otherwise it is placed under the given transform.
        // The result is inactive whatever the file says of its root.
        eng::Entity& copy = eng::CopyInactive(*sleeper, c.under_parent ? &parent.GetTransform() : nullptr);

        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_EQ(copy.GetTransform().Parent(), c.under_parent ? &parent.GetTransform() : nullptr);
        TokenScript* token = copy.Get<TokenScript>();
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->strength, 5);
        eng::Transform* flag = copy.GetTransform().Find("Flag");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(token->flag.Get(), &flag->GetEntity());
        EXPECT_EQ(token->strength_seen_when_created, -1) << "a hook ran before the copy was switched on";

        // This is the window CopyInactive gives its caller: fields and references are in place but
        // no hook has run. The file set 5, the caller writes 9, and the hook must record 9.
        token->strength = 9;
        copy.SetActive(true);
        EXPECT_TRUE(copy.ActiveInHierarchy());
        EXPECT_EQ(token->strength_seen_when_created, 9);
        eng::Transform* hidden = copy.GetTransform().Find("Hidden");
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->GetEntity().ActiveSelf());
        // Switching on the root does not wake "Hidden", which is inactive in its own right, so its
        // script is still waiting.
        EXPECT_EQ(hidden->GetEntity().Get<TokenScript>()->strength_seen_when_created, -1);
    }
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(TemplateTest, EachCopyReferencesItsOwnObjects)
{
    Write("Headquarter", kHeadquarter);
    std::shared_ptr<const eng::Template> headquarter = eng::Resources::LoadTemplate("prefabs/tokens/Headquarter");
    eng::Entity& first = eng::Copy(*headquarter);
    // Placing the second copy under the first puts two entities named "Flag" in one tree. A
    // reference looked up from the wrong root would then find the first copy's flag.
    eng::Entity& second = eng::Copy(*headquarter, &first.GetTransform());

    EXPECT_EQ(second.GetTransform().Parent(), &first.GetTransform());
    TokenScript* first_token = first.Get<TokenScript>();
    TokenScript* second_token = second.Get<TokenScript>();
    eng::Transform* second_flag = second.GetTransform().Find("Flag");
    ASSERT_TRUE(first_token && second_token && second_flag);
    EXPECT_EQ(second_token->flag.Get(), &second_flag->GetEntity());
    EXPECT_NE(second_token->flag.Get(), first_token->flag.Get());
}

TEST_F(TemplateTest, TemplatesAreParsedOnceAndKept)
{
    Write("Headquarter", kHeadquarter);
    // Comparing shared pointers compares addresses, so this asks for the same object and not just
    // equal content. Both results are alive during the comparison, so a freed and reused address
    // cannot make them match.
    EXPECT_EQ(eng::Resources::LoadTemplate("prefabs/tokens/Headquarter"),
        eng::Resources::LoadTemplate("prefabs/tokens/Headquarter"));
}

TEST_F(TemplateTest, CopiesFollowTheTemplateTheyAreMadeFromAndATemplateLoadedAnewReadsItsFileAnew)
{
    struct Case {
        const char* json;
        int32_t strength;
        const char* label;
        std::vector<int32_t> ranks;
    };
    // The order of the cases matters. Fields first change their order and then drop out, so a
    // value carried over from an earlier template would show: the third case expects strength 0
    // right after the second had 7.
    const Case cases[] = {
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"strength":5,"label":"first"}}]})",
            5, "first", {} },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"ranks":[2],"label":"second","strength":7}}]})",
            7, "second", { 2 } },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"ranks":[4,4]}}]})", 0, "",
            { 4, 4 } },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript"}]})", 0, "", {} },
    };
    // Null in the first round, when no template of this name has been loaded yet and there is
    // nothing kept to compare with.
    const Case* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write("Follower", c.json);
        if (previous) {
            // Kept for the run: the file changed on disk is not read again until the templates are loaded anew.
            TokenScript* kept = eng::Copy(*eng::Resources::LoadTemplate("prefabs/tokens/Follower")).Get<TokenScript>();
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->strength, previous->strength);
            EXPECT_EQ(kept->label, previous->label);
        }
        // Drops the kept templates, so the next LoadTemplate reads the text written above. Until
        // this call, copies still follow the previous case.
        eng::Resources::Reset();
        std::shared_ptr<const eng::Template> follower = eng::Resources::LoadTemplate("prefabs/tokens/Follower");
        // The second copy shows that making the first left the template unchanged.
        for (int copy = 0; copy < 2; ++copy) {
            TokenScript* token = eng::Copy(*follower).Get<TokenScript>();
            ASSERT_NE(token, nullptr);
            EXPECT_EQ(token->strength, c.strength);
            EXPECT_EQ(token->strength_seen_when_created, c.strength);
            EXPECT_EQ(token->label, c.label);
            EXPECT_EQ(token->ranks, c.ranks);
        }
        previous = &c;
    }
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(TemplateTest, TryingATemplateAnswersNothingSilentlyWhenItsFileIsMissing)
{
    EXPECT_EQ(eng::Resources::TryLoadTemplate("prefabs/tokens/Ghost"), nullptr);
    // A placeholder kept for a missing file is still no template file.
    eng::Resources::LoadTemplate("prefabs/tokens/Lost");
    // LoadTemplate logs a line for the missing file. It is cleared so that the check below sees
    // just what TryLoadTemplate adds.
    console.Clear();
    EXPECT_EQ(eng::Resources::TryLoadTemplate("prefabs/tokens/Lost"), nullptr);
    EXPECT_TRUE(console.Texts().empty());

    Write("Headquarter", kHeadquarter);
    std::shared_ptr<const eng::Template> tried = eng::Resources::TryLoadTemplate("prefabs/tokens/Headquarter");
    ASSERT_NE(tried, nullptr);
    EXPECT_EQ(tried->RootName(), "Headquarter");
    // Trying and loading share the same kept templates, so both give back the object from the
    // first try.
    EXPECT_EQ(eng::Resources::TryLoadTemplate("prefabs/tokens/Headquarter"), tried);
    EXPECT_EQ(eng::Resources::LoadTemplate("prefabs/tokens/Headquarter"), tried);
    // A file that appears after it was missed is found.
    Write("Ghost", kHeadquarter);
    // The first try for "Ghost" returned null, and that miss was not remembered, so no Reset is
    // needed once the file exists.
    ASSERT_NE(eng::Resources::TryLoadTemplate("prefabs/tokens/Ghost"), nullptr);
    EXPECT_EQ(eng::Resources::TryLoadTemplate("prefabs/tokens/Ghost")->RootName(), "Headquarter");
    EXPECT_TRUE(console.Texts().empty());

    // A broken one answers its placeholder, with its one line.
    Write("Broken", R"({"name":"T",)");
    std::shared_ptr<const eng::Template> broken = eng::Resources::TryLoadTemplate("prefabs/tokens/Broken");
    ASSERT_NE(broken, nullptr);
    // The placeholder is named after the last part of the path; the name "T" inside the truncated
    // JSON is not used.
    EXPECT_EQ(broken->RootName(), "Broken");
    EXPECT_EQ(eng::Resources::TryLoadTemplate("prefabs/tokens/Broken"), broken);
    // The file was tried twice but logged once, because the placeholder is kept after the first
    // attempt.
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("Broken resource 'prefabs/tokens/Broken'"), std::string::npos);
}

TEST_F(TemplateTest, MissingTemplateCopiesAsAnEmptyEntityWithOneLogLine)
{
    eng::Entity& first = eng::Copy(*eng::Resources::LoadTemplate("prefabs/tokens/Ghost"));
    // The second load gets the placeholder kept by the first, which is why a single log line is
    // expected for two copies.
    eng::Entity& second = eng::Copy(*eng::Resources::LoadTemplate("prefabs/tokens/Ghost"));
    EXPECT_EQ(first.name, "Ghost");
    EXPECT_EQ(second.name, "Ghost");
    EXPECT_EQ(first.Components().size(), 1u); // only its transform
    EXPECT_EQ(console.Texts(), std::vector<std::string> { "Missing resource 'prefabs/tokens/Ghost'" });
}

TEST_F(TemplateTest, BrokenTemplatesAreRefusedWithTheirProblemAndCopyAsPlaceholders)
{
    struct Case {
        const char* json;
        const char* problem; ///< Part of the one log line.
    };
    // The cases cover unknown or absent types, values of the wrong kind, references to nothing,
    // and text that is not a JSON object. The message gives an entity's path from the root, so a
    // bad layer on the grandchild B is reported as 'T/A/B'.
    const Case cases[] = {
        { R"({"name":"T","components":[{"type":"Nope"}]})", "unknown component type 'Nope'" },
        { R"({"name":"T","components":[{"fields":{}}]})", "no \"type\"" },
        { R"({"name":"T","components":{"type":"template_test.TokenScript"}})", "\"components\" is not an array" },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"strength":"strong"}}]})",
            "entity 'T', component 'template_test.TokenScript': Field 'strength'" },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":[1]}]})", "not a JSON object" },
        { R"({"name":"T","children":[{"name":"A","children":[{"name":"B","layer":"x"}]}]})", "entity 'T/A/B'" },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"flag":"Nowhere"}}]})",
            "no entity 'Nowhere'" },
        { R"({"name":"T","components":[{"type":"template_test.TokenScript","fields":{"flag_script":"#template_test.FlagScript"}}]})",
            "no component 'template_test.FlagScript'" },
        { R"({"name":"T","children":"none"})", "\"children\" is not an array" },
        { R"({"name":"T","position":[1,2,3]})", "Field 'position'" },
        { R"({"name":"T",)", "Malformed JSON" },
        { R"([])", "not a JSON object" },
    };
    // Gives each case a file of its own, "Broken0", "Broken1" and so on, so no kept template has
    // to be reset between them.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string name = "Broken" + std::to_string(index++);
        Write(name, c.json);
        console.Clear();
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate("prefabs/tokens/" + name));
        // A repeated load must stay quiet; the count of one log line below covers both calls.
        eng::Resources::LoadTemplate("prefabs/tokens/" + name);
        // The JSON objects name their root "T", so a copy that bears the file's name must come
        // from the placeholder.
        EXPECT_EQ(copy.name, name);
        // The one component is the transform. Nothing of a partly valid file is built.
        EXPECT_EQ(copy.Components().size(), 1u);
        ASSERT_EQ(console.Texts().size(), 1u);
        EXPECT_NE(console.Texts()[0].find("Broken resource 'prefabs/tokens/" + name + "'"), std::string::npos);
        EXPECT_NE(console.Texts()[0].find(c.problem), std::string::npos) << console.Texts()[0];
    }
}

TEST_F(TemplateTest, SceneFilesBuildTheirRootsInOrderWithReferencesAcrossRoots)
{
    // "Map" refers to an entity under "Banner", a root listed after it. The handles can therefore
    // be resolved only once the later roots exist too, yet still before OnCreated runs on the
    // token.
    ASSERT_FALSE(eng::WriteFileText(data / "Khost2d.json", R"({ "entities": [
        { "name": "Map", "components": [ { "type": "template_test.TokenScript", "fields": {
            "strength": 9, "flag": "Banner/Cloth", "flag_script": "Banner/Cloth#template_test.FlagScript" } } ] },
        { "name": "Banner", "children": [ { "name": "Cloth", "components": [ { "type": "template_test.FlagScript" } ] } ] }
        ] })")
                     .HasError());
    eng::UseSceneFiles(engine.GetScenes());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("Khost2d");
    engine.Tick();
    ASSERT_TRUE(load->IsDone());
    ASSERT_EQ(load->Error(), "");
    eng::Scene* scene = load->GetScene();
    ASSERT_NE(scene, nullptr);
    std::vector<eng::Entity*> roots = scene->RootEntities();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "Map");
    EXPECT_EQ(roots[1]->name, "Banner");
    TokenScript* token = roots[0]->Get<TokenScript>();
    eng::Transform* cloth = roots[1]->GetTransform().Find("Cloth");
    ASSERT_TRUE(token && cloth);
    EXPECT_EQ(token->strength, 9);
    EXPECT_EQ(token->strength_seen_when_created, 9);
    EXPECT_EQ(token->flag.Get(), &cloth->GetEntity());
    EXPECT_EQ(token->flag_script.Get(), cloth->GetEntity().Get<FlagScript>());
}

TEST_F(TemplateTest, AParsedSceneServesItsFirstLoadAndLaterLoadsReadTheFile)
{
    // The file and the parsed documents use different root names, so the name of the loaded root
    // tells which source was used.
    ASSERT_FALSE(eng::WriteFileText(data / "Khost2d.json", R"({ "entities": [ { "name": "FromFile" } ] })").HasError());
    struct Case {
        const char* document;
        const char* first; ///< The first root the first load builds; none when it is refused.
        const char* refusal; ///< Part of the first load's error.
    };
    const Case cases[] = {
        { R"({ "entities": [ { "name": "FromDocument", "components": [ { "type": "template_test.TokenScript",
            "fields": { "strength": 4 } } ] } ] })",
            "FromDocument", "" },
        { R"({ "rooms": [] })", nullptr,
            "Broken scene file 'Khost2d': a scene file is an object with an \"entities\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Hands over a document for this one path. Each case needs a new one, as the first load
        // uses it up.
        eng::UseSceneFiles(engine.GetScenes(), "Khost2d",
            std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(c.document)));
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("Khost2d");
        engine.Tick();
        ASSERT_TRUE(load->IsDone());
        if (c.first == nullptr) {
            EXPECT_NE(load->Error().find(c.refusal), std::string::npos) << load->Error();
        } else {
            ASSERT_EQ(load->Error(), "");
            ASSERT_NE(load->GetScene(), nullptr);
            const std::vector<eng::Entity*> roots = load->GetScene()->RootEntities();
            ASSERT_EQ(roots.size(), 1u);
            EXPECT_EQ(roots[0]->name, c.first);
            ASSERT_NE(roots[0]->Get<TokenScript>(), nullptr);
            EXPECT_EQ(roots[0]->Get<TokenScript>()->strength, 4);
        }
        // The second load must go to the file even when the first was refused, so a bad document
        // does not stay in the way.
        std::shared_ptr<eng::SceneLoad> again = engine.GetScenes().Load("Khost2d");
        engine.Tick();
        ASSERT_TRUE(again->IsDone());
        ASSERT_EQ(again->Error(), "");
        ASSERT_NE(again->GetScene(), nullptr);
        ASSERT_EQ(again->GetScene()->RootEntities().size(), 1u);
        EXPECT_EQ(again->GetScene()->RootEntities()[0]->name, "FromFile");
    }
    console.Clear();
}

TEST_F(TemplateTest, BrokenOrMissingSceneFilesFailTheLoadAndChangeNothing)
{
    ASSERT_FALSE(eng::WriteFileText(data / "Bad2d.json", R"({ "entities": [ { "name": "Map", "components": [
        { "type": "template_test.TokenScript", "fields": { "flag": "Nowhere" } } ] } ] })")
                     .HasError());
    eng::UseSceneFiles(engine.GetScenes());
    for (const char* path : { "Bad2d", "Missing2d" }) {
        SCOPED_TRACE(path);
        // The address is kept to show that a failed load leaves the same scene active and does not
        // replace it with an empty one.
        eng::Scene& before = engine.GetScenes().ActiveScene();
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(path);
        engine.Tick();
        ASSERT_TRUE(load->IsDone());
        EXPECT_NE(load->Error(), "");
        EXPECT_EQ(&engine.GetScenes().ActiveScene(), &before);
    }
    // The console is not cleared between the two loads, so the lines stand in the order of the
    // paths: the bad file first, the missing one second.
    ASSERT_EQ(console.Texts().size(), 2u); // the scene loader's lines
    EXPECT_NE(console.Texts()[0].find("no entity 'Nowhere'"), std::string::npos) << console.Texts()[0];
    EXPECT_NE(console.Texts()[1].find("Missing scene file 'Missing2d'"), std::string::npos) << console.Texts()[1];
}

/// What the file check alone says of a scene file: the problem a load must name, word for word.
std::string CheckedProblem(const std::string& text)
{
    // Names start at the scene's roots here, so "Banner/Cloth" can be found from a component on
    // "Map".
    eng::EntityTree tree(eng::EntityTree::Naming::FromSceneRoots);
    // Parsing throws on malformed text, and the lookup on a const object needs the key to be
    // present, so the text must be valid JSON with an "entities" array.
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(text);
    for (const nlohmann::ordered_json& entity : file["entities"])
        if (eng::IoResult read = tree.AddRoot(entity); read.HasError()) return read.ErrorText();
    // Runs after the roots have been added, so a reference may point to a root that comes later in
    // the file. A root refused by AddRoot returns earlier with its own problem.
    return tree.Check().ErrorText();
}

TEST_F(TemplateTest, BrokenSceneFilesAreRefusedWithTheProblemTheirCheckNamesAndBuildNothing)
{
    struct Case {
        const char* entities;
        const char* problem; ///< Part of the refusal.
    };
    // Each text is the inside of the "entities" array, not a whole file, which lets one case hold
    // two roots separated by a comma.
    const Case cases[] = {
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"strength":"strong"}}]})",
            "entity 'Map', component 'template_test.TokenScript': Field 'strength'" },
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"flag":"Nowhere"}}]})",
            "Field 'flag': no entity 'Nowhere' in the file" },
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"flag_script":"Map#template_test.FlagScript"}}]})",
            "no component 'template_test.FlagScript' on 'Map'" },
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"flag":7}}]})",
            "Field 'flag': expected a reference name, found 7" },
        { R"({"name":"Map","components":[{"type":"template_test.MarkerScript","fields":{"colour":1}}]})",
            "component 'template_test.MarkerScript': it has no fields" },
        // Two problems in one component: the field's, as the check finds it first.
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"flag":"Nowhere","strength":"x"}}]})",
            "Field 'strength'" },
        // The problem of a child of the second root, after a first root that reads cleanly.
        { R"({"name":"Map","components":[{"type":"template_test.TokenScript","fields":{"strength":3}}]},
             {"name":"Banner","children":[{"name":"Cloth","components":[{"type":"template_test.FlagScript","fields":{"colour":"red"}}]}]})",
            "entity 'Banner/Cloth', component 'template_test.FlagScript': Field 'colour'" },
    };
    eng::UseSceneFiles(engine.GetScenes());
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entities);
        const std::string name = "Broken" + std::to_string(index++) + "2d";
        const std::string text = std::string(R"({ "entities": [ )") + c.entities + " ] }";
        ASSERT_FALSE(eng::WriteFileText(data / (name + ".json"), text).HasError());
        // Taken from the same text without the engine. It is first compared with the table, then
        // with the load's error, which must be the file's prefix plus exactly this text. A change
        // to the wording in one path alone fails here.
        const std::string problem = CheckedProblem(text);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        eng::Scene& before = engine.GetScenes().ActiveScene();
        // The count catches entities left behind in the active scene by a load that failed
        // halfway, which comparing the scene's address would miss.
        const size_t entities_before = before.EntityCount();
        console.Clear();
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(name);
        engine.Tick();
        ASSERT_TRUE(load->IsDone());
        EXPECT_EQ(load->Error(), "Broken scene file '" + name + "': " + problem);
        EXPECT_EQ(&engine.GetScenes().ActiveScene(), &before);
        EXPECT_EQ(before.EntityCount(), entities_before);
        EXPECT_EQ(console.Texts().size(), 1u); // the scene loader's line
    }
}

TEST_F(TemplateTest, ASceneFileTheCheckPassesLoadsAndNamesWhatOnlyItsBuildFinds)
{
    // "Flag" names an entity, but the field holds a FlagScript: only setting it shows that.
    ASSERT_FALSE(eng::WriteFileText(data / "Khost2d.json", R"({ "entities": [
        { "name": "Map", "components": [ { "type": "template_test.TokenScript", "fields": {
            "strength": 4, "flag_script": "Flag" } } ] },
        { "name": "Flag", "components": [ { "type": "template_test.FlagScript" } ] } ] })")
                     .HasError());
    eng::UseSceneFiles(engine.GetScenes());
    std::vector<eng::Entity*> roots;
    TokenScript* token = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadTwoRoots("Khost2d", roots, token));
    EXPECT_EQ(token->strength, 4);
    // The load succeeds in spite of the mismatch: the handle stays null, the other fields are set,
    // and one line is logged.
    EXPECT_EQ(token->flag_script.Get(), nullptr);
    EXPECT_TRUE(roots[0]->ActiveSelf());
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0],
        "'Khost2d', component 'template_test.TokenScript': Field 'flag_script': expected a reference to an object of "
        "the field's type, found a string");
}

TEST_F(TemplateTest, AKeptSceneFileIsReadOnceAndBuiltAfreshAtEveryLoad)
{
    // Builds the same two-root scene with a chosen strength, so level(5) and level(9) differ in
    // that number alone and show which version a load used.
    const auto level = [](int strength) {
        return R"({ "entities": [ { "name": "Map", "components": [ { "type": "template_test.TokenScript",
            "fields": { "strength": )"
            + std::to_string(strength) + R"(, "flag": "Banner" } } ] }, { "name": "Banner" } ] })";
    };
    ASSERT_FALSE(eng::WriteFileText(data / "Khost2d.json", level(5)).HasError());
    ASSERT_FALSE(eng::WriteFileText(data / "Bad2d.json", R"({ "entities": [ { "name": "Map", "components": [
        { "type": "template_test.TokenScript", "fields": { "flag": "Nowhere" } } ] } ] })")
                     .HasError());
    // The shared KeptSceneFiles object is what makes parsed files outlast one load; the overload
    // without it is used by the other tests.
    eng::UseSceneFiles(engine.GetScenes(), std::make_shared<eng::KeptSceneFiles>());
    for (int load_number = 0; load_number < 2; ++load_number) {
        SCOPED_TRACE(load_number);
        std::vector<eng::Entity*> roots;
        TokenScript* token = nullptr;
        ASSERT_NO_FATAL_FAILURE(LoadTwoRoots("Khost2d", roots, token));
        // In the second round the file on disk already says 9, so seeing 5 proves the kept version
        // was used.
        EXPECT_EQ(token->strength_seen_when_created, 5);
        EXPECT_EQ(token->flag.Get(), roots[1]) << "each build references its own entities";
        // What the file says now is not read again.
        ASSERT_FALSE(eng::WriteFileText(data / "Khost2d.json", level(9)).HasError());
    }
    // A broken file is not kept: each load names its problem.
    for (int load_number = 0; load_number < 2; ++load_number) {
        std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("Bad2d");
        engine.Tick();
        ASSERT_TRUE(load->IsDone());
        EXPECT_NE(load->Error().find("no entity 'Nowhere'"), std::string::npos) << load->Error();
    }
}

} // namespace
