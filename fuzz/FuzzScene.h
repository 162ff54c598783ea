#pragma once

// What the template and scene-file fuzzers share: a still engine to build into, and registered scripts
// whose fields cover every kind a file can set, references to entities, transforms and scripts included.

#include "eng/core/ComponentType.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Object.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"
#include "eng/core/Transform.h"
#include "tests/support/FixedStepBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_scene {

/// One engine for the whole run (an engine per input would be most of the run's time).
inline eng::Engine& TheEngine()
{
    // The object table must outlive the engine's objects at exit, so it comes to life first.
    static const bool table_first = eng::FindObject({}) == nullptr;
    (void)table_first;
    static test_support::FixedStepBackend backend; // files need only an engine with scenes
    static eng::Engine engine { backend };
    return engine;
}

class FlagScript : public eng::Script {
    ENG_SCRIPT(FlagScript, 0)
public:
    eng::Color colour;
    eng::Rect area;
    void Reflect(eng::Fields& f) override
    {
        f.Add("colour", colour);
        f.Add("area", area);
    }
};

struct Part {
    std::string name;
    float weight = 0;
    eng::Handle<eng::Entity> owner; ///< A reference inside a nested record: checked at copy time.
    void Reflect(eng::Fields& f)
    {
        f.Add("name", name);
        f.Add("weight", weight);
        f.Add("owner", owner);
    }
};

enum class Side : int32_t { Left = 0, Right = 1 };
ENG_ENUM(Side, "Side", { "Left", 0 }, { "Right", 1 })

class TokenScript : public eng::Script {
    ENG_SCRIPT(TokenScript, 10)
public:
    bool ready = false;
    int32_t strength = 0;
    int64_t big = 0;
    double exact = 0;
    std::string label;
    Side side = Side::Left;
    eng::Vector3 offset;
    eng::Quaternion turn;
    std::vector<int32_t> ranks;
    std::vector<Part> parts;
    Part main_part;
    eng::Handle<eng::Entity> flag;
    eng::Handle<FlagScript> flag_script;
    eng::Handle<eng::Transform> root_transform;
    std::vector<eng::Handle<eng::Entity>> others;
    int32_t created_with = -1;

    void Reflect(eng::Fields& f) override
    {
        f.Add("ready", ready);
        f.Add("strength", strength).Min(-1000).Max(1000);
        f.Add("big", big);
        f.Add("exact", exact);
        f.Add("label", label);
        f.Add("side", side);
        f.Add("offset", offset);
        f.Add("turn", turn);
        f.Add("ranks", ranks);
        f.Add("parts", parts);
        f.Add("main_part", main_part);
        f.Add("flag", flag);
        f.Add("flag_script", flag_script);
        f.Add("root_transform", root_transform);
        f.Add("others", others);
    }

protected:
    void OnCreated() override { created_with = strength; }
    void OnEnabled() override
    {
        // Scripts read what they were given as soon as they wake.
        if (eng::Entity* target = flag.Get()) (void)target->name;
        for (const eng::Handle<eng::Entity>& other : others)
            if (eng::Entity* entity = other.Get()) (void)entity->GetTransform().Parent();
    }
};

/// Destroys every root of the active scene and runs a frame, so the next input starts from an empty scene.
inline void ClearActiveScene()
{
    eng::Engine& engine = TheEngine();
    for (eng::Entity* root : engine.GetScenes().ActiveScene().RootEntities())
        eng::Destroy(*root);
    engine.Tick();
}

} // namespace fuzz_scene
