/*
 * Turns the other game's minimap messages into plain public fields that describe its region. The
 * constructor registers one handler for each message name, and the handlers are the only code here
 * that writes those fields. Zones have to be added before neighbours, names, records or units can
 * attach to them, since messages for an unknown index are dropped. Units are gathered aside and
 * reach their zones only when "ClearMinimapTokens" closes the batch. Most other lists are replaced
 * whole by each message, while the graph points and the reports on moves are appended.
 */
#include "game/multiplayer/match/play/OpponentRegionRecord.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::game {

namespace {

// Elements that do not fit T are left out without a log, so the result can be shorter than the
// message and later elements move up.
template <class T> std::vector<T> Elements(const PacketValues& values)
{
    std::vector<T> out;
    out.reserve(values.size());
    for (const PacketValue& value : values)
        if (std::optional<T> fitted = FitPacketValue<T>(value)) out.push_back(*fitted);
    return out;
}

/// At most this many graph points are kept, as the graphs keep them.
constexpr size_t kLinePoints = 100;

void Keep(std::vector<std::vector<float>>& points, std::vector<float> point)
{
    // Appending first and trimming after keeps the newest points: the 101st pushes out the first,
    // and the list stays at 100.
    points.push_back(std::move(point));
    if (points.size() > kLinePoints) points.erase(points.begin());
}

} // namespace

