#pragma once

#include "eng/io/Folders.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace korvun::engine::testing {

/// A fresh temporary folder for one test, made the persistent data folder while it lives and removed
/// with everything in it afterwards.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> s_counter { 0 };
        m_path = std::filesystem::temp_directory_path()
            / ("vesko-fdata-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        eng::SetPersistentFolder(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace korvun::engine::testing
