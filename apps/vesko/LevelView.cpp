#include "LevelView.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/menus/InGameInterface.h"
#include "game/world/DrawnDebugRenderModes.h"
#include "game/world/GlobalState.h"
#include "game/world/LevelFile.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneDocument.h"
#include "eng/res/SceneFile.h"

namespace {

/// The level's world starts on its first frame; the view waits that long.
constexpr int kFramesToBuildTheWorld = 2;

/// A debug view the map draws, by its name; none for another name or a view not drawn yet.
std::optional<korvun::game::DebugRenderMode> ViewNamed(const std::string& name)
{
    const std::optional<int64_t> value
        = EngEnumInfo(eng::EnumTag<korvun::game::DebugRenderMode> {}).ValueOf(name, true);
    if (!value) return std::nullopt;
    const auto mode = static_cast<korvun::game::DebugRenderMode>(*value);
    if (!korvun::game::IsDrawnDebugRenderMode(mode)) return std::nullopt;
    return mode;
}

std::string DrawnViewNames()
{
    std::string names;
    for (const korvun::game::DebugRenderMode mode : korvun::game::DrawnDebugRenderModes())
        names += (names.empty() ? "" : ", ") + korvun::game::DebugRenderModeName(mode);
    return names;
}

} // namespace

std::optional<std::string> LevelView::Open(eng::Engine& engine, const std::filesystem::path& level_file,
    const std::optional<std::string>& debug_view, Layout layout, korvun::game::TutorialMode tutorial)
{
    const com::korvunworks::foundation::Error<korvun::game::LevelFile> level
        = korvun::game::LevelFile::Check(level_file, korvun::game::LevelFile::TerrainSheetOf(level_file));
    if (level.HasError()) return level.ErrorText();
    if (debug_view && !ViewNamed(*debug_view))
        return "there is no debug view '" + *debug_view + "'; the views are " + DrawnViewNames();
    m_debug_view = debug_view;
    m_layout = layout;
    m_level = level.GetValue();
    // A level lives in a data folder's "levels" folder, beside the sheets it names.
    eng::SetPackagedDataFolder(m_level.dataFolder);
    // The level is built from the document its check parsed: the file is read and parsed once.
    eng::UseSceneFiles(engine.GetScenes(), m_level.scene, m_level.document);
    m_level.document.reset(); // the scene loader holds it until the level is built
    // Every game starts with no pause, dialog or menu held, whatever the previous one left.
    korvun::game::GlobalState::Reset();
    m_load = engine.GetScenes().Load(m_level.scene);
    if (tutorial != korvun::game::TutorialMode::None)
        korvun::game::WorldController::LaunchWhenLoaded(
            *m_load, korvun::game::LaunchData::ForTutorial(tutorial), korvun::game::App::SharedPlayerSettings());
    m_pending = true;
    return std::nullopt;
}

std::optional<std::string> LevelView::AfterFrame(eng::Engine& engine)
{
    if (!m_pending) return std::nullopt;
    const std::string named = "level file \"" + m_level.file.string() + "\"";
    if (m_load && m_load->IsDone() && !m_load->Error().empty()) {
        m_pending = false;
        return named + " cannot be loaded: " + m_load->Error();
    }
    korvun::game::WorldController* world = engine.GetScenes().FindOfType<korvun::game::WorldController>();
    if (world == nullptr || world->simulation == nullptr) {
        if (m_load && m_load->IsDone() && ++m_frames > kFramesToBuildTheWorld) {
            m_pending = false;
            return named + " loaded without a world that starts";
        }
        return std::nullopt;
    }
    if (++m_frames < kFramesToBuildTheWorld) return std::nullopt;
    m_pending = false;
    std::optional<korvun::game::DebugRenderMode> view;
    if (m_debug_view) view = ViewNamed(*m_debug_view);
    if (auto refused = korvun::game::BringUpInterface(
            engine, *world, engine.GetScenes().ActiveScene(), m_layout == Layout::Desktop, view))
        return named + ": " + *refused;
    return std::nullopt;
}