OpponentRegionRecord::OpponentRegionRecord(std::function<void(ReceiptName)> answer)
    : m_answer(std::move(answer))
{
    using Values = PacketValues;
    // Each handler captures this, so none may run after the record is gone. The types in Method's
    // list have to match the handler's parameters in number and order.
    m_members
        .Method<std::string, float, float, Values>("MinimapInitialise",
            std::function<void(std::string, float, float, Values)>(
                [this](std::string ident, float width, float height, Values perks) {
                    launcherIdent = std::move(ident);
                    worldSize = { width, height };
                    perkIdents = Elements<int32_t>(perks);
                    // The answer goes out after the fields are set. A repeated message sets them
                    // again and is answered again, so an answer that got lost is made good by the
                    // next repeat.
                    m_answer(ReceiptName::MinimapInitialise);
                }))
        .Method<eng::Vector2, Values, int32_t, std::string>("MinimapAddZone",
            std::function<void(eng::Vector2, Values, int32_t, std::string)>(
                [this](eng::Vector2 position, Values outline, int32_t index, std::string name) {
                    // The other game repeats its opening data until a receipt arrives: a known zone stays.
                    if (zones.contains(index)) return;
                    // The subscript creates the zone, with default metadata and no units until
                    // later messages fill them. The early return above also keeps a newer name or
                    // neighbours from being undone by a repeat.
                    Zone& zone = zones[index];
                    zone.position = position;
                    zone.outline = Elements<eng::Vector2>(outline);
                    zone.displayName = std::move(name);
                }))
        .Method<int32_t, Values>(
            "MinimapAddZoneNeighbours", std::function<void(int32_t, Values)>([this](int32_t index, Values neighbours) {
                // Looked up with find and not the subscript, which would create an empty zone that
                // a later "MinimapAddZone" would then take for known.
                const auto zone = zones.find(index);
                if (zone == zones.end()) {
                    korvun::engine::Log::Error(
                        "Received call to add zone neighbours but no zone with index {0} has been added yet", index);
                    return;
                }
                // Neighbours are merged without duplicates because the message can be repeated: 2
                // and 3 sent twice still leave just 2 and 3.
                for (const int32_t near : Elements<int32_t>(neighbours))
                    if (std::find(zone->second.neighbours.begin(), zone->second.neighbours.end(), near)
                        == zone->second.neighbours.end())
                        zone->second.neighbours.push_back(near);
            }))
        .Method<>("ConfirmAddedMinimapZones", std::function<void()>([this] {
            zonesConfirmed = true;
            m_answer(ReceiptName::InitialisedZones);
        }))
        .Method<int32_t, std::string>(
            "MinimapUpdateZoneName", std::function<void(int32_t, std::string)>([this](int32_t index, std::string name) {
                if (const auto zone = zones.find(index); zone != zones.end())
                    zone->second.displayName = std::move(name);
            }))
        .Method<Values>("MinimapRefreshPerks",
            std::function<void(Values)>([this](Values perks) { perkIdents = Elements<int32_t>(perks); }))
        .Method<MultiplayerTokenMetadata>("MinimapUpdateTokenData",
            std::function<void(MultiplayerTokenMetadata)>([this](MultiplayerTokenMetadata token) {
                // Units wait here so that a zone keeps showing its last complete batch while the
                // next one is still arriving.
                if (zones.contains(token.zoneIndex)) m_pendingTokens[token.zoneIndex].push_back(token);
            }))
        .Method<MultiplayerZoneMetadata>("MinimapUpdateZoneData",
            std::function<void(MultiplayerZoneMetadata)>([this](MultiplayerZoneMetadata record) {
                // Unlike the units, a zone's record takes effect at once, before the batch is
                // closed.
                if (const auto zone = zones.find(record.zoneIndex); zone != zones.end()) zone->second.metadata = record;
            }))
        .Method<>("ClearMinimapTokens", std::function<void()>([this] {
            // The end of a batch: the units sent with it replace the last batch's.
            for (auto& [index, zone] : zones) {
                // The loop runs over the zones and not over the pending units, so a zone that got
                // none is emptied. If zone 1 held two units and the new batch names only zone 2,
                // zone 1 ends with no units.
                const auto sent = m_pendingTokens.find(index);
                zone.tokens = sent != m_pendingTokens.end() ? std::move(sent->second)
                                                            : std::vector<MultiplayerTokenMetadata> {};
            }
            // Without this the next batch would be appended to the entries left from this one.
            m_pendingTokens.clear();
            // Counts closed batches, including one that brought no units.
            ++zoneBatches;
        }))
        .Method<Values, Values>(
            "MinimapUpdateRebelDots", std::function<void(Values, Values)>([this](Values positions, Values persons) {
                // Both lists are replaced whole, so a message with empty lists removes the dots.
                rebelDotPositions = Elements<eng::Vector2>(positions);
                rebelDotPersons = Elements<int32_t>(persons);
            }))
        .Method<Values, Values>(
            "MinimapUpdateSupportLines", std::function<void(Values, Values)>([this](Values from, Values to) {
                const std::vector<int32_t> a = Elements<int32_t>(from);
                const std::vector<int32_t> b = Elements<int32_t>(to);
                supportLines.clear();
                // Lines are paired by position up to the shorter list: from 1, 2, 3 and to 4, 5
                // give (1, 4) and (2, 5).
                for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                    supportLines.emplace_back(a[i], b[i]);
            }))
        .Method<int32_t, float, float, float>("AddStabilityLinePoints",
            std::function<void(int32_t, float, float, float)>(
                [this](int32_t turn, float progress, float stability, float support) {
                    // The turn becomes a float so that it can share one row with the other values.
                    // Their order in the row is what a reader of the points relies on.
                    Keep(stabilityLinePoints, { static_cast<float>(turn), progress, stability, support });
                }))
        .Method<Values, Values, Values>("UpdateRegionConcerns",
            std::function<void(Values, Values, Values)>([this](Values idents, Values names, Values counts) {
                concernIdents = Elements<std::string>(idents);
                concernNames = Elements<std::string>(names);
                concernZoneCounts = Elements<int32_t>(counts);
                // Rises even when the lists are the same as before, so a new report can be told
                // from an old one.
                ++concernReports;
            }))
        .Method<int32_t, int32_t>("ReceiveRebelMoveFinished",
            std::function<void(int32_t, int32_t)>(
                [this](int32_t from, int32_t to) { rebelMovesFinished.emplace_back(from, to); }))
        .Method<int32_t>("ReceiveRebelMoveAllowed",
            std::function<void(int32_t)>([this](int32_t from) { rebelMovesAllowed.push_back(from); }))
        .Method<Values>("ReceiveAuthorityLossReasons", std::function<void(Values)>([this](Values causes) {
            authorityLossReasons = Elements<AuthorityLossMetadata>(causes);
        }))
        .Method<int32_t, float, float, int32_t, int32_t>("AddRebelLinePoints",
            std::function<void(int32_t, float, float, int32_t, int32_t)>(
                [this](int32_t turn, float strength, float held, int32_t insurgents, int32_t need) {
                    // The two whole numbers are stored as floats too. This list has its own limit
                    // of 100, apart from the stability points.
                    Keep(rebelLinePoints,
                        { static_cast<float>(turn), strength, held, static_cast<float>(insurgents),
                            static_cast<float>(need) });
                }));
}

} // namespace korvun::game
