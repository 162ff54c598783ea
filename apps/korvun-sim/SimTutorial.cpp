/*
 * Plays a tutorial from a script, standing in for the player's hand on the bubbles, the map and
 * the command window. Open builds the screen and finds the bubble chains, TakeOrders splits the
 * script into a sequence and a set of standing answers, and AfterFrame then does at most one thing
 * a frame. An index into the sequence, a count of frames to settle and the turn a wait began carry
 * the state from frame to frame. An order the game refuses is logged and play goes on, while a
 * wait that runs out ends the run with a reason.
 */
#include "apps/korvun-sim/SimTutorial.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/TechCardView.h"
#include "game/hud/TutorialChains.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/view/Window.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/PointerEvents.h"
#include "eng/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace korvun::sim {

using korvun::game::Tutorial;

namespace {

constexpr const char* kGameView = "prefabs/hud/GameView";
/// Frames an answered bubble takes to fade out and its successor to fade in.
constexpr int kSettleFrames = 3;

} // namespace

// Each step needs the one before it, and the first that fails returns its reason. The view and the
// chains are kept as plain pointers into the copied screen, so they are good only as long as its
// entities live.
std::string SimTutorial::Open(eng::Scene& scene, korvun::game::WorldController& world)
{
    m_world = &world;
    const std::shared_ptr<const eng::Template> layout = eng::Resources::LoadTemplate(kGameView);
    if (layout == nullptr) return "the data holds no game screen \"" + std::string(kGameView) + "\" for the tutorial";
    eng::Canvas& canvas = scene.CreateEntity("Interface").Add<eng::Canvas>();
    canvas.referenceResolution = { 540, 960 };
    m_view = eng::Copy(*layout, &canvas.Rect().GetTransform()).Get<korvun::game::GameView>();
    if (m_view == nullptr) return "the game screen \"" + std::string(kGameView) + "\" holds no game view";
    m_view->Join(world);
    Tutorial* tutorial = m_view->tutorial();
    m_chains = tutorial != nullptr ? tutorial->GetEntity().Get<korvun::game::TutorialChains>() : nullptr;
    if (m_chains == nullptr) return "the game screen \"" + std::string(kGameView) + "\" holds no tutorial";
    return {};
}

namespace {

/// The tutorial module of that name; none when the tutorial has no such module.
std::optional<Tutorial::Module> ModuleNamed(std::string_view name)
{
    // Walks the enum by number, from 1 up to and including MILITARY_END. A module numbered past
    // that end would not be found here, nor listed by Summary, which walks the same range.
    for (int32_t module = 1; module <= static_cast<int32_t>(Tutorial::Module::MILITARY_END); ++module)
        if (Tutorial::ModuleName(static_cast<Tutorial::Module>(module)) == name)
            return static_cast<Tutorial::Module>(module);
    return std::nullopt;
}

/// Whether the bubble has faded in and is not fading out: the player can read it.
bool Readable(const korvun::game::TutorialPopup& shown)
{
    // Full alpha alone is not enough: a bubble whose fade out has just begun may still be fully
    // opaque. A bubble without a fader counts by its alpha only.
    return shown.Alpha() >= 1.0f && !(shown.fader && shown.fader->IsFadingOut());
}

} // namespace

// Copies the tutorial orders before erasing them from the script, then moves those with a
// `whenever` text to the standing answers. Both erasures keep the order of what remains, so the
// sequence still runs as the file lists it.
std::string SimTutorial::TakeOrders(SimOrders& script)
{
    for (const SimOrder& order : script.orders)
        if (order.kind == SimOrder::Kind::Tutorial) m_orders.push_back(order);
    std::erase_if(script.orders, [](const SimOrder& order) { return order.kind == SimOrder::Kind::Tutorial; });
    for (const SimOrder& order : m_orders)
        if (!order.whenever.empty()) m_standing.emplace_back(order, false);
    std::erase_if(m_orders, [](const SimOrder& order) { return !order.whenever.empty(); });
    // Checked before play starts, since HasCome would answer false for an unknown module on every
    // frame and the run would fail only after all the wait's turns.
    for (const SimOrder& order : m_orders)
        if (order.action == "wait" && !order.module.empty() && !ModuleNamed(order.module))
            return order.Describe() + ": the tutorial has no module \"" + order.module + "\"";
    return {};
}

