#pragma once

#include "foundation/server/KorvunUGC.h"

#include <string>
#include <utility>

namespace com::korvunworks::foundation {

/// The scenario client of store builds: a client of the sharing server without an account.
class SteamShadowUGC : public KorvunUGC {
public:
    explicit SteamShadowUGC(std::string root)
        : KorvunUGC(std::move(root))
    {
    }
};

} // namespace com::korvunworks::foundation
