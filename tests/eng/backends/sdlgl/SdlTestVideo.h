#pragma once

#include <SDL.h>

namespace eng::test {

/// SDL video held for the rest of the test process. Letting it stop would unload the GL driver, and the leak
/// checker of sanitizer builds would then report the driver's own allocations from a module it can no longer
/// name. Backends made in tests take and release their own share on top of this one.
inline bool KeepSdlVideoForTheProcess()
{
    static const bool ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return ready;
}

} // namespace eng::test
