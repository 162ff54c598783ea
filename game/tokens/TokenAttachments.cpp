/*
 * Keeps the player's stock of attachments and shows one kind at a time: `all` holds the buttons
 * and `index` picks the current one. Pressing and moving on a button starts a drag token that
 * takes over the touch; when that ends, `Drop` checks the target, spends one from the stock and
 * gives the token its attachment. A tap, or a stock that runs out, cycles to the next kind in
 * stock. The buttons are made by `LoadAttachments`; perks granted before that wait in
 * `perkAttachments`.
 */
#include "game/tokens/TokenAttachments.h"

#include "game/tokens/Token.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"

#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <string>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using korvun::engine::TouchEvent;
using AttachmentType = TokenAttachments::AttachmentType;

// ---- One kind ----

void TokenAttachmentButton::IncreaseAvailable(int32_t n)
{
    if (n < 0) {
        Log::Warning("Cannot increase token attachments by a negative value!");
        return;
    }
    // Changes the stock alone; the number and the visibility follow when the bar next reloads or
    // shows the button.
    available += n;
    if (world != nullptr) world->events.trigger.Invoke("attachment_tip", nullptr);
}

// A button with no stock hides itself and keeps its old number text, which is written anew once
// there is stock again.
void TokenAttachmentButton::ReloadGui()
{
    shown = available >= 1;
    if (shown) number = Locale::Text("{0}", available);
}

// Writes the stock only. The bar writes the kind before it, and on loading reads both values
// itself without calling this, so a field added here has to be read in
// `TokenAttachments::Serialize` too.
void TokenAttachmentButton::Serialize(Context& context, Phase)
{
    context.Serialize(available);
}

void TokenAttachmentButton::Sound(const std::string& path, float volume) const
{
    if (world != nullptr) world->events.sound.Invoke(path, volume, nullptr);
}

const std::string& TokenAttachmentButton::DragIcon() const
{
    switch (type) {
    case AttachmentType::RuralSpecialist:
        return ruralIcon;
    case AttachmentType::RemoteSpecialist:
        return remoteIcon;
    case AttachmentType::UrbanSpecialist:
        return urbanIcon;
    default:
        return tankIcon;
    }
}

// A token that would have to give up its present attachment counts as applicable;
// `Token::AddAttachment` then resets the old one.
bool TokenAttachmentButton::IsApplicable(Token& target) const
{
    const AttachmentFailReason answer = target.CanUseAttachment(type);
    return answer == AttachmentFailReason::None || answer == AttachmentFailReason::NoneReplacement;
}

TokenAttachmentButton::Status TokenAttachmentButton::DragStatus(Token* target, FailReason reason) const
{
    // Checked before the target, so over the interface or the hinterlands the line speaks of
    // cancelling even when a token is current.
    if (reason == FailReason::Hinterlands || reason == FailReason::UI)
        return std::make_pair(statusIcon, Locale::Text("Cancel attachment"));
    if (target == nullptr) return std::make_pair(statusIcon, Locale::Text("No Soldier unit selected."));
    const std::string zoneName = target->zone() != nullptr ? Locale::Text(target->zone()->ident()) : std::string();
    switch (target->CanUseAttachment(type)) {
    case AttachmentFailReason::None:
        return std::make_pair(statusIcon, Locale::Text("Add attachment to {0} in {1}", target->GetName(), zoneName));
    case AttachmentFailReason::NoneReplacement:
        return std::make_pair(
            statusIcon, Locale::Text("Replace current attachment on {0} in {1}", target->GetName(), zoneName));
    case AttachmentFailReason::TerrainNotSuitable:
        return std::make_pair(statusIcon, Locale::Text("Terrain not suitable in {0}", zoneName));
    case AttachmentFailReason::Duplicate:
        return std::make_pair(statusIcon, Locale::Text("Target already has attachment"));
    // Takes in the refusals without a text of their own, `Unknown` and `InvalidReplacement`.
    default:
        return std::make_pair(statusIcon, Locale::Text("No Soldier unit selected."));
    }
}

