#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

namespace eng {
class Entity;
class Label;
} // namespace eng

namespace korvun::game {

class GameOverWindow;
class ScoreCard;

/// The card that replaces all others at the end of a tutorial ("tutorial"): it records the tutorial as completed,
/// congratulates, says what to take next and offers the next tutorial or the help pages.
class EndGameCardTutorial : public korvun::engine::Card<GameOverWindow> {
    ENG_SCRIPT(EndGameCardTutorial, 0)
    ENG_METHODS(OnClickNext, OnClickExit)

public:
    /// Records the completed tutorial and fills the texts; the score card itself is not read.
    void InitWithScoreCard(const ScoreCard& card);
    /// Into the next tutorial.
    void OnClickNext();
    /// To the help pages.
    void OnClickExit();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> result;
    eng::Handle<eng::Label> endMessage;
    eng::Handle<eng::Entity> nextButton;
};

} // namespace korvun::game
