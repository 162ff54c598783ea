#pragma once

namespace eng {
class Scene;
}

namespace korvun::game {

class DoRUV;
class MenuHome;
class MenuHome3d;
class MenuMapSelect;
class MenuMapSelect3d;
class MenuMapSpecial;
class MenuPlay;
class MenuScreen;
class MenuSettings3d;

/// The front end's screens as one menu scene holds them.
struct FrontEndScreens {
    DoRUV* root = nullptr;
    MenuScreen* home = nullptr; ///< The layout's.
    MenuHome* phoneHome = nullptr;
    MenuHome3d* desktopHome = nullptr;
    MenuSettings3d* settings = nullptr;
    MenuPlay* play = nullptr;
    MenuMapSelect* mapSelect = nullptr; ///< The phone's.
    MenuMapSpecial* specialMaps = nullptr; ///< The phone's.
    MenuMapSelect3d* mapSelect3d = nullptr; ///< The desktop's.
    MenuScreen* preloader = nullptr; ///< The layout's.
};

/// Builds the menu scene of a layout: its camera, the menu canvas with the layout's root and every screen wired to
/// the screens it leads to (home, settings, play, the layout's map select, the phone's special maps, preloader) and
/// the scene's key listener.
FrontEndScreens BuildFrontEnd(eng::Scene& scene, bool desktop);

} // namespace korvun::game
