/*
 * Tracks how each cause moves the player's reputation and shows the worst losses beside the
 * overall level. A bundle turns successive totals into a ring of recent changes held in its
 * account; the static functions rank the bundles and choose those worth a row. OnReload pulls the
 * current state through the parent window, its world and the simulation, then writes the labels.
 * The ranked lists hold pointers into the window's bundles, so they must not outlive them.
 */
#include "game/view/AuthorityCard.h"

#include "game/view/RegionWindow.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/view/FillImage.h"

#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Locale;
using korvun::engine::Phase;
using Account = ReputationAccounts::Account;

namespace {

// Signed on purpose: Serialize subtracts the count from the end, which may go below zero before
// the capacity is added back.
constexpr int32_t kCapacity = static_cast<int32_t>(ReputationAccounts::kRecentSteps);

/// A recent change that counts in the ordering: losses below -0.01, gains above 0.01; else 0.
float Counted(float change, bool loss)
{
    // A loss of -0.05 counts as it is, while -0.005 becomes 0 and leaves the order to the totals.
    if (loss) return change < -0.01f ? change : 0.0f;
    return change > 0.01f ? change : 0.0f;
}

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    // An unset label is passed over, so a layout may leave out any of them.
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

} // namespace

AuthorityCard::Bundle::Bundle(std::string bundleIdent, std::string bundleTitle, ui::Line series, bool loss)
    : ident(std::move(bundleIdent))
    , title(std::move(bundleTitle))
    , line(std::move(series))
    , indicatesLoss(loss)
{
    m_own.title = title;
    m_own.isLoss = loss;
}

void AuthorityCard::Bundle::Add(float value)
{
    // `value` is the running total, not a step: totals of 2 and then 5, starting from 0, record
    // changes of 2 and 3. Once the ring is full the oldest change is overwritten and the count
    // stays at its limit.
    Account& kept = account();
    kept.changes[kept.next] = value - kept.lastValue;
    kept.next = (kept.next + 1) % ReputationAccounts::kRecentSteps;
    kept.count = std::min(kept.count + 1, ReputationAccounts::kRecentSteps);
    kept.lastValue = value;
}

void AuthorityCard::Bundle::Serialize(Context& context, Phase phase)
{
    Account& kept = account();
    float last = kept.lastValue;
    context.Serialize(last);
    int32_t capacity = kCapacity;
    int32_t count = static_cast<int32_t>(kept.count);
    int32_t end = static_cast<int32_t>(kept.next);
    // The oldest kept change. In a ring of 6 with 4 changes and the next slot at 2, it is (2 - 4 +
    // 6) % 6 = 4, so slots 4, 5, 0 and 1 are in use. An empty ring and a full one both have start
    // equal to end; only the count tells them apart.
    int32_t start = (end - count + kCapacity) % kCapacity;
    context.Serialize(capacity);
    context.Serialize(count);
    context.Serialize(start);
    context.Serialize(end);
    if (phase == Phase::Loading) {
        if (capacity != kCapacity)
            throw DataFormatError("The reputation cause '" + ident + "' keeps " + std::to_string(capacity)
                + " recent changes where the game keeps " + std::to_string(kCapacity));
        // These numbers become array indices below, so they are checked before anything is stored.
        if (count < 0 || count > kCapacity || start < 0 || start >= kCapacity || end < 0 || end >= kCapacity
            || (start + count) % kCapacity != end)
            throw DataFormatError("The reputation cause '" + ident + "' holds a ring of recent changes whose count "
                + std::to_string(count) + ", start " + std::to_string(start) + " and end " + std::to_string(end)
                + " do not agree");
    }
    // Slots are read into a copy, and the account changes only once all of them have arrived; a
    // read that throws midway leaves its ring as it was.
    std::array<float, ReputationAccounts::kRecentSteps> slots = kept.changes;
    for (float& slot : slots)
        context.Serialize(slot);
    if (phase == Phase::Loading) {
        // Only the kept changes count: the slots outside them are left at zero, as in a ring that never held more.
        kept.changes = {};
        for (int32_t i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>((start + i) % kCapacity);
            kept.changes[at] = slots[at];
        }
        kept.count = static_cast<size_t>(count);
        kept.next = static_cast<size_t>(end);
        kept.lastValue = last;
    }
    context.Serialize(line);
}

std::vector<AuthorityCard::Bundle*> AuthorityCard::GetSortedBundles(std::span<Bundle> bundles, bool loss)
{
    std::vector<Bundle*> sorted;
    for (Bundle& bundle : bundles)
        if (bundle.indicatesLoss == loss) sorted.push_back(&bundle);
    // Biggest counted change first, then biggest total; the stable sort leaves full ties in the
    // bundles' order. A loss of -0.5 with a total of -1 comes before one of -0.005 with a total of
    // -8, whose change counts as 0.
    std::stable_sort(sorted.begin(), sorted.end(), [loss](const Bundle* a, const Bundle* b) {
        const float ca = Counted(a->RecentChange(), loss);
        const float cb = Counted(b->RecentChange(), loss);
        if (ca != cb) return loss ? ca < cb : ca > cb;
        return loss ? a->Last() < b->Last() : a->Last() > b->Last();
    });
    return sorted;
}

