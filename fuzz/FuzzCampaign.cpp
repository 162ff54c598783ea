// The campaign's own file ("campaign.v2.vesko.save"): the first byte picks whether the rest is the whole file, or
// the campaign record alone, which is then put into a file as the game writes one (at the format version the
// byte picks, with the record's check value), so that inputs reach the record rather than stop at the check.
// The file is refused naming it and the cause, or it reads to a campaign that holds together (every map on an
// official map, a current map among its maps, no perk that is none, the perk odds covering every perk, a map's
// preset among the campaign's), that the game writes, whose written file reads back, and writes again to the
// very same bytes.

#include "fuzz/FuzzSupport.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"

#include "foundation/data/SaveContext.h"

#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "tests/support/SourceDir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using korvun::engine::SerializationVersion;
using korvun::game::Campaign;
using korvun::game::Gauntlet;
using korvun::game::Perk;

constexpr SerializationVersion kVersions[] = { SerializationVersion::V47_SIMPLIFICATION, SerializationVersion::V30,
    SerializationVersion::V29, SerializationVersion::V15 };

void SetUpOnce()
{
    [[maybe_unused]] static const bool done = [] {
        vesko_fuzz::Environment::Get();
        // The perks, presets and maps a campaign refers to are the packaged game's.
        eng::SetPackagedDataFolder(fs::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
        return true;
    }();
}

/// A campaign file around a record: the record chapter, then its check value, as the game writes them.
std::vector<uint8_t> FileAround(std::span<const uint8_t> record, SerializationVersion version)
{
    korvun::engine::SaveContext context(version, false);
    context.Chapter(Campaign::kChapter);
    context.Stream().Write(record);
    const std::vector<uint8_t>& body = context.Stream().Bytes();
    const auto start = static_cast<size_t>(context.chapters.back().start);
    auto check = static_cast<int32_t>(Campaign::RecordCheck(std::span(body).subspan(start)));
    context.Chapter(Campaign::kCheckChapter);
    context.Serialize(check);
    context.Complete();
    std::vector<uint8_t> file = context.ToFileBytes();
    context.Dispose();
    return file;
}

std::optional<std::vector<uint8_t>> BytesOf(const std::string& name)
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(korvun::game::Constants::SaveLocation() / name);
    if (bytes.HasError()) return std::nullopt;
    return std::move(bytes.Value());
}

bool NoPerkIsNone(const std::vector<const Perk*>& perks)
{
    return std::none_of(perks.begin(), perks.end(), [](const Perk* perk) { return perk == nullptr; });
}

/// What every campaign the game plays holds.
void CheckHoldsTogether(const Campaign& campaign)
{
    if (campaign.perkOdds.size() < static_cast<size_t>(std::max(Perk::ComputeMaxIdent(), 0)) + 1)
        vesko_fuzz::Broken("the perk odds do not cover every perk");
    for (const std::shared_ptr<Gauntlet>& map : campaign.gauntlets) {
        if (!map || map->launcher == nullptr) vesko_fuzz::Broken("a campaign map on no map");
        if (!NoPerkIsNone(map->perks)) vesko_fuzz::Broken("a map perk that is none");
        if (map->presetUsed
            && std::find(campaign.presets.begin(), campaign.presets.end(), map->presetUsed) == campaign.presets.end())
            vesko_fuzz::Broken("a map's preset is not among the campaign's");
    }
    const bool among = std::find(campaign.gauntlets.begin(), campaign.gauntlets.end(), campaign.currentGauntlet)
        != campaign.gauntlets.end();
    if (campaign.gauntlets.empty() ? campaign.currentGauntlet != nullptr : !among)
        vesko_fuzz::Broken("the current map is not one of the campaign's maps");
    for (const auto* list : { &campaign.playerPerkPool, &campaign.rebelUnlockedPerks, &campaign.playerUnlockedPerks,
             &campaign.removedPlayerPerks, &campaign.removedRebelPerks })
        if (!NoPerkIsNone(*list)) vesko_fuzz::Broken("a campaign perk that is none");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpOnce();
    if (size == 0) return 0;
    const std::span<const uint8_t> rest = vesko_fuzz::Bytes(data + 1, size - 1);
    const std::string name(korvun::game::Constants::CampaignFilename);
    const fs::path file = korvun::game::Constants::SaveLocation() / name;
    const bool whole = (data[0] & 1) != 0;
    const std::vector<uint8_t> bytes
        = whole ? std::vector<uint8_t>(rest.begin(), rest.end()) : FileAround(rest, kVersions[(data[0] >> 1) % 4]);
    if (eng::WriteFileBytes(file, bytes).HasError()) vesko_fuzz::Broken("cannot write the campaign file");

    const auto read = Campaign::Read(name);
    if (read.HasError()) {
        const std::string named = "The campaign file '" + name + "' was refused: ";
        if (read.ErrorText().rfind(named, 0) != 0 || read.ErrorText().size() <= named.size())
            vesko_fuzz::Broken("a campaign file refused without its name and the cause");
        return 0;
    }
    const std::shared_ptr<Campaign>& campaign = read.GetValue();
    if (!campaign) vesko_fuzz::Broken("a campaign file that is there read as no campaign");
    CheckHoldsTogether(*campaign);

    campaign->savefile = "fuzz-written.v2.vesko.save";
    if (campaign->Write().HasError()) vesko_fuzz::Broken("a campaign read could not be written");
    const auto back = Campaign::Read(campaign->savefile);
    if (back.HasError()) vesko_fuzz::Broken("a campaign the game wrote was refused");
    CheckHoldsTogether(*back.GetValue());
    back.GetValue()->savefile = "fuzz-again.v2.vesko.save";
    if (back.GetValue()->Write().HasError()) vesko_fuzz::Broken("a campaign read back could not be written");
    if (BytesOf(campaign->savefile) != BytesOf(back.GetValue()->savefile))
        vesko_fuzz::Broken("a campaign written and read back writes other bytes");
    return 0;
}
