#pragma once

namespace httplib {
class Server;
}

namespace korvun::services {

struct ServiceContext;

/// The scenario-sharing server under "/quellmark": browsing with its tabs, search, tags and paging, downloads
/// by address, update checks, ratings and reports, publishing, updating and deleting for a logged-in account;
/// and its account service under "/quellmark/account".
void AddSharingRoutes(httplib::Server& server, ServiceContext& context);
void AddAccountRoutes(httplib::Server& server, ServiceContext& context);

} // namespace korvun::services
