#pragma once

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"

namespace korvun::game::test {

/// A settings record of the test's own, handed to a game or the menus as another program would hand its own.
class GivenSettings final : public PlayerSettings {
public:
    explicit GivenSettings(GameSettings& record)
        : m_record(record)
    {
    }
    GameSettings& Get() override { return m_record; }
    bool IsRead() const override { return true; }

private:
    GameSettings& m_record;
};

} // namespace korvun::game::test
