#include "eng/core/ComponentType.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Scene and template files name component types the program's own code may never mention; each library the
// tokens build on brings its whole table into this program, however the libraries are linked. The types below
// are named here only as text.
TEST(ComponentLibrariesTest, EveryLibraryTheTokensBuildOnNamesItsTypesToSceneFiles)
{
    struct Case {
        std::string_view library;
        std::string_view type;
    };
    const Case cases[] = {
        { "game_tokens", "korvun.game.GiftTokenHandle" },
        { "game_map", "korvun.game.ZoneLooks" },
        { "game_world", "korvun.game.DebugViewHover" },
        { "game_insurgents", "korvun.game.Footprints" },
        { "game_app", "korvun.game.InterfaceScaler" },
        { "eng_ui", "eng.ContentSizeFitter" },
        { "eng_anim", "eng.ParticleSystemRenderer" },
        { "eng_physics", "eng.MeshCollider" },
        { "eng_render", "eng.LineRenderer" },
        { "eng_audio", "eng.AudioListener" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const eng::ComponentType* type = eng::ComponentTypes::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type << " is not known to the program";
        EXPECT_EQ(type->name, c.type);
        EXPECT_NE(type->create, nullptr) << "a scene file can make one";
    }
}

} // namespace
