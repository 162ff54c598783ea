#include "platform/CrashReporter.h"

#include <algorithm>

namespace platform {

void CrashReporter::SetUserMetadata(std::string_view key, std::optional<std::string> value)
{
    std::lock_guard lock(m_mutex);
    const auto found
        = std::find_if(m_metadata.begin(), m_metadata.end(), [key](const auto& entry) { return entry.first == key; });
    if (found != m_metadata.end())
        found->second = std::move(value);
    else
        m_metadata.emplace_back(std::string(key), std::move(value));
}

CrashReporter::Metadata CrashReporter::UserMetadata() const
{
    std::lock_guard lock(m_mutex);
    return m_metadata;
}

std::optional<std::string> CrashReporter::Value(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [name, value] : m_metadata)
        if (name == key) return value;
    return std::nullopt;
}

namespace {

struct SharedReporter {
    std::mutex mutex;
    std::shared_ptr<CrashReporter> reporter = std::make_shared<CrashReporter>();
};

SharedReporter& Slot()
{
    static SharedReporter s_slot;
    return s_slot;
}

} // namespace

std::shared_ptr<CrashReporter> CrashReporter::Shared()
{
    std::lock_guard lock(Slot().mutex);
    return Slot().reporter;
}

void CrashReporter::InstallShared(std::shared_ptr<CrashReporter> reporter)
{
    std::lock_guard lock(Slot().mutex);
    Slot().reporter = reporter ? std::move(reporter) : std::make_shared<CrashReporter>();
}

} // namespace platform