// Begins a drag and holds the menu pause under `kPauseName` until `Drop` releases it. The check
// keeps one name from being retained twice. `world` is used without a test, so callers make sure
// of it first, as `TouchMove` does.
UITokenToken& TokenAttachmentButton::StartDrag(eng::Vector2 worldPoint)
{
    if (GlobalState::IsMenuShown().IsNamedRetainRetained(kPauseName))
        Log::Info("Deployment tried retaining IsMenuShown pause but it is already retained!");
    else
        GlobalState::IsMenuShown().Retain(kPauseName);
    UITokenToken& token = UITokenToken::Spawn(*world, worldPoint);
    token.sprite = DragIcon();
    token.SetupButtonEvents(this);
    // This callback and the ones below hold the button by its address, so the button has to
    // outlive the drag token.
    token.IsApplicable = [this](Token& target) { return IsApplicable(target); };
    token.TopbarStatus = [this](Token* target, FailReason reason) { return DragStatus(target, reason); };
    m_dropConnection = token.Ended.Connect([this, &token](TouchEvent&, FailReason reason) {
        // The target is taken from the drag token first; then `dragToken` is cleared, so `Drop`
        // runs with no drag pending on this button.
        Token* target = token.current;
        dragToken = nullptr;
        Drop(target, reason);
    });
    dragToken = &token;
    return token;
}

bool TokenAttachmentButton::Drop(Token* target, FailReason reason)
{
    // Comes before all the checks, so a refused drop ends the pause just like a successful one.
    GlobalState::IsMenuShown().Release(kPauseName);
    // The target is asked again here; the answer given while dragging is not relied on.
    if (target == nullptr || reason != FailReason::None || !IsApplicable(*target)) {
        Sound("audio/Solder_cant_move-v2", 1.0f);
        return false;
    }
    // Nothing is spent or attached without stock, which keeps `available` from going below zero.
    if (available < 1) return false;
    available -= 1;
    target->AddAttachment(type);
    Sound("audio/Attachment_placed_2", 0.8f);
    ReloadGui();
    // After the last one is spent, `ReloadGui` has hidden this button and the bar moves on: with
    // one tank and two rural left, dropping the tank brings up the rural button.
    if (available < 1 && bar != nullptr) bar->CycleAttachment(type);
    return true;
}

TokenAttachmentButton::Outcome TokenAttachmentButton::TouchBegin(TouchEvent&)
{
    m_touchMoved = false;
    return Outcome::Claim;
}

TokenAttachmentButton::Outcome TokenAttachmentButton::TouchMove(TouchEvent& touch)
{
    // An ignored move leaves `m_touchMoved` false, so a `TouchEnd` that follows still counts as a
    // tap.
    if (GlobalState::LimitedInteraction().Count() != 0 || world == nullptr) return Outcome::Ignored;
    if (m_touchMoved) return Outcome::Claim;
    // Set before the drag starts, so later moves do not start a second one and a `TouchEnd` on
    // this button does not cycle the bar.
    m_touchMoved = true;
    UITokenToken& token = StartDrag(touch.world);
    token.TakeTouchFrom(*this);
    return Outcome::Claim;
}

void TokenAttachmentButton::TouchEnd(TouchEvent&)
{
    // A tap shows the next kind; the end of a drag is the drag token's.
    if (!m_touchMoved && bar != nullptr) bar->CycleAttachment(type);
    m_touchMoved = false;
}

// ---- The bar ----

TokenAttachments* TokenAttachments::Of(const WorldController* world)
{
    // The bar is a component on the world controller's own entity. A null world gives null, so
    // callers can pass theirs unchecked.
    return world != nullptr ? world->GetEntity().Get<TokenAttachments>() : nullptr;
}

void TokenAttachments::OnCreated()
{
    shown = false;
    world = JoinWorldOrder(GetEntity(), "TokenAttachments", *this);
    if (world == nullptr) return;
    // Perks reach the bar through this callback, which may run before there are buttons;
    // `AddPerkAttachment` handles both cases.
    world->events.addPerkAttachment
        = [this](AttachmentType kind, bool whileInGame) { AddPerkAttachment(kind, whileInGame); };
}

// Null when `index` is negative or past the end, which also covers a bar without buttons.
TokenAttachmentButton* TokenAttachments::current() const
{
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : nullptr;
}

TokenAttachmentButton* TokenAttachments::GetInstance(AttachmentType kind) const
{
    for (TokenAttachmentButton* button : all)
        if (button->type == kind) return button;
    return nullptr;
}

