#pragma once

#include "game/world/FailReason.h"
#include "game/world/SimulationInterfaces.h"

#include "customscenarios/TechVariables.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
class Context;
}

namespace korvun::game {

class Token;
class TokenAttachments;
class UITokenToken;
class WorldController;

/// One kind of attachment on the attachment bar with the player's stock of it. Dragging it onto a soldier
/// gives the soldier one; tapping it shows the next kind in stock.
class TokenAttachmentButton : public eng::Script,
                              public korvun::engine::IEventHandler,
                              public korvun::engine::Serializable {
    ENG_SCRIPT(TokenAttachmentButton, 30)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using Status = std::optional<std::pair<std::string, std::string>>;

    static constexpr const char* kPauseName = "tokenattachments";

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }
    std::string HandlerName() const override { return "TokenAttachmentButton"; }

    /// Hidden without stock, else shown with the stock in the player's number format.
    virtual void ReloadGui();
    /// The stock only (the bar writes the kind before it).
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// Adds stock; a negative amount is refused.
    void IncreaseAvailable(int32_t n);
    int32_t Available() const { return available; }
    /// The drag token of this kind at the world point, with the rules of where it may be dropped.
    UITokenToken& StartDrag(eng::Vector2 worldPoint);
    /// What the end of a drag does: one of the stock onto the target when it accepts it, else refused.
    bool Drop(Token* target, FailReason reason);
    /// Whether a soldier may take this kind (a free one or a replacement).
    bool IsApplicable(Token& target) const;
    /// The top bar's line over the target (or over nothing) during a drag.
    Status DragStatus(Token* target, FailReason reason) const;
    /// The drag picture of the kind.
    const std::string& DragIcon() const;

    AttachmentType type = AttachmentType::Tank;
    int32_t available = 0;
    std::string appliedSound;
    std::string statusIcon;
    std::string stateSprite; ///< The button's look: the kind's state.
    std::string number; ///< The stock text.
    bool shown = false;
    std::string tankIcon = "sprites/attachments/drag_tank";
    std::string ruralIcon = "sprites/attachments/drag_rural";
    std::string remoteIcon = "sprites/attachments/drag_remote";
    std::string urbanIcon = "sprites/attachments/drag_urban";
    TokenAttachments* bar = nullptr;
    WorldController* world = nullptr;
    UITokenToken* dragToken = nullptr; ///< The drag under way, if any.

private:
    void Sound(const std::string& path, float volume) const;
    bool m_touchMoved = false;
    eng::Connection m_dropConnection;
};

/// The attachment bar: one button per kind, only the current one shown, and the stock the player holds of
/// each. It joins the world's order in the third quarter and in the staged set-up, and keeps its record in
/// the world's save.
class TokenAttachments : public eng::Script,
                         public ISimulateQ2,
                         public ISimulationSetup,
                         public korvun::engine::Serializable {
    ENG_SCRIPT(TokenAttachments, -35)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    /// The bar on the world's object, none when the world has none.
    static TokenAttachments* Of(const WorldController* world);

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void SimulateQ2(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;

    TokenAttachmentButton* GetInstance(AttachmentType kind) const;
    /// Grants one of a kind from a perk: at once in a running game, else once the buttons are made.
    void AddPerkAttachment(AttachmentType kind, bool whileInGame);
    /// After stock was added to `button`: shows that kind or the next in stock and refreshes the bar.
    void ReloadGUI(TokenAttachmentButton& button);
    /// The next kind in stock after the current one, wrapping around.
    void CycleAttachment();
    /// Cycles only while the current button is of that kind.
    void CycleAttachment(AttachmentType from);
    void CycleToAttachment(AttachmentType kind);
    /// Makes the four buttons and adds the stock perks granted before.
    void LoadAttachments(WorldController& world);
    TokenAttachmentButton& CreateAttachment(
        AttachmentType kind, const std::string& sound, const std::string& statusIcon, const std::string& switchState);

    TokenAttachmentButton* current() const;

    std::string buttonTemplate = "prefabs/TokenAttachmentButton";
    std::vector<TokenAttachmentButton*> all;
    int32_t index = 0;
    std::vector<AttachmentType> perkAttachments;
    bool shown = false;
    int32_t stackedTriggers = 0; ///< Times more than one kind was in stock after a grant.
    WorldController* world = nullptr;

protected:
    void OnCreated() override;

private:
    void Show(TokenAttachmentButton* button, bool visible);
    void SelectFirstInStock();
};

} // namespace korvun::game
