#pragma once

#include "game/menus/MenuScreen2d.h"
#include "game/menus/OperationNameDraft.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class LaunchData;

/// The phone's operation name screen: two drawn words, each re-rolled with a tap and undone one step at a time,
/// or a name typed in. Leaving forward stores the name in the launch description (in a campaign as the campaign's
/// name), remembers the words and the typed name, counts the game as started and goes on to the arcade choice or
/// the preloader.
class MenuOperationName : public MenuScreen2d {
    ENG_SCRIPT(MenuOperationName, 0)

public:
    using History = OperationNameDraft::History;

    OperationNameDraft draft; ///< The name and its two cards.
    eng::Handle<eng::Label> instructions;
    eng::Handle<eng::Button> editButton;
    std::string editButtonState; ///< "pencil" while drawing, "shuffle" while typing.
    eng::Handle<eng::Label> nextButtonText;
    eng::Handle<eng::Button> nextButton;

    static MenuOperationName& Build(eng::Transform& canvas);

    void GoLeftWord() { draft.GoLeftWord(); }
    void GoRightWord() { draft.GoRightWord(); }
    void GoUndo() { draft.GoUndo(); }
    void GoValueChanged() { draft.GoValueChanged(); }
    void GoEndEdit() { draft.GoEndEdit(); }
    void GoToggleMode();
    void GoStartGame();
    bool IsRandomMode() const { return draft.IsRandomMode(); }
    std::string GetCombinedWord() const { return draft.GetCombinedWord(); }
    std::string GetOperationName() const { return draft.GetOperationName(); }
    void ApplyRandomMode(bool showRandomMode, bool firstTime);
    void ReloadGui() { draft.ReloadGui(); }
    void StartCampaign();
    void StartGame();
    /// The counters and analytics of a game started from the set-up screens.
    void CountStartedGame(const LaunchData& launch) const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
