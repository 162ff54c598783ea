/*
 * Builds and drives a pin, a ring with an animal's picture inside, that stands for either the
 * local player or the opponent. The ring's StateSprite remembers whose pin it is: Show sets the
 * state, and OnAnimalChange reads it back to choose the animal. From Show until Hide the pin
 * listens to the controller's animal changes, so the picture follows a new choice. Without a
 * controller it can still show the local player's animal, but it has no opponent animal and hears
 * no changes.
 */
#include "game/menus/MultiplayerPin.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <string_view>

namespace korvun::game {

using korvun::engine::StateSprite;

namespace {
/// The rings each player's pin shows around the animal, drawn in the player's colour.
constexpr std::string_view kLocalRing = "menus/pin_ring_local";
constexpr std::string_view kOpponentRing = "menus/pin_ring_opponent";
} // namespace

MultiplayerPin& MultiplayerPin::Build(eng::Transform& parent, DoruvMultiplayerController* controller)
{
    eng::UiRect& rect = AddRect(parent, "Player Pin", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 56, 56 });
    eng::Image& ring = rect.GetEntity().Add<eng::Image>();
    StateSprite& states = rect.GetEntity().Add<StateSprite>();
    states.image = &ring;
    StateSprite::Bundle local(LOCAL_STATE, eng::Resources::LoadSprite(kLocalRing));
    StateSprite::Bundle opponent(OPPONENT_STATE, eng::Resources::LoadSprite(kOpponentRing));
    StateSprite::Bundle empty(EMPTY_STATE, nullptr);
    empty.color = { 0, 0, 0, 0 };
    states.images = { local, opponent, empty };
    // Index into the images list just above, so 2 is the empty state: a new pin stays invisible
    // until Show.
    states.initialStateIndex = 2;
    eng::UiRect& face = AddRect(rect.GetTransform(), "Animal", { 0.1f, 0.1f }, { 0.9f, 0.9f });
    eng::Image& animal = face.GetEntity().Add<eng::Image>();
    animal.preserveAspect = true;
    animal.SetEnabled(false);
    MultiplayerPin& pin = rect.GetEntity().Add<MultiplayerPin>();
    pin.multiplayerController = controller;
    pin.selectedPlayerStateSprite = &states;
    pin.animalSprite = &animal;
    return pin;
}

void MultiplayerPin::Show(bool forLocalPlayer)
{
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    if (selectedPlayerStateSprite)
        selectedPlayerStateSprite->SwitchState(forLocalPlayer ? LOCAL_STATE : OPPONENT_STATE);
    if (!forLocalPlayer && animalSprite) {
        // In versus the two animals face each other.
        bool coop = true;
        if (multiplayerController) {
            const auto& launch = multiplayerController->menuLauncher();
            // Missing launch data or metadata counts as co-op, which leaves the picture
            // unmirrored; versus flips it with an x scale of -1.
            coop = !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
        }
        animalSprite->GetTransform().SetLocalScale({ coop ? 1.0f : -1.0f, 1.0f, 1.0f });
    }
    // Must come after SwitchState, whose state it reads, and before the next line, which enables
    // the image only if a sprite was found.
    OnAnimalChange();
    if (animalSprite && !animalSprite->Enabled() && animalSprite->sprite) animalSprite->SetEnabled(true);
    // Dropping the old listener first keeps repeated Show calls from stacking up several.
    UnsubscribeAnimalChangeListeners();
    if (multiplayerController) {
        // Remembered separately so that the listener is removed from the controller it was added
        // to, even if multiplayerController is reassigned meanwhile.
        m_listenedTo = multiplayerController;
        m_animalListener = multiplayerController->animalChange.Add([this] { OnAnimalChange(); });
    }
}

void MultiplayerPin::OnAnimalChange()
{
    if (!selectedPlayerStateSprite || !animalSprite) return;
    const std::string state = selectedPlayerStateSprite->GetState();
    const Animal* animal = nullptr;
    if (state == OPPONENT_STATE) {
        animal = multiplayerController ? multiplayerController->opponentAnimal : nullptr;
    } else if (state == LOCAL_STATE) {
        animal = &Animal::FindByIdent(DoRUV::Above(*this).settings().multiplayerAnimal);
    }
    // In the empty state, or with no opponent animal known, animal is null and both the last shown
    // animal and the sprite stay as they were.
    if (animal) shownAnimal = animal;
    // An animal whose picture the data lacks leaves the pin's own colour.
    if (animal) animalSprite->sprite = animal->HasIcon() ? animal->LoadSprite() : nullptr;
}

void MultiplayerPin::Hide()
{
    if (selectedPlayerStateSprite) selectedPlayerStateSprite->SwitchState(EMPTY_STATE);
    if (animalSprite && animalSprite->Enabled()) animalSprite->SetEnabled(false);
    UnsubscribeAnimalChangeListeners();
}

void MultiplayerPin::UnsubscribeAnimalChangeListeners()
{
    if (m_animalListener && m_listenedTo) m_listenedTo->animalChange.Remove(*m_animalListener);
    m_animalListener.reset();
    m_listenedTo = nullptr;
}

} // namespace korvun::game
