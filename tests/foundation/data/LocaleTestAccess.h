#pragma once

#include "foundation/data/Locale.h"

namespace korvun::engine {

/// What a test may do to the locale: start again from one that was never set up.
struct LocaleTestAccess {
    static void ForgetSetup() { Locale::ForgetSetup(); }
};

} // namespace korvun::engine
