// Zip archives: the bytes as a downloaded scenario archive, extracted into a fresh folder. An archive is either
// refused with a ZipError, leaving the target as it was (empty), or extracted, and nothing is ever written
// outside the target folder.

#include "fuzz/FuzzSupport.h"

#include "foundation/data/ZipManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
    bool refused = false;
    try {
        korvun::engine::ZipManager::DecompressZipArchive(
            vesko_fuzz::Bytes(data, size), "fuzz.zip", target.string(), korvun::engine::ZipManager::EntryNames::Utf8);
    } catch (const korvun::engine::ZipError&) {
        refused = true;
    }
    if (refused && (!fs::is_directory(target) || !fs::is_empty(target)))
        vesko_fuzz::Broken("a refused archive changed the target folder");
    // Whatever happened, the sandbox holds the target folder and nothing beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox))
        if (entry.path() != target) vesko_fuzz::Broken("an entry was written outside the target folder");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target))
        if (entry.is_symlink()) vesko_fuzz::Broken("a link was extracted");
    if (fs::exists(environment.Persistent() / "escaped.txt") || fs::exists(environment.Packaged() / "escaped.txt"))
        vesko_fuzz::Broken("an entry escaped the sandbox");
    fs::remove_all(sandbox, error);
    return 0;
}
