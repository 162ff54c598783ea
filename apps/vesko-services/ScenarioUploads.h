#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace korvun::services {

/// What a publisher uploads, checked before it is kept. An archive is unpacked as the game unpacks a download
/// (the game's own archive reader: no name that leaves its folder, no absolute name, no link, no entry larger
/// than it says, nothing past the caps) into a staging folder of its own, must hold a scenario ("meta.json", a
/// JSON object, at its top), and is packed again as the game downloads it: its files under one top folder
/// "scenario". An icon must be a PNG picture of a bounded size.
class ScenarioUploads {
public:
    static constexpr int64_t kLargestUnpackedBytes = 32LL << 20;
    static constexpr int64_t kLargestEntries = 2000;
    static constexpr uint32_t kLargestIconSide = 2048;

    /// The archive to serve for an upload; `staging` is a folder of the service's own that this call may fill
    /// and always empties again.
    static eng::IoValue<std::vector<uint8_t>> ServedArchive(
        std::span<const uint8_t> upload, const std::filesystem::path& staging);
    static eng::IoResult CheckIcon(std::span<const uint8_t> png);
};

} // namespace korvun::services
