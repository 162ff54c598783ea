#pragma once

#include "game/menus/MenuScreen3d.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/data/SaveMeta.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Perk;
class PerkIcon;

/// The desktop's way back into a campaign: with a game saved in the middle of a campaign map it shows that save's
/// header and Continue resumes it; without one it shows the campaign's next stage with the tactics gained so far
/// and Continue goes on to the pick due or the next map. Forfeit ends the campaign after a question.
class CampaignLoadPanel3d : public MenuScreen3d {
    ENG_SCRIPT(CampaignLoadPanel3d, 0)

public:
    eng::Handle<eng::Entity> nextCampaignStage;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Image> previewImage;
    eng::Handle<eng::Label> map;
    eng::Handle<eng::Label> govenor;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> reputation;
    eng::Handle<eng::Label> stability;
    eng::Handle<eng::Label> peaceProgress;
    eng::Handle<eng::Label> gamedate;
    std::vector<eng::Handle<eng::Entity>> noQuicksaveUI;
    std::vector<eng::Handle<eng::Entity>> yesQuicksaveUI;
    eng::Handle<eng::Entity> rebelPerksHeader;
    eng::Handle<eng::Entity> playerPerksHeader;
    eng::Handle<eng::UiRect> playerIcons;
    eng::Handle<eng::UiRect> rebelIcons;
    std::vector<eng::Handle<PerkIcon>> playerPerkIcons;
    std::vector<eng::Handle<PerkIcon>> rebelPerkIcons;
    bool containsQuickSave = false;
    eng::Handle<eng::Button> continueButton;
    eng::Handle<eng::Button> forfeitButton;

    static CampaignLoadPanel3d& Build(eng::Transform& canvas);

    /// Whether a file of the save folder holds the campaign quick save's name.
    static bool HasCampaignQuickSave();
    /// The newest campaign quick save's header; none, logged, when none can be read.
    static std::optional<korvun::engine::SaveMeta> GetQuicksaveFileMeta();

    MenuScreen* GetRedirect(bool isGoingForward, MenuScreen* current) override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    /// Continue: the quick save, else the campaign's next step.
    void Load();
    /// Forfeit, after its question.
    void Delete();
    void ConfigureMetaData(bool quicksave);
    void PopulateMeta(const korvun::engine::SaveMeta& meta);
    void CreatePerkIcons(const std::vector<const Perk*>& perks, bool player);

private:
    std::optional<PerkIconProcessor> m_icons;
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
