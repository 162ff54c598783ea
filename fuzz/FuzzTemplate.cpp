// Templates: any text parsed and checked as a template; a template that parses is copied into the scene,
// at the root and under an entity, and the copies are destroyed again.

#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzSupport.h"

#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/res/EntityTree.h"
#include "eng/res/Template.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    eng::Engine& engine = fuzz_scene::TheEngine();
    eng::IoValue<std::shared_ptr<const eng::Template>> parsed
        = eng::Template::Parse(vesko_fuzz::Text(data, size), "prefabs/fuzz/Token");
    if (parsed.HasError()) return 0;
    const eng::Template& original = *parsed.Value();
    (void)original.RootName();
    (void)original.Tree().RootCount();

    eng::Entity& copy = eng::Copy(original);
    eng::Entity& nested = eng::Copy(original, &copy.GetTransform());
    (void)nested.GetTransform().Parent();
    eng::Copy(original, engine.GetScenes().ActiveScene());
    engine.Tick(); // first frames of the copies
    fuzz_scene::ClearActiveScene();
    return 0;
}
