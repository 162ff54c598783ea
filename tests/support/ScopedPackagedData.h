#pragma once

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"

#include <filesystem>

namespace test_support {

/// Makes a folder the packaged data folder for its lifetime, with the resource cache emptied on entry and on
/// exit, so that no test reads what another one loaded; the previous folder comes back afterwards.
class ScopedPackagedData {
public:
    explicit ScopedPackagedData(const std::filesystem::path& folder)
        : m_previous(eng::PackagedDataFolder())
    {
        eng::SetPackagedDataFolder(folder);
        eng::Resources::Reset();
    }
    ~ScopedPackagedData()
    {
        eng::SetPackagedDataFolder(m_previous);
        eng::Resources::Reset();
    }
    ScopedPackagedData(const ScopedPackagedData&) = delete;
    ScopedPackagedData& operator=(const ScopedPackagedData&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace test_support
