// Zip archives: the bytes as a downloaded scenario archive, extracted into a fresh folder. An archive is either
// refused with a ZipError naming it and the cause, or extracted within the caps on entries and sizes, and nothing
// is ever written outside the target folder. The archive is read by the system's zip library, built without the
// sanitizers: what this target holds is our side, the checks made on every entry before anything is written.

#include "fuzz/FuzzSupport.h"

#include "foundation/data/ZipManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    const fs::path sandbox = environment.Persistent() / "zip";
    const fs::path target = sandbox / "target";
    std::error_code error;
    fs::remove_all(sandbox, error);
    fs::create_directories(target);
    using korvun::engine::ZipManager;
    bool extracted = false;
    try {
        ZipManager::DecompressZipArchive(
            vesko_fuzz::Bytes(data, size), "fuzz.zip", target.string(), ZipManager::EntryNames::Utf8);
        extracted = true;
    } catch (const korvun::engine::ZipError& refused) {
        const std::string_view text = refused.what();
        const std::string_view named = "The archive 'fuzz.zip' cannot be ";
        const size_t cause = text.find(": ");
        if (text.rfind(named, 0) != 0 || cause == std::string_view::npos || cause + 2 == text.size())
            vesko_fuzz::Broken("an archive refused without its name and a cause");
    }
    if (!extracted && (!fs::is_directory(target) || !fs::is_empty(target)))
        vesko_fuzz::Broken("a refused archive changed the target folder");
    // Whatever happened, the sandbox holds the target folder and nothing beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox))
        if (entry.path() != target) vesko_fuzz::Broken("an entry was written outside the target folder");
    int64_t files = 0; // folders are not counted: one entry's path may make several
    int64_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
        if (entry.is_symlink()) vesko_fuzz::Broken("a link was extracted");
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto bytes = static_cast<int64_t>(entry.file_size());
        if (bytes > ZipManager::MAX_ENTRY_BYTES) vesko_fuzz::Broken("an entry larger than the cap was extracted");
        total += bytes;
    }
    if (extracted && (files > ZipManager::MAX_ENTRIES || total > ZipManager::MAX_TOTAL_BYTES))
        vesko_fuzz::Broken("an archive beyond the caps on entries or bytes was extracted");
    if (fs::exists(environment.Persistent() / "escaped.txt") || fs::exists(environment.Packaged() / "escaped.txt"))
        vesko_fuzz::Broken("an entry escaped the sandbox");
    fs::remove_all(sandbox, error);
    return 0;
}
