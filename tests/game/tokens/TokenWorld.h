#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace korvun::game::test {

/// The fixture world with its token collection on the world's object.
class TokenWorld : public testing::Test {
protected:
    TokenWorld() { tokens = &fixture.world->GetEntity().Add<WorldTokens>(); }

    Token& Spawn(const std::string& zone, const std::string& path = "prefabs/tokens/Marker")
    {
        ZoneController& into = fixture.Zone(zone);
        Token* token = tokens->SpawnToken(into, into.position(), path, true);
        if (token == nullptr) throw std::runtime_error("no token from " + path);
        return *token;
    }
    /// One turn of the token collection alone: no zone or region step runs.
    void TokenTurn() { tokens->SimulateQ0(fixture.Region(), *fixture.world); }
    bool Listed(const Token* token) const
    {
        for (const Token* standing : tokens->All())
            if (standing == token) return true;
        return false;
    }

    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
};

} // namespace korvun::game::test
