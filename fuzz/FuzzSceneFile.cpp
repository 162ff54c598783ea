// Scene files: the input stands as a scene file of the packaged data folder and is loaded as a scene,
// through the scene loader the game uses; the next load replaces it.

#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzSupport.h"

#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    eng::Engine& engine = fuzz_scene::TheEngine();
    static const bool uses_files = [&] {
        eng::UseSceneFiles(engine.GetScenes());
        return true;
    }();
    (void)uses_files;

    if (eng::WriteFileBytes(environment.Packaged() / "Fuzzed.json", vesko_fuzz::Bytes(data, size)).HasError())
        vesko_fuzz::Broken("cannot write the scene file");
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("Fuzzed");
    engine.Tick(); // loads and wakes the scene
    engine.Tick(); // its first frame
    if (!load->IsDone()) vesko_fuzz::Broken("a scene file load did not finish");
    if (load->Error().empty() && !load->GetScene()) vesko_fuzz::Broken("a loaded scene file gave no scene");
    eng::Resources::Reset();
    return 0;
}
