#include "foundation/server/KorvunUGCRecords.h"

#include "foundation/data/PublishItem.h"

#include <charconv>
#include <stdexcept>

namespace com::korvunworks::foundation {

void KorvunUGCScenarioServerMetaBase::Reflect(eng::Fields& f)
{
    f.Add("author", author);
    f.Add("title", title);
    f.Add("description", description);
}

namespace {
/// The fields a listed scenario and a publish's metadata share, in their order; the listing's two ids come
/// between the icon address and the score.
template <class Record, class Ids> void ReflectScenarioFields(eng::Fields& f, Record& r, Ids ids)
{
    r.KorvunUGCScenarioServerMetaBase::Reflect(f);
    f.Add("dateUpdated", r.dateUpdated);
    f.Add("iconUrl", r.iconUrl);
    ids();
    f.Add("score", r.score);
    f.Add("voteUps", r.voteUps);
    f.Add("voteDowns", r.voteDowns);
    f.Add("tags", r.tags);
    f.Add("visibility", r.visibility);
    f.Add("hidden", r.hidden);
    f.Add("numPlayed", r.numPlayed);
    f.Add("numDownloaded", r.numDownloaded);
}
} // namespace

void KorvunUGCScenarioServerMeta::Reflect(eng::Fields& f)
{
    ReflectScenarioFields(f, *this, [&] {
        f.Add("id", id);
        f.Add("uniqId", uniqId);
    });
}

void KorvunUGCScenarioMetaDataResponse::Reflect(eng::Fields& f)
{
    f.Add("totalResults", totalResults);
    f.Add("scenarioMetaDataArray", scenarioMetaDataArray);
}

void KorvunUGCScenarioDownloadRequestMeta::Reflect(eng::Fields& f)
{
    f.Add("error", error);
    f.Add("downloadUrl", downloadUrl);
    f.Add("dateUpdated", dateUpdated);
}

void KorvunUGCScenarioUpdateRequestMeta::Reflect(eng::Fields& f)
{
    f.Add("updateUrl", updateUrl);
    f.Add("dateUpdated", dateUpdated);
}

void KorvunUGCScenarioResponse::Reflect(eng::Fields& f)
{
    KorvunServer::Response::Reflect(f);
    f.Add("updated", updated);
    f.Add("created", created);
}

void KorvunUGCScenarioInfoResponse::Reflect(eng::Fields& f)
{
    KorvunServer::Response::Reflect(f);
    f.Add("maxPublishedScenarios", maxPublishedScenarios);
    f.Add("maxUnpublishedScenarios", maxUnpublishedScenarios);
    f.Add("numPublishedScenarios", numPublishedScenarios);
    f.Add("numUnpublishedScenarios", numUnpublishedScenarios);
}

void KorvunUGCDownloadResponse::Reflect(eng::Fields& f)
{
    KorvunServer::Response::Reflect(f);
    f.Add("downloadUrl", downloadUrl);
    f.Add("dateUpdated", dateUpdated);
}

KorvunUGCScenarioRequestMeta::KorvunUGCScenarioRequestMeta(const KorvunUGCScenarioServerMeta& meta)
{
    if (eng::FromJsonText(*this, eng::ToJsonText(meta)).HasError())
        throw std::runtime_error("Failed to convert from ScenarioServerMeta to ScenarioRequestMeta");
}

void KorvunUGCScenarioRequestMeta::Reflect(eng::Fields& f)
{
    ReflectScenarioFields(f, *this, [] {});
}

namespace {
template <class T> T ParseWhole(const std::string& text)
{
    T value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}
} // namespace

int64_t KorvunUGCScenarioServerMetaKorvun::GetID(const std::string& scenarioPath)
{
    auto item = korvun::engine::PublishItem::LoadLocalItem(scenarioPath);
    return item ? ParseWhole<int64_t>(item->korvunPublishId()) : 0;
}

void KorvunUGCScenarioServerMetaKorvun::Reflect(eng::Fields& f)
{
    KorvunUGCScenarioRequestMeta::Reflect(f);
    f.Add("uniqId", uniqId);
}

uint64_t KorvunUGCScenarioServerMetaSteam::GetID(const std::string& scenarioPath)
{
    auto item = korvun::engine::PublishItem::LoadLocalItem(scenarioPath);
    return item ? ParseWhole<uint64_t>(item->publishId()) : 0;
}

void KorvunUGCScenarioServerMetaSteam::Reflect(eng::Fields& f)
{
    KorvunUGCScenarioRequestMeta::Reflect(f);
    f.Add("id", id);
}

void KorvunUGCPostScenarioParameters::Reflect(eng::Fields& f)
{
    f.Add("scenarioMetaDataArray", scenarioMetaDataArray);
}
void KorvunUGCPostScenarioParametersKorvun::Reflect(eng::Fields& f)
{
    f.Add("scenarioMetaDataArray", scenarioMetaDataArray);
}
void KorvunUGCPostScenarioParametersSteam::Reflect(eng::Fields& f)
{
    f.Add("scenarioMetaDataArray", scenarioMetaDataArray);
}

} // namespace com::korvunworks::foundation
