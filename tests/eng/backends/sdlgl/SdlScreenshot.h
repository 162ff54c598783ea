#pragma once

#include "tests/apps/vesko/ScreenshotComparison.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"

#include <filesystem>
#include <string>

namespace eng::test {

/// Writes the next frame into `folder` under the reference's name and compares it with the reference:
/// empty when it matches, else what went wrong (see CheckAgainstReference). `masked` leaves live figures out.
inline std::string NextFrameAgainstReference(SdlGlBackend& backend, Engine& engine, const std::filesystem::path& folder,
    const std::string& name, const std::vector<MaskedRect>& masked = {})
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path screenshot = folder / name;
    std::filesystem::remove(screenshot);
    backend.RequestScreenshot(screenshot);
    engine.Tick();
    if (backend.GetScreenshotStatus() != ScreenshotStatus::Written) return "the screenshot was not written";
    return CheckAgainstReference(screenshot, name, masked).failure;
}

} // namespace eng::test
