/*
 * Lets a developer find simulation values by name and writes the watched ones over the zones and
 * onto labels. Build turns a sample of each record into a source of named text getters; typing
 * runs Find over those sources, and adding a result makes it a Watch. UpdateOverlay then calls
 * each watch's getter with a live record. Watches and search results hold plain pointers into the
 * bundles, so a bundle and its member list must stay unchanged while they are in use.
 */
#include "game/debug/DebugOverlay.h"

#include "game/debug/DebugWidgets.h"
#include "game/menus/MenuWidgets.h"
#include "game/view/DebugLines.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Format.h"

#include <algorithm>
#include <tuple>

namespace korvun::debug {

using game::AddButton;
using game::AddLabel;
using game::AddRect;
using game::AddTextField;
using korvun::engine::Format;

namespace {

/// A reflected value as the watch writes it: floats with two decimals, the rest as their own text.
std::string ValueText(const eng::FieldEntry& entry)
{
    switch (entry.Type()) {
    case eng::FieldType::Bool:
        return entry.Value<bool>() ? "True" : "False";
    case eng::FieldType::UInt8:
        return std::to_string(entry.Value<uint8_t>());
    case eng::FieldType::Int16:
        return std::to_string(entry.Value<int16_t>());
    case eng::FieldType::Int32:
        return std::to_string(entry.Value<int32_t>());
    case eng::FieldType::UInt32:
        return std::to_string(entry.Value<uint32_t>());
    case eng::FieldType::Int64:
        return std::to_string(entry.Value<int64_t>());
    case eng::FieldType::UInt64:
        return std::to_string(entry.Value<uint64_t>());
    case eng::FieldType::Float:
        return Format("{0:F2}", entry.Value<float>());
    case eng::FieldType::Double:
        return Format("{0}", entry.Value<double>());
    case eng::FieldType::String:
        return entry.Value<std::string>();
    case eng::FieldType::Enum: {
        const eng::EnumInfo* names = entry.EnumNames();
        // An enum without a name table, or a value the table does not name, falls through to its
        // number.
        if (names != nullptr)
            if (const auto name = names->NameOf(entry.EnumValue())) return std::string(*name);
        return std::to_string(entry.EnumValue());
    }
    default:
        return {};
    }
}

// The types listed here must match the cases of ValueText: one accepted here but not handled there
// would be offered in the search and then read as empty text.
bool Watchable(eng::FieldType type)
{
    switch (type) {
    case eng::FieldType::Bool:
    case eng::FieldType::UInt8:
    case eng::FieldType::Int16:
    case eng::FieldType::Int32:
    case eng::FieldType::UInt32:
    case eng::FieldType::Int64:
    case eng::FieldType::UInt64:
    case eng::FieldType::Float:
    case eng::FieldType::Double:
    case eng::FieldType::String:
    case eng::FieldType::Enum:
        return true;
    default:
        return false;
    }
}

// Reflects the sample once to learn the names, while each getter keeps only a position and
// reflects the record it is given. One source built from one zone can therefore read every other
// zone. The getter casts its void pointer straight to R, so it must be handed a record of exactly
// the type the source was built from.
template <class R> std::unique_ptr<DebugOverlay::Bundle> SourceOf(R& sample, std::string ident)
{
    auto bundle = std::make_unique<DebugOverlay::Bundle>();
    bundle->ident = std::move(ident);
    eng::Fields listed;
    sample.Reflect(listed);
    size_t position = 0;
    for (const eng::FieldEntry& entry : listed) {
        // Of several entries with the same name the first is kept, so a name picks out one member
        // within a source.
        const bool seen = std::any_of(bundle->fields.begin(), bundle->fields.end(),
            [&](const DebugOverlay::Member& member) { return member.name == entry.Name(); });
        if (Watchable(entry.Type()) && !seen) {
            bundle->fields.push_back({ entry.Name(), [position](void* record) {
                                          eng::Fields fields;
                                          static_cast<R*>(record)->Reflect(fields);
                                          // The record is reflected anew on each call, so the text
                                          // shows its present value; a position past the end of
                                          // the listing gives empty text.
                                          return position < fields.Size() ? ValueText(fields[position]) : std::string();
                                      } });
        }
        // Skipped entries count too, because the getter indexes the full listing. With a watchable
        // entry, an unwatchable one and another watchable one, the last must keep position 2, not
        // 1.
        ++position;
    }
    return bundle;
}

} // namespace

std::unique_ptr<DebugOverlay::Bundle> LocalSource(game::ZoneSimulate& sample)
{
    return SourceOf(sample, "local");
}

std::unique_ptr<DebugOverlay::Bundle> GlobalSource(game::WorldSimulation& sample)
{
    std::unique_ptr<DebugOverlay::Bundle> bundle = SourceOf(sample, "global");
    // The region's stability is kept behind its setter, so the descriptor does not list it.
    bundle->fields.push_back({ "stability",
        [](void* record) { return Format("{0:F2}", static_cast<game::WorldSimulation*>(record)->stability()); } });
    return bundle;
}

std::string DebugOverlay::FieldOption::Text() const
{
    // Reads like "urban_level (local)"; the source in brackets tells apart members of the same
    // name in both records.
    return (field != nullptr ? field->name : std::string()) + " (" + (bundle != nullptr ? bundle->ident : "") + ")";
}

DebugOverlay& DebugOverlay::Build(eng::Transform& parent, eng::UiRect& labels, game::WorldController& world)
{
    eng::UiRect& rect = AddRect(parent, "Overlay", { 0, 0 }, { 1, 1 });
    eng::Transform& root = rect.GetTransform();
    AddLabel(root, "Caption", "Watch a value", 18, { 0.04f, 0.9f }, { 0.96f, 0.97f }, eng::Color::White());
    eng::TextField& input = AddTextField(root, "Search", "local.urban_level", 18, { 0.04f, 0.8f }, { 0.7f, 0.88f });
    eng::Button& add = AddButton(root, "Add", "Add", { 0.84f, 0.84f }, { 110, 40 }, 18);
    // The results list, made last so its open list draws over the rest.
    eng::Dropdown& list = game::AddDebugDropdown(root, "Results", { 0.04f, 0.7f }, { 0.96f, 0.78f }, 450);

    DebugOverlay& overlay = rect.GetEntity().Add<DebugOverlay>();
    overlay.inputField = &input;
    overlay.addButton = &add;
    overlay.dropdown = &list;
    overlay.labelParent = &labels;
    // The first zone is just the sample for the names; its values are not kept. A world without
    // zones gets no "local" source, and one without a simulation gets no "global" source.
    if (!world.zones.empty()) overlay.sources.push_back(LocalSource(world.zones.front()->local()));
    if (world.simulation != nullptr) overlay.sources.push_back(GlobalSource(*world.simulation));
    overlay.m_connections.push_back(
        input.onValueChanged.Connect([&overlay](const std::string&) { overlay.OnInputValueChanged(); }));
    overlay.m_connections.push_back(add.onClick.Connect([&overlay] { overlay.OnAddClicked(); }));
    overlay.OnInputValueChanged();
    return overlay;
}

// The drop-down shows m_results in the same order, and OnAddClicked uses the chosen row as an
// index into it, so the two have to be refilled together. The results are updated even when the
// drop-down is gone.
void DebugOverlay::OnInputValueChanged()
{
    m_results = Find(inputField ? inputField->text() : std::string(), kResults);
    eng::Dropdown* list = dropdown.Get();
    if (list == nullptr) return;
    list->ClearOptions();
    std::vector<std::string> texts;
    for (const FieldOption& option : m_results)
        texts.push_back(option.Text());
    list->AddOptions(texts);
    list->SetValueWithoutNotify(0);
    list->RefreshShownValue();
}

// Each member is rated by the longest beginning of the query that occurs anywhere in its name,
// with upper and lower case distinct. Longer matches come first, then those nearer the start of
// the name, then shorter names; the stable sort leaves full ties in source order. For
// "local.urban_level" the query becomes "urban_level": the member of that name matches with all 11
// characters, while "stability" does not even contain "u" and is left out.
std::vector<DebugOverlay::FieldOption> DebugOverlay::Find(std::string_view name, size_t num) const
{
    struct Candidate {
        float inverseLength;
        size_t position;
        size_t nameLength;
        FieldOption option;
    };
    // A source's prefix only names where the developer looks first: the member is looked for in every source.
    std::string_view query = name;
    for (const std::shared_ptr<Bundle>& source : sources) {
        const std::string prefix = source->ident + ".";
        if (query.starts_with(prefix)) {
            query.remove_prefix(prefix.size());
            // One prefix at most is removed; without the break a second source's prefix could be
            // cut from the rest of the query.
            break;
        }
    }
    std::vector<Candidate> candidates;
    if (query.empty()) return {};
    for (const std::shared_ptr<Bundle>& source : sources) {
        for (const Member& member : source->fields) {
            // Values already watched are not offered again. Name and source are compared together,
            // so watching a local member does not hide a global one of the same name.
            const bool watched = std::any_of(fields.begin(), fields.end(), [&](const Watch& watch) {
                return watch.member != nullptr && watch.member->name == member.name && watch.source != nullptr
                    && watch.source->ident == source->ident;
            });
            if (watched) continue;
            for (size_t length = query.size(); length >= 1; --length) {
                const size_t at = member.name.find(query.substr(0, length));
                if (at == std::string::npos) continue;
                // The inverse turns "longest first" into an ascending key like the other two: 11
                // matched characters give about 0.09 and sort before a single one with 1.0.
                candidates.push_back({ 1.0f / static_cast<float>(length), at, member.name.size(),
                    FieldOption { &member, source.get() } });
                break;
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.inverseLength, a.position, a.nameLength)
            < std::tie(b.inverseLength, b.position, b.nameLength);
    });
    std::vector<FieldOption> found;
    for (size_t i = 0; i < candidates.size() && i < num; ++i)
        found.push_back(candidates[i].option);
    return found;
}

void DebugOverlay::OnAddClicked()
{
    const eng::Dropdown* list = dropdown.Get();
    // With no results the list still stands at value 0, which this range check turns away.
    if (list == nullptr || list->value() < 0 || static_cast<size_t>(list->value()) >= m_results.size()) return;
    const FieldOption& chosen = m_results[static_cast<size_t>(list->value())];
    // The keyword is built before the refresh below, which replaces m_results and leaves the
    // chosen reference dangling. The refresh then takes the newly watched value out of the offered
    // results.
    AddOverlay(chosen.bundle->ident + "." + chosen.field->name);
    OnInputValueChanged();
}

// Splits the keyword at its first dot and wants both halves to match exactly, unlike the loose
// search in Find.
bool DebugOverlay::AddOverlay(const std::string& keyword)
{
    const size_t dot = keyword.find('.');
    if (dot == std::string::npos) return false;
    const std::string ident = keyword.substr(0, dot);
    const std::string name = keyword.substr(dot + 1);
    for (const std::shared_ptr<Bundle>& source : sources) {
        if (source->ident != ident) continue;
        for (const Member& member : source->fields) {
            if (member.name != name) continue;
            for (const Watch& watch : fields)
                if (watch.member == &member) return false;
            Watch watch { source.get(), &member, {} };
            if (ident == "global" && labelParent) {
                // Each global label already shown takes a step of two 24-unit lines, one for the
                // name and one for the value: the first label sits at 0, the second at -48, the
                // third at -96. The height of 44 set below leaves a gap of 4 between them.
                const float y = -24.0f
                    * static_cast<float>(std::count_if(
                        fields.begin(), fields.end(), [](const Watch& kept) { return kept.label.Get() != nullptr; }))
                    * 2.0f;
                eng::Label& label = AddLabel(
                    labelParent->GetTransform(), "Watch " + name, name, 16, { 0, 1 }, { 1, 1 }, { 0, 0, 1, 1 });
                eng::UiRect* rect = label.GetEntity().Get<eng::UiRect>();
                rect->SetPivot({ 0.5f, 1.0f });
                rect->SetSizeDelta({ 0, 44 });
                rect->SetAnchoredPosition({ 0, y });
                label.alignment = eng::TextAlignment::UpperLeft;
                // A watch without a label, as a local one is, is passed over by the label loop of
                // UpdateOverlay.
                watch.label = &label;
            }
            fields.push_back(watch);
            return true;
        }
    }
    return false;
}

void DebugOverlay::SimulateQ0(game::WorldSimulation& global, game::WorldController& world)
{
    UpdateOverlay(global, world);
}

void DebugOverlay::UpdateOverlay(game::WorldSimulation& global, game::WorldController& world)
{
    using korvun::engine::DebugLines;
    // Clearing comes before the return for an empty watch list, so texts drawn earlier under this
    // key are removed in that case as well.
    DebugLines::Clear(kKey, true, false);
    const DebugLines* drawer = DebugLines::sharedInstance();
    const float h = (drawer != nullptr ? drawer->fontScale : 1.0f) * 20.0f * DebugLines::scale();
    const float d = DebugLines::scale();
    const int32_t c = static_cast<int32_t>(fields.size());
    if (c == 0) return;
    for (game::ZoneController* zone : world.zones) {
        int32_t n = 0;
        const eng::Vector2 at = zone->position();
        for (const Watch& watch : fields) {
            if (watch.source->ident == "local") {
                const std::string text = Format(*watch.member, &zone->local());
                // The integer half of the count centres the rows on the zone. With three local
                // watches and a row height of 20 the rises are -20, 0 and 20, so the first text
                // stands above the zone's position, the second on it and the third below.
                const float rise = h * static_cast<float>(n - c / 2);
                // The black copy, shifted by d in both directions, is the shadow that keeps the
                // cyan text readable against the map.
                DebugLines::DrawText(kKey, text, { at.x + d, at.y - (d + rise) }, { 0, 0, 0, 1 }, 1.0f);
                DebugLines::DrawText(kKey, text, { at.x, at.y - rise }, { 0, 1, 1, 1 }, 1.0f);
                ++n;
            }
        }
    }
    for (const Watch& watch : fields) {
        if (eng::Label* label = watch.label.Get()) {
            label->color = { 0, 0, 1, 1 };
            label->SetText(watch.member->name + "\n" + Format(*watch.member, &global));
        }
    }
}

// Within the class this name hides the general Format used by the free functions above. The
// context must fit the member's source: a ZoneSimulate for "local", a WorldSimulation for
// "global", as the getter casts it unchecked.
std::string DebugOverlay::Format(const Member& member, void* context)
{
    return member.text ? member.text(context) : std::string();
}

} // namespace korvun::debug
