#pragma once

namespace httplib {
class Server;
}

namespace korvun::services {

struct ServiceContext;

/// The game service's requests: remote settings, the news and the billboard's poll, the weekly challenge's
/// start, the match statistics (games in progress, the ban check, the host's reports), the share page, the
/// contact form and analytics.
void AddGameServiceRoutes(httplib::Server& server, ServiceContext& context);

} // namespace korvun::services
