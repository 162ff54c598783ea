// The view toolkit's component types, kept in every program that links it so layouts can name them.

#include "game/view/AnimatedLine.h"
#include "game/view/AuthorityCard.h"
#include "game/view/AutoArrow.h"
#include "game/view/BattleBar.h"
#include "game/view/BottomBar.h"
#include "game/view/BuffCard.h"
#include "game/view/Cloak.h"
#include "game/view/Clock.h"
#include "game/view/CommandTier.h"
#include "game/view/CommandWorld2d.h"
#include "game/view/CommandWorld3d.h"
#include "game/view/Confirm.h"
#include "game/view/DebugLines.h"
#include "game/view/DollyTrack.h"
#include "game/view/EffectSystem.h"
#include "game/view/EventPopup.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameScreenWidgets.h"
#include "game/view/GameView.h"
#include "game/view/GenericPopup.h"
#include "game/view/Icons.h"
#include "game/view/InteractiveZones.h"
#include "game/view/KorvunButton.h"
#include "game/view/KorvunPolygonButton.h"
#include "game/view/KorvunScrollView.h"
#include "game/view/KorvunText.h"
#include "game/view/LetterboxCamera.h"
#include "game/view/ListBuffItem.h"
#include "game/view/ListNewsItem.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniCamera2d.h"
#include "game/view/MiniCamera3d.h"
#include "game/view/MiniView.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapKeyBundle.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapLayerFeatures.h"
#include "game/view/MinimapZoneButton.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/NotificationBox.h"
#include "game/view/ParticleDeathnote.h"
#include "game/view/PerkBox.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkMesh.h"
#include "game/view/PerkVisualContainer.h"
#include "game/view/PriorityButton.h"
#include "game/view/ProjectRow.h"
#include "game/view/Question.h"
#include "game/view/RainTextureProgram.h"
#include "game/view/RandomAnimator.h"
#include "game/view/RegionConsole.h"
#include "game/view/RegionWindow.h"
#include "game/view/SafeArea.h"
#include "game/view/ScreenSpace.h"
#include "game/view/ScreenSpaceObject.h"
#include "game/view/SecurityCard.h"
#include "game/view/SmallSceneComponents.h"
#include "game/view/StatsCard.h"
#include "game/view/TabGroup.h"
#include "game/view/TerrainObject.h"
#include "game/view/TetrisBar.h"
#include "game/view/ToolTip.h"
#include "game/view/ToolTipComponent.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"
#include "game/view/VerticalNotification.h"
#include "game/view/Window.h"
#include "game/view/WorldMapNotification.h"
#include "game/view/WorldOverview.h"
#include "game/view/YesIntelConsole.h"
#include "game/view/ZoneDroneCameraController.h"
#include "game/view/ZoneIdents.h"
#include "game/view/ZoneOverview.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/render/CustomRenderTexture.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"

// The macro stands at global scope, so each type is given with its full namespace, and its header
// has to be included above. The list and the includes do not match one to one, as some headers
// carry several types: GovernmentButton, Zones and Tab have no header named after them. A
// component added to the toolkit needs both its include and its entry here.
ENG_COMPONENT_LIBRARY(game_view, korvun::game::Clock, korvun::game::Confirm, korvun::game::EventPopup,
    korvun::game::GameCamera2d, korvun::game::BottomBar, korvun::game::ListNewsItem, korvun::game::NewsConsole,
    korvun::game::NewsPage, korvun::game::NoIntelConsole, korvun::game::NotificationBox, korvun::game::PerkBox,
    korvun::game::PerkIcon, korvun::game::PerkMesh, korvun::game::PerkVisualContainer, korvun::game::BuffCard,
    korvun::game::ListBuffItem, korvun::game::RegionConsole, korvun::game::YesIntelConsole, korvun::game::GameView,
    korvun::game::GameHUD3d, korvun::game::LetterboxCamera, korvun::game::Question, korvun::game::Tutorial,
    korvun::game::TutorialPopup, korvun::game::Window, korvun::game::ProjectRow, korvun::game::GenericPopup,
    korvun::game::GovernmentButton, korvun::game::NumberFillButton,
    // The world overview and its minimap with the minimap's features.
    korvun::game::WorldOverview, korvun::game::MultiplayerOverviewWindow, korvun::game::MinimapGraphic,
    korvun::game::Icons, korvun::game::ZoneIdents, korvun::game::InteractiveZones, korvun::game::MinimapZoneButton,
    korvun::game::MinimapLayer, korvun::game::MinimapKeyBundle, korvun::ui::Zones, korvun::ui::ZonesBackground,
    korvun::ui::Borders, korvun::ui::ExtraBorders, korvun::ui::ExtraWaterBorders, korvun::ui::Hinterlands,
    korvun::ui::Roads, korvun::ui::Water, korvun::game::WorldMapNotification,
    // The windows' live pictures and the zone overview's drone.
    korvun::engine::MiniCamera, korvun::engine::MiniCamera2d, korvun::engine::MiniCamera3d,
    korvun::engine::MiniNewsCamera, korvun::engine::MiniView, korvun::engine::DollyTrack,
    korvun::game::ZoneDroneCameraController,
    // The command centre's scene that the command window films.
    korvun::game::CommandTier, korvun::game::CommandWorld2d, korvun::game::CommandWorld3d,
    // The region window and its cards.
    korvun::game::RegionWindow, korvun::game::AuthorityCard, korvun::game::SecurityCard, korvun::game::StatsCard,
    // The interface kit's anchoring, arrows, cloak, tooltips and map pieces.
    korvun::engine::AnimatedLine2d, korvun::engine::AnimatedLine3d, korvun::engine::AutoArrow,
    korvun::engine::BattleBar2d, korvun::engine::BattleBar3d, korvun::engine::Cloak, korvun::engine::RandomAnimator,
    korvun::engine::ScreenSpace, korvun::engine::ScreenSpaceObject, korvun::engine::TerrainObject,
    korvun::engine::TetrisBar, korvun::engine::UIArrowHandle, korvun::engine::EffectSystem,
    korvun::engine::EffectSystem2d, korvun::engine::EffectSystem3d, korvun::engine::DebugLines,
    korvun::engine::SafeArea, korvun::engine::UIMatchToggle, korvun::engine::Hinterlands3d, korvun::engine::AddFonts,
    korvun::engine::Rotation, korvun::engine::RandNormalTest, korvun::engine::CustomRTRainUpdate,
    korvun::engine::ParticleDeathnote, korvun::engine::ParticleDeathnoteSubject, korvun::ui::ToolTip,
    korvun::ui::ToolTipComponent, korvun::ui::UIArrow, korvun::ui::VerticalNotification,
    // Buttons and tab rows.
    korvun::ui::KorvunButton, korvun::ui::KorvunPolygonButton, korvun::ui::KorvunScrollView, korvun::ui::Tab,
    korvun::ui::TabGroup, korvun::ui::TouchZone, korvun::ui::PriorityButton, korvun::ui::KorvunText)

