#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace test_support {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it when the object
/// goes. The process id and a count in its name keep test programs running side by side, and successive
/// folders of one program, apart.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "vesko-test")
        : TempFolder(prefix, std::filesystem::temp_directory_path())
    {
    }
    /// The same under another folder than the system's temporary one.
    TempFolder(std::string_view prefix, const std::filesystem::path& base)
    {
        static std::atomic<int> s_counter { 0 };
        m_path = base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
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

} // namespace test_support
