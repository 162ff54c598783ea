#pragma once

#include "game/menus/MenuScreen3d.h"
#include "game/menus/OperationNameDraft.h"
#include "game/menus/StampSequence.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class LaunchData;

/// The desktop's operation name screen: the same drawn or typed name as the phone's. Leaving forward goes on to
/// the arcade choice, or stamps the dossier with the difficulty's seal, waits a second and starts the game.
class MenuOperationName3d : public MenuScreen3d {
    ENG_SCRIPT(MenuOperationName3d, 0)

public:
    OperationNameDraft draft; ///< The name and its two cards.
    eng::Handle<eng::Button> modeButton;
    eng::Handle<eng::Label> nextButtonText;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    /// The seal of each difficulty; the one in use fades in when the game starts.
    eng::Handle<eng::Image> casualStamp;
    eng::Handle<eng::Image> normalStamp;
    eng::Handle<eng::Image> brutalStamp;
    eng::Handle<eng::Image> activeStamp;
    StampSequence stamp;
    eng::Handle<eng::Label> campaignDescription;
    /// The dossier's file on the game to come: the operation, its region, governor, advisors, difficulty and what
    /// the insurgents are like.
    eng::Handle<eng::Label> dossier;
    bool isCampaign = false;

    static MenuOperationName3d& Build(eng::Transform& canvas);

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
    void ReloadGui();
    /// The dossier's lines for the launch being set up, the name as it stands.
    std::string DossierText() const;
    void StartGame();
    void BeginStampAnimationSequence();
    void ConfigureForCampaign();
    void ConfigureForStandard();
    void OnBack();

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

protected:
    void OnFrame() override;

private:
    std::vector<eng::Connection> m_connections;
    std::string m_dossierName; ///< The name the dossier shows, so that a re-roll or a keystroke shows at once.
};

} // namespace korvun::game