namespace {

/// data/<path>.json of a custom render texture: its size, the program that computes it and the material whose
/// values the program reads.
struct CustomTextureFile {
    // Pixels. LoadCustomTexture accepts 1 to 2048 for each side on its own, so a texture need not
    // be square.
    int32_t width = 256;
    int32_t height = 256;
    // Compared with the names the loader knows; RainTextureProgram::kName is the one it accepts.
    std::string program;
    std::string material; ///< A material's resource path; none reads the program's defaults.
};
// The members are repeated by hand: one added to the struct is missing from this list until its
// name is added too.
ENG_RECORD(CustomTextureFile, width, height, program, material)

constexpr int32_t kLargestCustomTexture = 2048;

// Turns a record into a texture in steps that each may end the load: read the file, check the
// size, find the program, then fetch the material and build. Each refusal returns null. The
// pointer is typed void to suit the asset registry, but it points to a CustomRenderTexture and
// still destroys it as one, since a shared_ptr keeps its deleter through the conversion.
std::shared_ptr<void> LoadCustomTexture(std::string_view path)
{
    // Starts from the struct's defaults: 256 by 256 with no program and no material.
    CustomTextureFile file;
    // This exit makes no report of its own, unlike the two refusals below.
    if (eng::Resources::LoadRecord(path, file).HasError()) return nullptr;
    // Checked before anything is allocated, so that a mistyped size cannot ask for a huge texture.
    // 2048 by 1 passes; 0, -4 or 2049 on either side is refused.
    if (file.width < 1 || file.height < 1 || file.width > kLargestCustomTexture
        || file.height > kLargestCustomTexture) {
        // The limit is written out in this text, so a change to kLargestCustomTexture has to be
        // repeated here.
        eng::Resources::ReportBroken(path, "its size must be 1 to 2048 pixels a side");
        return nullptr;
    }
    // The programs the game has, by the name their files give.
    std::shared_ptr<const eng::CustomTextureProgram> program;
    // A new program needs a branch of its own here, with a kName that differs from the others; the
    // name in the file is matched exactly. Each texture gets its own program object, so two
    // textures that name the same program share no state through it.
    if (file.program == korvun::engine::RainTextureProgram::kName)
        program = std::make_shared<korvun::engine::RainTextureProgram>();
    else {
        // Returning here means that the texture built below has a program in every case. The
        // report quotes the name as the file gives it, which makes a misspelling easy to spot.
        eng::Resources::ReportBroken(path, "it names no known program: '" + file.program + "'");
        return nullptr;
    }
    // An empty path gives a null material without asking the resources for one. Whatever
    // LoadMaterial returns for a path is passed on unchecked, so a material does not decide
    // whether the texture loads.
    std::shared_ptr<eng::Material> material
        = file.material.empty() ? nullptr : eng::Resources::LoadMaterial(file.material);
    // Both pointers are moved into the texture and are empty afterwards; code added below has to
    // reach the program and the material through the texture.
    auto texture
        = std::make_shared<eng::CustomRenderTexture>(file.width, file.height, std::move(program), std::move(material));
    // The resource path becomes the texture's name, which ties it back to the file it came from.
    texture->name = std::string(path);
    return texture;
}

// Scene values name custom render textures by path; a missing or broken one computes nothing.
const bool game_view_assets = [] {
    // Two functions are registered for the type: the loader above, and a maker of an empty
    // texture, one pixel in size and without a program. The cast to void is written out because
    // the lambda has no declared return type and would otherwise return a pointer to the texture's
    // own type.
    eng::Resources::RegisterAssetLoader(eng::AssetInfoOf<eng::CustomRenderTexture>(), LoadCustomTexture,
        [] { return std::static_pointer_cast<void>(std::make_shared<eng::CustomRenderTexture>(1, 1, nullptr)); });
    // The value itself carries nothing; the constant exists so that its initialiser runs the
    // registration during static initialisation, before the program's own code asks for a texture.
    return true;
}();

} // namespace
