// The in-game windows' component types, kept in every program that links them so layouts can name them.

#include "game/hud/ChallengeSeedOverrideInput.h"
#include "game/hud/CommandOverview.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/DecisionWindow.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndGameCardTutorial.h"
#include "game/hud/EndStatsCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/FeatureToggles.h"
#include "game/hud/GameDecisionButton.h"
#include "game/hud/GameOverWindow2d.h"
#include "game/hud/GameOverWindow3d.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/InGameMultiplayerPin.h"
#include "game/hud/ListInitiativeHistoryItem.h"
#include "game/hud/ProgressBarLIP.h"
#include "game/hud/RegionWindowCard.h"
#include "game/hud/SendChallengeNotificationsPopup.h"
#include "game/hud/SocialShareCard.h"
#include "game/hud/TechCardView.h"
#include "game/hud/TutorialChains.h"
#include "game/hud/VersusSkillChangePanel.h"

#include "eng/core/ComponentType.h"

// Each type named here has its header among the includes above, so a new component needs both an
// include there and its name in this list. The ENG_SCRIPT line in a class's own header is a
// separate step and does not add the class here. A type that only layout data names has no
// reference in code, and linkers commonly leave out library objects that nothing refers to. The
// names are fully qualified because the macro stands outside the namespaces; HexGridGraphic comes
// from korvun::ui, the others from korvun::game.
ENG_COMPONENT_LIBRARY(game_hud, korvun::game::DecisionOutcome, korvun::game::DecisionWindow,
    korvun::game::FeatureToggles, korvun::game::GameDecisionButton, korvun::game::SendChallengeNotificationsPopup,
    korvun::game::ChallengeSeedOverrideInput, korvun::game::CommandWindow, korvun::game::CommandOverview,
    korvun::game::TechCardView, korvun::ui::HexGridGraphic, korvun::game::ListInitiativeHistoryItem,
    korvun::game::TutorialChains, korvun::game::ProgressBarLIP, korvun::game::GameOverWindow2d,
    korvun::game::GameOverWindow3d, korvun::game::EndGameCard, korvun::game::EndGameCardTutorial,
    korvun::game::EndStatsCard, korvun::game::EndStatsCard3d, korvun::game::SocialShareCard,
    korvun::game::RegionWindowCard, korvun::game::VersusSkillChangePanel, korvun::game::InGameMultiplayerPin)
