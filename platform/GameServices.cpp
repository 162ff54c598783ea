#include "platform/GameServices.h"

namespace platform {

bool GameServices::IsLocalUserAuthenticated() const
{
    std::lock_guard lock(m_mutex);
    return m_authenticated;
}

void GameServices::SetLocalUserAuthenticated(bool value)
{
    std::lock_guard lock(m_mutex);
    m_authenticated = value;
}

void GameServices::ReportProgress(std::string_view achievementId, double percentComplete, const Completion& done)
{
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(Report { std::string(achievementId), percentComplete });
    }
    if (done) done(true);
}

std::vector<GameServices::Report> GameServices::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

} // namespace platform
