/*
 * Puts one player's avatar and ownership state on a pin, or empties it. Show chooses an animal
 * index, switches the state sprite and enables the picture; Hide switches to the empty state and
 * disables the picture but leaves its sprite for the next Show to replace. Both skip a handle that
 * resolves to nothing.
 */
#include "game/hud/InGameMultiplayerPin.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/world/WorldController.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Fields.h"
#include "eng/ui/Image.h"

namespace korvun::game {

void InGameMultiplayerPin::Show(bool forLocalPlayer, WorldController& worldController)
{
    const LaunchData* game = worldController.launchdata.get();
    // The local branch never touches the launch data. Without launch data or an opponent in it the
    // index is -1, which belongs to no animal and so ends in the default picture.
    const int32_t ident = forLocalPlayer        ? worldController.playerSettings().Get().multiplayerAnimal
        : game != nullptr && game->opponentData ? game->opponentData->animalIndex
                                                : -1;
    if (korvun::engine::StateSprite* state = selectedPlayerStateSprite.Get())
        state->SwitchState(forLocalPlayer ? LOCAL_STATE : OPPONENT_STATE);
    eng::Image* image = animalSprite.Get();
    if (image == nullptr) return;
    image->sprite = Animal::FindByIdent(ident).LoadSprite();
    if (!image->Enabled()) image->SetEnabled(true);
}

void InGameMultiplayerPin::Hide()
{
    if (korvun::engine::StateSprite* state = selectedPlayerStateSprite.Get()) state->SwitchState(EMPTY_STATE);
    if (eng::Image* image = animalSprite.Get(); image != nullptr && image->Enabled()) image->SetEnabled(false);
}

void InGameMultiplayerPin::Reflect(eng::Fields& f)
{
    f.Add("selectedPlayerStateSprite", selectedPlayerStateSprite);
    f.Add("animalSprite", animalSprite);
}

} // namespace korvun::game
