// A frame of the FloodPlains game with the command window open on its largest initiative tab, in the desktop
// layout: as it stands, and right after the player selected another hex (the previews, the description and the
// whole honeycomb drawn again).
#include "FloodPlainsWorld.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/TechCardView.h"
#include "game/initiatives/TechCard.h"
#include "game/view/GameView.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

using korvun::game::CommandWindow;
using korvun::game::GameView;
using korvun::ui::TechCard;

/// The game with its screen, the window open on the tab that lays out the most initiatives.
struct OpenWindow {
    // Each step needs the one before it: the world must exist before the card is added, and the
    // card before the screen joins. A missing piece throws at once, so a benchmark never times a
    // half-built screen.
    explicit OpenWindow(eng::test::Harness& harness)
    {
        harness.GetBackend().KeepDrawList(true);
        korvun::game::WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
        if (world == nullptr) throw std::runtime_error("FloodPlains built no world");
        world->desktopLayout = true;
        card = TechCard::AddTo(*world);
        if (card == nullptr) throw std::runtime_error("the world took no initiatives card");
        world->PlaceNexus(*world->zones.front());
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        const auto layout = eng::Resources::LoadTemplate("PC/prefabs/hud/GameView");
        if (layout == nullptr) throw std::runtime_error("no desktop game screen");
        GameView* view = eng::Copy(*layout, &canvas.GetEntity().GetTransform()).Get<GameView>();
        if (view == nullptr || !view->Join(*world)) throw std::runtime_error("the screen did not join the game");
        harness.Step(2);
        window = dynamic_cast<CommandWindow*>(view->commandWindow.Get());
        if (window == nullptr) throw std::runtime_error("the screen has no command window");
        window->Open();
        harness.Step(30);
        // Finds the tab with the most initiatives; a tie keeps the earlier one, so sizes 20, 25
        // and 25 give Civilian. The casts between Shown and Tab require the two enums to give
        // these three tabs the same values.
        CommandWindow::Shown largest = CommandWindow::Shown::Government;
        for (const auto tab : { TechCard::Tab::Government, TechCard::Tab::Civilian, TechCard::Tab::Military })
            if (card->GetTab(tab).techs.size() > card->GetTab(static_cast<TechCard::Tab>(largest)).techs.size())
                largest = static_cast<CommandWindow::Shown>(tab);
        window->Show(largest);
        harness.Step(2);
        // Collected only after the chosen tab has been shown and stepped, because the grid's tiles
        // are read as they stand now. Blank tiles and tiles without an initiative are left out.
        for (korvun::ui::HexTile& tile : card->grid()->tiles())
            if (tile.tech != nullptr && tile.look != korvun::ui::HexTile::Look::Blank) shown.push_back(&tile);
        // Also protects the selection benchmark, which indexes this list and takes a remainder by
        // its size.
        if (shown.empty()) throw std::runtime_error("the tab shows no initiative");
    }

    // These are plain pointers into the world and its screen, not owned here, so the harness has
    // to outlive their use; both benchmarks declare it first.
    TechCard* card = nullptr;
    CommandWindow* window = nullptr;
    std::vector<korvun::ui::HexTile*> shown;
};

void BM_FrameWithTheCommandWindowOpenOnItsLargestTab(benchmark::State& state)
{
    eng::test::Harness harness;
    OpenWindow open(harness);
    for (auto _ : state)
        harness.Step(1);
    // The number of initiatives on the tab, to set the frame time against.
    state.counters["initiatives"] = static_cast<double>(open.shown.size());
}

// Both the selection and the frame that follows it are inside the timed loop, so the result covers
// the two together.
void BM_FrameAfterSelectingAnotherInitiative(benchmark::State& state)
{
    eng::test::Harness harness;
    OpenWindow open(harness);
    korvun::game::TechCardView& techs = *open.window->techs.Get();
    size_t next = 0;
    for (auto _ : state) {
        techs.OnSelect(open.shown[next], false);
        // Walks the tiles in turn and wraps round: with three tiles the order is 0, 1, 2, 0. With
        // two or more, each pass selects a different tile from the one before.
        next = (next + 1) % open.shown.size();
        harness.Step(1);
    }
}

} // namespace

BENCHMARK(BM_FrameWithTheCommandWindowOpenOnItsLargestTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterSelectingAnotherInitiative)->Unit(benchmark::kMicrosecond);