// Asking for a button to be visible goes through its `ReloadGui`, so one without stock stays
// hidden all the same. Null is accepted, which lets callers pass `current()` directly.
void TokenAttachments::Show(TokenAttachmentButton* button, bool visible)
{
    if (button == nullptr) return;
    if (visible)
        button->ReloadGui();
    else
        button->shown = false;
}

TokenAttachmentButton& TokenAttachments::CreateAttachment(
    AttachmentType kind, const std::string& sound, const std::string& statusIcon, const std::string& switchState)
{
    eng::Entity& made = eng::CreateEntity("TokenAttachmentButton", &GetEntity().GetTransform());
    TokenAttachmentButton& button = made.Add<TokenAttachmentButton>();
    button.type = kind;
    button.appliedSound = sound;
    button.statusIcon = statusIcon;
    button.stateSprite = switchState;
    button.bar = this;
    button.world = world;
    // The order of adding is the order of cycling, and the first button is also the one that takes
    // stock of unknown kinds on loading.
    all.push_back(&button);
    return button;
}

void TokenAttachments::LoadAttachments(WorldController& world_controller)
{
    world = &world_controller;
    // A second call only takes over the world; making the buttons again would double each kind and
    // lose track of the stock.
    if (!all.empty()) return;
    CreateAttachment(AttachmentType::Tank, "audio/CAR_Start_Engine_By_Tailpipe_mono", "tank", "tank");
    CreateAttachment(AttachmentType::RuralSpecialist, "audio/Soldier_deploy_Drop-v5", "rural", "rural");
    CreateAttachment(AttachmentType::RemoteSpecialist, "audio/Soldier_deploy_Drop-v5", "remote", "remote");
    CreateAttachment(AttachmentType::UrbanSpecialist, "audio/Soldier_deploy_Drop-v5", "urban", "urban");
    for (TokenAttachmentButton* button : all)
        Show(button, false);
    // Each waiting entry is worth one: two entries of the same kind give a stock of 2. The list is
    // cleared afterwards so they are not credited again.
    for (AttachmentType kind : perkAttachments) {
        if (TokenAttachmentButton* button = GetInstance(kind)) button->IncreaseAvailable(1);
        Log::Info("Adding attachment {0} from perk", korvun::engine::EnumName(kind));
    }
    perkAttachments.clear();
    SelectFirstInStock();
}

void TokenAttachments::SelectFirstInStock()
{
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->Available() >= 1) {
            index = static_cast<int32_t>(i);
            break;
        }
    // With nothing in stock `index` stays as it was, and `Show` leaves that button hidden.
    Show(current(), true);
}

void TokenAttachments::Setup(WorldSimulation&, WorldController& world_controller, LoadPhase phase)
{
    if (phase == LoadPhase::SpawningPrimary) LoadAttachments(world_controller);
}

void TokenAttachments::AddPerkAttachment(AttachmentType kind, bool)
{
    // No buttons exist yet, so the perk is set aside for `LoadAttachments`.
    if (all.empty()) {
        perkAttachments.push_back(kind);
        return;
    }
    if (TokenAttachmentButton* button = GetInstance(kind)) {
        button->IncreaseAvailable(1);
        ReloadGUI(*button);
    }
}

void TokenAttachments::ReloadGUI(TokenAttachmentButton& button)
{
    int32_t inStock = 0;
    for (TokenAttachmentButton* each : all)
        if (each->Available() >= 1) ++inStock;
    // Counts kinds, not pieces: three tanks alone do not fire the trigger, one tank and one rural
    // do.
    if (inStock > 1) {
        ++stackedTriggers;
        if (world != nullptr) world->events.trigger.Invoke("stacked_attachment", nullptr);
    }
    TokenAttachmentButton* shownNow = current();
    // A newly stocked kind is brought to the front when the current one still has stock. With tank
    // 1 showing and rural rising to 1, the bar jumps to rural. If the current one is empty, the
    // usual cycling finds the next kind in stock.
    if (&button != shownNow) {
        if (shownNow != nullptr && shownNow->Available() >= 1)
            CycleToAttachment(button.type);
        else
            CycleAttachment();
    }
    Show(current(), true);
    shown = current() != nullptr && current()->Available() >= 1;
}

