// Writing the world's records of a mid-game FloodPlains game with soldiers carrying attachments, experts on the
// road and in their compounds, depots and an embassy: the time and the bytes of one save pass.

#include "bench/FloodPlainsWorld.h"

#include "game/tokens/Depots.h"
#include "game/tokens/Expert.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VIP.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Rand.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace korvun::game;
using AttachmentType = Token::AttachmentType;

// Sets up one world before the timed loop and writes that same world on every pass. No frame is
// stepped between passes, so the game does not move on while it is measured.
void SaveMidGameWorld(benchmark::State& state)
{
    eng::test::Harness harness;
    WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
    // Zones 1 to 3 are indexed directly below, hence the minimum of four.
    if (world == nullptr || world->zones.size() < 4) {
        state.SkipWithError("the FloodPlains world was not built");
        return;
    }
    AddTokenSystems(*world);
    WorldTokens& tokens = *world->tokens;
    ZoneController& home = *world->zones.front();
    tokens.SpawnToken<Headquarter>(home, home.position(), Headquarter::kTemplatePath, true);
    const AttachmentType kinds[] = { AttachmentType::None, AttachmentType::Tank, AttachmentType::RuralSpecialist,
        AttachmentType::UrbanSpecialist };
    std::vector<Soldier*> soldiers;
    // Every third soldier is a NatSoldier, which gives 10 of them and 20 IntSoldiers. The modulo
    // deals them round the zones in turn and starts again at the first when the zones run out.
    for (size_t i = 0; i < 30; ++i) {
        ZoneController& zone = *world->zones[i % world->zones.size()];
        soldiers.push_back(tokens.SpawnToken<Soldier>(
            zone, zone.position(), i % 3 == 2 ? NatSoldier::kTemplatePath : IntSoldier::kTemplatePath, true));
    }
    std::vector<Expert*> experts;
    for (size_t i = 0; i < 6; ++i) {
        // A stride of 5 spreads the experts out: indices 1, 6, 11, 16, 21 and 26 before wrapping.
        ZoneController& zone = *world->zones[(i * 5 + 1) % world->zones.size()];
        experts.push_back(tokens.SpawnToken<Expert>(zone, zone.position(), Expert::kTemplatePath, true));
    }
    tokens.SpawnToken(*world->zones[2], world->zones[2]->position(), SpecialistDepot::kTemplatePath, true);
    tokens.SpawnToken(*world->zones[3], world->zones[3]->position(), TankDepot::kTemplatePath, true);
    tokens.SpawnToken(*world->zones[1], world->zones[1]->position(), VIP::kTemplatePath, true);
    harness.Step(2);
    world->simulator->Pause();
    // Failed spawns stay in the list as null, so an index keeps its kind: soldier 6 takes
    // kinds[2], a RuralSpecialist, and every fourth soldier from 0 on goes without.
    for (size_t i = 0; i < soldiers.size(); ++i)
        if (soldiers[i] != nullptr && kinds[i % 4] != AttachmentType::None) soldiers[i]->AddAttachment(kinds[i % 4]);
    // Experts 0, 2 and 4 are sent to another index, and 1 and 4 get fort mode, so expert 4 has
    // both and 3 and 5 have neither.
    for (size_t i = 0; i < experts.size(); ++i) {
        if (experts[i] == nullptr) continue;
        if (i % 2 == 0) experts[i]->OrderMoveTo(*world->zones[(i + 7) % world->zones.size()]);
        if (i % 3 == 1) experts[i]->SetFortMode(true);
    }
    // Set after the tanks are handed out, so the count starts the save passes at 2 whatever the
    // attachments above did to it.
    TokenAttachments::Of(world)->GetInstance(AttachmentType::Tank)->available = 2;
    size_t bytes = 0;
    for (auto _ : state) {
        // A fresh context for each pass keeps records from piling up; building it and turning it
        // into bytes are part of the measured time.
        korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        world->Serialize(save, save.phase);
        bytes = save.ToFileBytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    // The size is that of the last pass, not a sum over all of them.
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["tokens"] = static_cast<double>(tokens.Count());
    // The turn number and the global state outlive this function, so they are put back for the
    // benchmarks that run after it in the same process.
    Simulator::SetGameturn(0);
    GlobalState::Reset();
}

} // namespace

BENCHMARK(SaveMidGameWorld)->Name("BM_SaveMidGameWorldWithUnits")->Unit(benchmark::kMicrosecond);
