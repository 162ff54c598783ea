#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// The crash reporter as the game uses it: named texts it attaches to the report of a crash, so that a report
/// tells which game was running. This build sends no reports; the stand-in keeps the keys as the next report
/// would carry them.
class CrashReporter {
public:
    using Metadata = std::vector<std::pair<std::string, std::optional<std::string>>>;

    virtual ~CrashReporter() = default;

    /// Sets a key's text; none leaves the key without a value. A key keeps the place it was first set at.
    virtual void SetUserMetadata(std::string_view key, std::optional<std::string> value);
    Metadata UserMetadata() const;
    /// The key's text; none when it has no value or was never set.
    std::optional<std::string> Value(std::string_view key) const;

    /// The reporter of this run: one stand-in without keys, until another is installed.
    static std::shared_ptr<CrashReporter> Shared();
    static void InstallShared(std::shared_ptr<CrashReporter> reporter);

private:
    mutable std::mutex m_mutex;
    Metadata m_metadata;
};

} // namespace platform