// The checks run in a fixed order: settling frames, standing answers, then the next order of the
// sequence. A non-empty result comes only from a wait that ran out.
std::string SimTutorial::AfterFrame(int64_t turn, OrderLog& log)
{
    // An action that sets 3 here makes the next three calls only count down; the fourth may act
    // again.
    if (m_settle > 0) {
        --m_settle;
        return {};
    }
    // Standing answers come before the sequence, so they also click bubbles away while a wait is
    // holding it. A frame spent on one does not test the wait.
    if (AnswerStanding(turn, log)) return {};
    // Only the order at the head is looked at. An order for turn 5 listed after one for turn 20 is
    // therefore held until the earlier one is through.
    if (m_next >= m_orders.size() || m_orders[m_next].turn > turn) return {};
    const SimOrder& order = m_orders[m_next];
    // A wait holds the orders after it while the game runs on, bubble or none, for at most its turns.
    if (order.action == "wait") {
        // The count starts when the wait is reached, not at the turn written on it. Reached on
        // turn 10 with 5 turns allowed, it still holds on turn 14 and fails on turn 15, unless
        // what it waits for has come by then, as that is tested first.
        if (!m_waitSince) m_waitSince = turn;
        if (HasCome(order)) {
            ++m_next;
            // Cleared so that the next wait starts a count of its own.
            m_waitSince.reset();
            ++log.done;
            return {};
        }
        if (turn - *m_waitSince < order.withinTurns) return {};
        return order.Describe() + ": not come within " + std::to_string(order.withinTurns) + " turns; " + Where();
    }
    const korvun::game::TutorialPopup* shown = m_chains != nullptr ? m_chains->current() : nullptr;
    // The player answers what a bubble asks once it has faded in and no window is still fading.
    if (shown == nullptr || !Readable(*shown)) return {};
    if (const auto* window = m_view != nullptr ? m_view->commandWindow.Get() : nullptr;
        window != nullptr && window->IsFading())
        return {};
    // Moves on before the order is carried out, so a refused order is not tried again. It costs
    // the same settling frames as one that succeeded.
    ++m_next;
    m_settle = kSettleFrames;
    const std::string refusal = CarryOut(order);
    if (refusal.empty())
        ++log.done;
    else
        log.refused.push_back(order.Describe() + ": " + refusal);
    return {};
}

size_t SimTutorial::Waiting() const
{
    // The index moves only past an order that exists, so it never exceeds the size and the
    // subtraction cannot wrap. A standing answer counts as waiting until its first click.
    return m_orders.size() - m_next
        + static_cast<size_t>(
            std::count_if(m_standing.begin(), m_standing.end(), [](const auto& standing) { return !standing.second; }));
}

bool SimTutorial::AnswerStanding(int64_t turn, OrderLog& log)
{
    korvun::game::TutorialPopup* shown = m_chains != nullptr ? m_chains->current() : nullptr;
    if (shown == nullptr || !Readable(*shown) || shown->ignoreClickEvents) return false;
    // The first match in file order wins, and the text may stand anywhere in the page. An order
    // stays in the list after answering, ready for later bubbles.
    for (auto& [order, answered] : m_standing) {
        if (order.turn > turn || shown->CurrentPage().find(order.whenever) == std::string::npos) continue;
        shown->OnClick();
        m_settle = kSettleFrames;
        // Only the first click counts as done: an order that answers five bubbles adds one, in
        // step with Given, which counts it once.
        if (!answered) ++log.done;
        answered = true;
        return true;
    }
    return false;
}

