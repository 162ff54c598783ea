/*
 * Supplies the constants that need code to produce: scenario lists, folders and addresses, names
 * for enumeration values, the texts of a campaign save and the figures of the running session. The
 * server addresses build on one another, and an empty base stays empty through the whole chain.
 * The save texts are assembled from the save's header, with the launcher and partner tables
 * turning its idents into entries. Unknown values yield a readable fallback instead of failing.
 */
#include "game/app/tables/Constants.h"

#include "game/app/shell/GameServiceEndpoint.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Engine.h"
#include "eng/io/Folders.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"

#include <chrono>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

const std::array<Constants::OfficialScenario, 24>& Constants::officialScenarioOrder()
{
    using O = OfficialScenario;
    // The array size must change together with the list: a shorter list would still compile and
    // fill the tail with the enumeration's zero value.
    static const std::array<O, 24> s_order { O::InsurgentTide, O::Plague, O::Drought, O::BeforeTheStorm,
        O::WingCommander, O::Airdrop, O::Genie, O::SecretInsurgents, O::OilControl, O::MadTanx, O::NoPause,
        O::CovertOps, O::DesolateFields, O::RedRoute, O::ImmortalFortress, O::AllRebelPerks, O::OnlyExperts,
        O::DarkTunnels, O::EmbassyEvacuation, O::FlyingFortress, O::TheArtOfWar, O::InsurgentTank, O::Omnigovernor,
        O::SouthernTropics };
    return s_order;
}

const std::array<Constants::OfficialScenario, 7>& Constants::markTheseAsNew()
{
    using O = OfficialScenario;
    // These are the first seven scenarios of officialScenarioOrder(), listed here in a different
    // sequence.
    static const std::array<O, 7> s_new { O::InsurgentTide, O::Plague, O::Airdrop, O::Genie, O::Drought,
        O::WingCommander, O::BeforeTheStorm };
    return s_new;
}

std::filesystem::path Constants::SaveLocation()
{
    return eng::PersistentFolder();
}
std::string Constants::StorePageURL()
{
    return korvun::engine::Format("market://details?id={0}", Bundle);
}
std::string Constants::RateusURL()
{
    return StorePageURL();
}
std::string Constants::ServerRootURL()
{
    const std::string base = GameServiceEndpoint::BaseUrl();
    // Without this test a missing base would give "/quellmark", which is no longer empty, and
    // PushTokenURL() would build on it.
    return base.empty() ? std::string {} : base + "/quellmark";
}
std::string Constants::PushTokenURL()
{
    const std::string root = ServerRootURL();
    return root.empty() ? std::string {} : root + "/push/register";
}
std::string Constants::ScenarioCreatorStoreURL()
{
    return korvun::engine::Format("market://details?id={0}", "");
}

std::string VersusTier::ByName(int32_t tier)
{
    static constexpr std::array<std::string_view, 5> names { "E", "D", "C", "B", "A" };
    // The lower bound is tested before the cast, since a negative tier would turn into a huge
    // index. Tier 0 gives "E", 4 gives "A" and 5 gives "unknown-5".
    if (tier >= 0 && tier < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(tier)]);
    return korvun::engine::Format("unknown-{0}", tier);
}

std::string EnumStringifier::ToString(CoreZoneType type)
{
    switch (type) {
    case CoreZoneType::Rural:
        return "Rural";
    case CoreZoneType::Urban:
        return "Urban";
    case CoreZoneType::Remote:
        return "Remote";
    }
    // Reached only by a value outside the named types, such as one cast from a number: 7 is logged
    // and returned as "7".
    const std::string own = std::to_string(static_cast<int32_t>(type));
    Log::Warning("Enum type '{0}' does not have a ToString() method implemented for value '{1}'!", "CoreZoneType", own);
    return own;
}

std::string EnumStringifier::ToStringUpper(CoreZoneType type)
{
    switch (type) {
    case CoreZoneType::Rural:
        return "RURAL";
    case CoreZoneType::Urban:
        return "URBAN";
    case CoreZoneType::Remote:
        return "REMOTE";
    }
    // Leaves the warning and the number to ToString(). A new type needs a case in both switches,
    // or this one would return the mixed-case name.
    return ToString(type);
}

CampaignSaveMetaBundle CampaignSaveMetaBundle::GetCampaignMeta(
    const korvun::engine::SaveMeta& meta, const Campaign* campaign)
{
    CampaignSaveMetaBundle bundle;
    // Null when the header names a map outside the table, which is why the preview is guarded
    // below.
    bundle.launcher = Launcher::GetByIdent(meta.mapIdent);
    bundle.mapName = campaign && campaign->gauntlet() ? campaign->gauntlet()->gauntletName : "Unknown";
    bundle.difficulty = Difficulty::ByName(meta.difficulty);
    bundle.reputation = Locale::Number(meta.reputation, 0, false);
    // Stability is divided because it is kept in hundredths, so 45 becomes 0.45; the peace
    // progress is passed on as it stands.
    bundle.stability = Locale::Percent(meta.stability / 100.0f, 0, false);
    bundle.peaceProgress = Locale::Percent(meta.peaceProgress, 0, false);
    bundle.partnerName = "Unknown";
    for (const Partner* partner : Partner::All())
        if (partner->ident == meta.partnerIdent) bundle.partnerName = partner->title;
    if (bundle.launcher) bundle.preview = bundle.launcher->preview_image;
    // Subtracting month totals carries the count across the end of a year.
    const int32_t months = meta.gamedate.TotalMonths() - meta.startdate.TotalMonths();
    if (months > 1)
        bundle.dateTimeMeta
            = Locale::Text("{0} {1} ({2} months)", Locale::Month(meta.gamedate), meta.gamedate.year, months);
    else
        bundle.dateTimeMeta = Locale::Text("{0} {1} (< 1 month)", Locale::Month(meta.gamedate), meta.gamedate.year);
    return bundle;
}

int64_t Session::sid()
{
    // Its own generator: an analytics hit must never move the game's draws.
    static const int64_t s_sid = korvun::engine::Rand().RandomLong();
    return s_sid;
}

int64_t Session::elapsed()
{
    // The engine's seconds since it started; none before it runs.
    const eng::Engine* engine = eng::Engine::TryCurrent();
    // The cast drops the fraction, so 59.9 seconds count as 59.
    return engine != nullptr ? static_cast<int64_t>(engine->GetTime().realtime) : 0;
}

} // namespace korvun::game
