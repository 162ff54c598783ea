#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace korvun::game::test {

/// The fixture world with its token collection on the world's object.
class TokenWorldRig {
public:
    TokenWorldRig() { tokens = &fixture.world->GetEntity().Add<WorldTokens>(); }

    Token& Spawn(const std::string& zone, const std::string& path = "prefabs/tokens/Marker")
    {
        ZoneController& into = fixture.Zone(zone);
        Token* token = tokens->SpawnToken(into, into.position(), path, true);
        if (token == nullptr) throw std::runtime_error("no token from " + path);
        return *token;
    }

    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
};

/// The same as a test fixture.
class TokenWorld : public testing::Test, public TokenWorldRig { };

} // namespace korvun::game::test