std::vector<AuthorityCard::Bundle*> AuthorityCard::GetMajorCausesOfReputationChange(
    std::span<Bundle> bundles, const WorldSimulation& global, bool loss, size_t cap)
{
    const std::vector<Bundle*> sorted = GetSortedBundles(bundles, loss);
    // A tenth of the missing reputation. With a maximum of 100 and 60 left it is 4, so a quiet
    // loss totalling -5 qualifies and one of -3 does not. Near the maximum the fixed limit of 2
    // decides instead.
    const float toWinBack = 0.1f * (global.max_authority - global.authority());
    std::vector<Bundle*> result;
    for (Bundle* bundle : sorted) {
        if (result.size() >= cap) break;
        const bool qualifies = loss
            ? bundle->RecentChange() < -0.1f || (bundle->Last() < -2.0f && bundle->Last() < -toWinBack)
            : bundle->RecentChange() > 0.1f || (bundle->Last() > 2.0f && bundle->Last() > toWinBack);
        if (qualifies) result.push_back(bundle);
    }
    // Only a full list can have a row replaced; the test for a cap of 0 also keeps front() from
    // being called on an empty list.
    if (cap == 0 || result.size() != cap) return result;
    // A large total that fell quiet lately still deserves its row: it takes the place of the last one.
    const float first = result.front()->Last();
    Bundle* larger = nullptr;
    for (Bundle* bundle : sorted) {
        // Candidates come from the whole sorted list, so a cause that failed the test above can
        // still take the row.
        if (std::find(result.begin(), result.end(), bundle) != result.end()) continue;
        if (loss ? bundle->Last() < first : bundle->Last() > first) larger = bundle;
    }
    if (larger != nullptr) result.back() = larger;
    return result;
}

std::vector<AuthorityCard::Bundle*> AuthorityCard::GetMajorCausesOfReputationChange(
    const WorldSimulation& global, bool loss)
{
    RegionWindow* window = parent();
    if (window == nullptr) return {};
    // The number of label rows in the layout is the cap, so adding a row shows one more cause.
    return GetMajorCausesOfReputationChange(window->bundles(), global, loss, loss ? titles.size() : gainTitles.size());
}

std::string AuthorityCard::FormatNumber(float v)
{
    // Exact zero reads as a dash while 0.0005 reads as "0", which keeps no change apart from a
    // tiny one.
    if (v == 0.0f) return " -";
    if (std::abs(v) < 0.001f) return "0";
    return Locale::Number(v, 1, false);
}

std::string AuthorityCard::CauseText(const Bundle& cause)
{
    // Signs are flipped for losses: a change of -1.5 and a total of -4 appear as 1.50 and 4.0.
    return Locale::Text(
        "{0} {1:F2} last month ({2:F1} total)", Locale::Text(cause.title), -cause.RecentChange(), -cause.Last());
}

korvun::engine::RangeCollection<std::string> AuthorityCard::MakeTitleRanges()
{
    korvun::engine::RangeCollection<std::string> ranges;
    // Each number is the upper end of its range, in rising order: a ratio of 0.45 reads as low.
    // The infinite last one catches everything higher, even a ratio above 1.
    ranges.Add(0.1f, Locale::Text("Reputation: dangerously low"));
    ranges.Add(0.3f, Locale::Text("Reputation: very low"));
    ranges.Add(0.5f, Locale::Text("Reputation: low"));
    ranges.Add(0.8f, Locale::Text("Reputation: adequate"));
    ranges.Add(std::numeric_limits<float>::infinity(), Locale::Text("Reputation: high"));
    return ranges;
}

std::string AuthorityCard::LevelTitle(float ratio)
{
    // A card reloaded before its first frame (its layout keeps it hidden) builds the table then.
    if (m_titleRanges.values.empty()) m_titleRanges = MakeTitleRanges();
    return m_titleRanges.Get(ratio);
}

void AuthorityCard::OnCreated()
{
    m_titleRanges = MakeTitleRanges();
    for (const auto& rows : { &titles, &gainTitles })
        for (const eng::Handle<eng::Label>& row : *rows)
            SetText(row, "");
}

void AuthorityCard::OnReload()
{
    RegionWindow* window = parent();
    // Without a window, a world or a simulation the labels keep their last texts.
    if (window == nullptr) return;
    WorldController* running = window->world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& global = *running->simulation;
    const float authority = global.authority();
    // Before the region has seen its reputation at all nothing is lost yet.
    SetText(authorityTitle, LevelTitle(global.max_authority > 0.0f ? authority / global.max_authority : 1.0f));
    SetText(authorityValue, Locale::Text("Total Reputation: {0:F0}", authority));
    if (korvun::engine::FillImage* bar = authorityFill.Get()) bar->SetFill(authority / 100.0f);
    const LoseReason tip = global.GetLoseTip();
    // The general advice appears while losses are slight overall or the leading reason has a small
    // share in them, but only without a score card; with one, the specific tip is always shown.
    if ((global.scale_of_loss() < 0.15f || tip.proportion_of_loss < 0.1f) && running->playerScoreCard == nullptr)
        SetText(authorityEnd, Locale::Text("Stabilise zones to increase your Reputation"));
    else
        SetText(authorityEnd, Locale::Text("{0}", tip.lose_tip));
    const std::vector<Bundle*> causes = GetMajorCausesOfReputationChange(global, true);
    // Rows beyond the causes found are blanked, or they would keep texts from an earlier reload.
    for (size_t i = 0; i < titles.size(); ++i)
        SetText(titles[i], i < causes.size() ? CauseText(*causes[i]) : std::string());
    // Has to come after the loop, which would otherwise blank it.
    if (causes.empty() && !titles.empty()) SetText(titles.front(), Locale::Text("None"));
}

void AuthorityCard::Reflect(eng::Fields& f)
{
    f.Add("authorityTitle", authorityTitle);
    f.Add("authorityValue", authorityValue);
    f.Add("authorityEnd", authorityEnd);
    f.Add("authorityFill", authorityFill);
    f.Add("titles", titles);
    f.Add("gainTitles", gainTitles);
}

} // namespace korvun::game
