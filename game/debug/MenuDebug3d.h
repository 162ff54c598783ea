#pragma once

#include "game/debug/MenuDebug.h"

#include <string>

namespace eng {
class Transform;
}

namespace korvun::game {
class DoRUV3d;
}

namespace korvun::menu {

/// The desktop's developer screen: the dump and the opening of an old save; it makes no buttons.
class MenuDebug3d : public MenuDebug {
    ENG_SCRIPT(MenuDebug3d, 0)

public:
    korvun::game::DoRUV3d* mainMenu3d() const;

    static MenuDebug3d& Build(eng::Transform& canvas);

    std::string TestOldSave(const std::string& rpath) override { return MenuDebug::TestOldSave(rpath); }
};

} // namespace korvun::menu