// Looks at the buttons after the current one, wrapping round, and ends with the current one
// itself. With four buttons and index 3, step 1 gives (3 + 1) % 4 = 0 and step 4 comes back to 3.
// An index of -1 wraps as unsigned, so the search begins at button 0.
void TokenAttachments::CycleAttachment()
{
    if (all.empty()) return;
    TokenAttachmentButton* shownNow = current();
    const size_t count = all.size();
    for (size_t step = 1; step <= count; ++step) {
        const size_t candidate = (static_cast<size_t>(index) + step) % count;
        if (all[candidate]->Available() < 1) continue;
        if (all[candidate] != shownNow) {
            Show(shownNow, false);
            index = static_cast<int32_t>(candidate);
            Show(all[candidate], true);
        }
        // Reached also when the current button is the only one in stock; then it simply stays.
        return;
    }
    // No kind has stock: the current button is hidden but `index` is kept, so later cycling goes
    // on from there.
    if (shownNow != nullptr && shownNow->Available() < 1) Show(shownNow, false);
}

void TokenAttachments::CycleAttachment(AttachmentType from)
{
    // Does nothing unless `from` is the kind on show, so a button that is no longer current cannot
    // move the bar.
    if (current() != nullptr && current()->type == from) CycleAttachment();
}

// Switches without looking at the stock; an empty kind becomes current but stays hidden. A kind
// without a button changes nothing.
void TokenAttachments::CycleToAttachment(AttachmentType kind)
{
    if (current() != nullptr && current()->type == kind) return;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->type == kind) {
            Show(current(), false);
            index = static_cast<int32_t>(i);
            Show(all[i], true);
            return;
        }
}

void TokenAttachments::SimulateQ2(WorldSimulation&, WorldController&)
{
    TokenAttachmentButton* shownNow = current();
    if (shownNow == nullptr) {
        shown = false;
        return;
    }
    if (shownNow->Available() < 1) CycleAttachment();
    // Asked again because the cycling may have moved `index`.
    shownNow = current();
    shown = shownNow != nullptr && shownNow->Available() >= 1;
    if (shown) shownNow->ReloadGui();
}

void TokenAttachments::Serialize(Context& context, Phase phase)
{
    // Saves before V3 hold no attachment bar, and from V22 on a chapter mark precedes it. Both
    // tests have to match what was written, or the following data is read out of step.
    if (context.version < SerializationVersion::V3) return;
    if (context.version >= SerializationVersion::V22) context.Chapter("TokenAttachments");
    int32_t count = static_cast<int32_t>(all.size());
    context.Serialize(count);
    if (phase == Phase::Saving) {
        for (TokenAttachmentButton* button : all) {
            int32_t kind = static_cast<int32_t>(button->type);
            context.Serialize(kind);
            button->Serialize(context, phase);
        }
        return;
    }
    if (count < 0) throw DataFormatError("the attachment bar holds a negative number of kinds");
    // Every entry is read and checked before any reaches a button, so a refused file leaves the bar as it was.
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (int32_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        int32_t stock = 0;
        context.Serialize(kind);
        context.Serialize(stock);
        if (stock < 0)
            throw DataFormatError("the attachment bar holds a negative stock of kind " + std::to_string(kind));
        entries.emplace_back(kind, stock);
    }
    // Entries are matched by kind, so the file's order need not be that of the buttons. A kind the
    // file leaves out keeps its present stock, and of two entries for one kind the later counts.
    for (const auto& [kind, stock] : entries) {
        if (TokenAttachmentButton* button = GetInstance(static_cast<AttachmentType>(kind))) {
            button->available = stock;
            continue;
        }
        Log::Error("Could not find TokenAttachmentButton for type '{0}'", kind);
        if (all.empty()) throw DataFormatError("the attachment bar has no buttons to load into");
        // Stock of a kind without a button goes to the first one: holding 1 and reading 2, it ends
        // with 3.
        all.front()->available += stock;
    }
    // The current button is not part of the save, so it is chosen anew from the loaded stock.
    SelectFirstInStock();
    shown = current() != nullptr && current()->Available() >= 1;
}

} // namespace korvun::game