// Tests one condition only: a trained unit before a bubble's text, and a module when neither is
// asked for.
bool SimTutorial::HasCome(const SimOrder& wait) const
{
    if (wait.trained) return UnitReadyToPlace(*m_world, wait.party);
    if (!wait.bubble.empty()) {
        const korvun::game::TutorialPopup* shown = m_chains != nullptr ? m_chains->current() : nullptr;
        return shown != nullptr && Readable(*shown) && shown->CurrentPage().find(wait.bubble) != std::string::npos
            && !(wait.clickable && shown->ignoreClickEvents);
    }
    const Tutorial* tutorial = m_view != nullptr ? m_view->tutorial() : nullptr;
    const std::optional<Tutorial::Module> module = ModuleNamed(wait.module);
    // A completed module counts as well as the running one, so a wait reached after the module has
    // ended is still met.
    return tutorial != nullptr && module && (tutorial->IsModule(*module) || tutorial->HasCompleted(*module));
}

std::string SimTutorial::Where() const
{
    const Tutorial* tutorial = m_view != nullptr ? m_view->tutorial() : nullptr;
    const korvun::game::TutorialPopup* shown = m_chains != nullptr ? m_chains->current() : nullptr;
    const std::string module
        = tutorial != nullptr ? std::string(Tutorial::ModuleName(tutorial->CurrentModule())) : std::string("NONE");
    return "the tutorial runs " + module
        + (shown != nullptr ? " with the bubble \"" + shown->CurrentPage() + "\""
                            : std::string(" with no bubble shown"));
}

// Called from AfterFrame only once a readable bubble is shown, so the chains and the bubble are
// used here without a null check. Returns the refusal, or an empty string when done.
std::string SimTutorial::CarryOut(const SimOrder& order)
{
    korvun::game::TutorialPopup* shown = m_chains->current();
    if (order.action == "ok") {
        if (shown->ignoreClickEvents) return "the bubble \"" + shown->CurrentPage() + "\" takes no click";
        shown->OnClick();
        return {};
    }
    if (order.action == "open" || order.action == "tab" || order.action == "select" || order.action == "fund"
        || order.action == "close")
        return CarryOutInWindow(order);
    if (order.action == "move" || order.action == "deploy") {
        // The player's hand on a unit, as the map's drag would place it, in the tutorial's order.
        SimOrder unit = order;
        // Works on a copy with its kind changed, so the shared unit code sees an ordinary move or
        // deploy order.
        unit.kind = order.action == "move" ? SimOrder::Kind::Move : SimOrder::Kind::Deploy;
        return CarryOutUnitOrder(unit, *m_world);
    }
    korvun::game::ZoneController* zone = m_world->FindZone(order.zone);
    if (zone == nullptr) return "no zone \"" + order.zone + "\"";
    // An empty function means the tutorial restricts nothing, so it is tested before each call.
    const auto& allows = m_world->events.tutorialAllowsSelection;
    if (order.action == "tap") {
        if (allows && !allows(zone)) return "the tutorial keeps the player from " + order.zone + " now";
        korvun::engine::TouchEvent touch;
        zone->TouchEnd(touch);
        return {};
    }
    // Every action not handled above ends here, as the placing of the headquarters. A second one
    // is refused.
    if (m_world->nexusPlaced) return "the headquarters stands already";
    if (allows && !allows(zone)) return "the tutorial keeps the headquarters from " + order.zone;
    // As the bubble's confirmation places it: the token, or the zone marked when the data has no token.
    if (m_world->tokens == nullptr
        || m_world->tokens->SpawnToken(*zone, zone->position(), korvun::game::Headquarter::kTemplatePath, true)
            == nullptr)
        m_world->PlaceNexus(*zone);
    return {};
}

