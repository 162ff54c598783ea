#include "apps/vesko-services/ScenarioUploads.h"

#include "foundation/data/ZipManager.h"

#include "eng/io/Files.h"
#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <string>
#include <system_error>

namespace korvun::services {

namespace fs = std::filesystem;
using korvun::engine::ZipManager;

namespace {

/// Removes the staging folder however the check ends.
struct Staged {
    fs::path folder;
    ~Staged()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at)
{
    return (uint32_t { bytes[at] } << 24) | (uint32_t { bytes[at + 1] } << 16) | (uint32_t { bytes[at + 2] } << 8)
        | uint32_t { bytes[at + 3] };
}

} // namespace

eng::IoValue<std::vector<uint8_t>> ScenarioUploads::ServedArchive(
    std::span<const uint8_t> upload, const fs::path& staging)
{
    using Result = eng::IoValue<std::vector<uint8_t>>;
    if (upload.empty()) return Result::Failure("The archive is empty.");
    Staged staged { staging };
    std::error_code error;
    fs::remove_all(staging, error);
    const fs::path unpacked = staging / "scenario";
    try {
        ZipManager::Caps caps;
        caps.entryBytes = kLargestUnpackedBytes;
        caps.totalBytes = kLargestUnpackedBytes;
        caps.entries = kLargestEntries;
        ZipManager::DecompressZipArchive(upload, "the upload", unpacked.string(), ZipManager::EntryNames::Utf8, caps);
    } catch (const std::exception& refused) {
        return Result::Failure(std::string("The archive was refused: ") + refused.what());
    }
    const fs::path meta = unpacked / "meta.json";
    if (!fs::is_regular_file(fs::symlink_status(meta, error)))
        return Result::Failure("The archive holds no scenario: there is no meta.json at its top.");
    auto text = eng::ReadFileText(meta, 1u << 20);
    if (text.HasError()) return Result::Failure("The scenario's meta.json cannot be read: " + text.ErrorText());
    std::string refusal;
    const auto document = eng::ParseJsonText(text.Value(), refusal);
    if (!document || !document->is_object())
        return Result::Failure(
            "The scenario's meta.json is not a JSON object" + (refusal.empty() ? std::string() : ": " + refusal));
    const fs::path served = staging / "served.zip";
    ZipManager::CreateZipArchive(unpacked.string(), served.string(), true);
    auto bytes = eng::ReadFileText(served, static_cast<std::uintmax_t>(kLargestUnpackedBytes) * 2);
    if (bytes.HasError()) return Result::Failure("The archive could not be packed again: " + bytes.ErrorText());
    return std::vector<uint8_t>(bytes.Value().begin(), bytes.Value().end());
}

eng::IoResult ScenarioUploads::CheckIcon(std::span<const uint8_t> png)
{
    static constexpr uint8_t kSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The signature, then the header chunk: its length (13), "IHDR", the width and the height.
    if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())
        || BigEndian(png, 8) != 13 || png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R')
        return eng::IoResult::Failure("The icon is not a PNG picture.");
    const uint32_t width = BigEndian(png, 16);
    const uint32_t height = BigEndian(png, 20);
    if (width == 0 || height == 0 || width > kLargestIconSide || height > kLargestIconSide)
        return eng::IoResult::Failure("The icon is " + std::to_string(width) + " by " + std::to_string(height)
            + " pixels; an icon may be at most " + std::to_string(kLargestIconSide) + " on each side.");
    return eng::IoResult::Success();
}

} // namespace korvun::services
