#include "apps/vesko-services/ServiceContext.h"

#include "apps/vesko-services/Secrets.h"
#include "apps/vesko-services/ServiceRequests.h"

#include <unistd.h>

#include <httplib.h>

namespace korvun::services {

ServiceContext::ServiceContext(
    std::filesystem::path folder, ServiceSettings given, std::unique_ptr<ServiceDatabase> db, LogLine logLine)
    : dataFolder(std::move(folder))
    , settings(std::move(given))
    , database(std::move(db))
    , accounts(*database)
    , scenarios(*database)
    , gameService(*database)
    , files(dataFolder, logLine)
    , accountLimiter(settings.accountRequestsPerMinute / 60.0, std::max(5.0, settings.accountRequestsPerMinute / 2.0))
    , log(std::move(logLine))
{
}

int64_t ServiceContext::Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ServiceContext::PublicUrl(const httplib::Request& request) const
{
    if (!settings.publicUrl.empty()) return settings.publicUrl;
    const std::string host = request.get_header_value("Host");
    // Only a host name or address and a port: anything else a client puts there stays out of the links.
    const bool plain = !host.empty() && host.size() <= 255
        && host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]")
            == std::string::npos;
    return plain ? "http://" + host : listeningUrl;
}

std::optional<AccountRecords::Account> ServiceContext::SessionAccount(
    const httplib::Request& request, const std::map<std::string, std::string>& form)
{
    const std::string token = requests::SessionToken(request, form);
    if (token.empty()) return std::nullopt;
    return accounts.SessionAccount(Secrets::TokenDigest(token), Now());
}

std::filesystem::path ServiceContext::NewStagingFolder()
{
    // The process id too: two services on one data folder never share a staging folder.
    return dataFolder / "staging" / (std::to_string(::getpid()) + "-" + std::to_string(stagingCount.fetch_add(1)));
}

} // namespace korvun::services