// Opening is handled first because it needs the window shut; the other actions need it open. The
// tutorial's say over a tab is learnt by trying it, the rest mostly by asking first.
std::string SimTutorial::CarryOutInWindow(const SimOrder& order)
{
    using korvun::game::CommandWindow;
    auto* window = m_view != nullptr ? dynamic_cast<CommandWindow*>(m_view->commandWindow.Get()) : nullptr;
    if (window == nullptr) return "the game screen has no command window";
    if (order.action == "open") {
        if (window->IsOpen()) return "the command window is open already";
        // The refusal is asked for separately so that its reason can reach the log.
        if (const std::optional<std::string> refused = window->OpenRefusal(false)) return *refused;
        window->TryOpen();
        return {};
    }
    if (!window->IsOpen()) return "the command window is not open";
    if (order.action == "close") {
        // The X pressed as the player presses it, so whatever listens to the button hears it.
        eng::Button* button = window->closeButton.Get();
        if (button == nullptr) {
            window->CloseWithSound();
            return {};
        }
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) return "the close button takes no press now";
        eng::PointerEvent press;
        button->OnPointerClick(press);
        return {};
    }
    if (order.action == "tab") {
        static constexpr std::array<std::pair<std::string_view, CommandWindow::Shown>, 4> kTabs { {
            { "overview", CommandWindow::Shown::Overview },
            { "government", CommandWindow::Shown::Government },
            { "civilian", CommandWindow::Shown::Civilian },
            { "military", CommandWindow::Shown::Military },
        } };
        const auto* tab
            = std::find_if(kTabs.begin(), kTabs.end(), [&](const auto& entry) { return entry.first == order.tab; });
        if (tab == kTabs.end()) return "no tab \"" + order.tab + "\" (overview, government, civilian or military)";
        window->Show(tab->second);
        // Show's effect is read back from the card now shown; a different card means the switch
        // did not happen.
        if (window->CurrentCard() != tab->second) return "the tutorial keeps the " + order.tab + " tab shut now";
        return {};
    }
    korvun::game::TechCardView* card = window->techs.Get();
    korvun::ui::TechCard* techs = card != nullptr ? card->techs() : nullptr;
    if (techs == nullptr) return "the game has no initiatives";
    if (order.action == "select") {
        // Searches the card now shown, so an initiative on another tab needs a "tab" order before
        // it.
        korvun::ui::HexTile* hex = techs->GetHexTileByTech(order.initiative);
        if (hex == nullptr) return "the tab shown has no initiative \"" + order.initiative + "\"";
        card->OnSelect(hex, false);
        return {};
    }
    const korvun::ui::HexTile* selected = techs->selectedHex;
    if (selected == nullptr || selected->tech == nullptr) return "no initiative is selected";
    // Copied before the purchase, so the reason can name the initiative whatever buying does to
    // the selection.
    const std::string ident = selected->tech->ident;
    const korvun::ui::TechCard::Refusal refusal = card->BuySelected();
    return refusal == korvun::ui::TechCard::Refusal::None ? std::string() : techs->RefusalReason(refusal, ident);
}

nlohmann::ordered_json SimTutorial::Summary() const
{
    const Tutorial* tutorial = m_view != nullptr ? m_view->tutorial() : nullptr;
    // Becomes a JSON null, which sets a run without a tutorial apart from one that completed no
    // module.
    if (tutorial == nullptr) return nullptr;
    nlohmann::ordered_json completed = nlohmann::ordered_json::array();
    // Lists the completed modules by their number, not in the order they were finished.
    for (int32_t module = 1; module <= static_cast<int32_t>(Tutorial::Module::MILITARY_END); ++module)
        if (tutorial->completedModules.Contains(module))
            completed.push_back(std::string(Tutorial::ModuleName(static_cast<Tutorial::Module>(module))));
    const korvun::game::TutorialPopup* shown = m_chains != nullptr ? m_chains->current() : nullptr;
    return { { "mode", tutorial->IsMode(Tutorial::Mode::Military) ? "military" : "civilian" },
        { "module", std::string(Tutorial::ModuleName(tutorial->CurrentModule())) }, { "completed", completed },
        { "finished", tutorial->HasFinished() },
        { "bubble",
            shown != nullptr ? nlohmann::ordered_json(shown->CurrentPage()) : nlohmann::ordered_json(nullptr) } };
}

} // namespace korvun::sim
