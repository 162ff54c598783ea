/*
 * Builds and fills the rows of a statistics list, both the plain row and the map row that opens to
 * show plain rows inside it. Filling goes from a StatBundle to labels and, for the grid kinds, to
 * tiles copied from hidden templates that AddParts placed on the row. A map row copies its own
 * hidden ListStatItem template once per inner bundle, fills the copies through
 * ListStatItem::InitWith, and then stacks them in Refresh. Kind and title are cached after a fill,
 * so that a later fill can tell whether the tiles or inner rows must be made again.
 */
#include "game/menus/ListStatItem.h"

#include "game/menus/ImageStatElement.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Launcher.h"
#include "game/view/SpriteGenerator.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SpriteGenerator;
using korvun::engine::StateSprite;

namespace {

// A handle that leads to no label is passed over, so a row without that part can still be filled.
void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

void Show(const eng::Handle<eng::Entity>& part, bool show)
{
    if (eng::Entity* entity = part.Get()) entity->SetActive(show);
}

/// A rectangle hanging from the top left of its parent, of that size.
eng::UiRect& AddTopLeft(eng::Transform& parent, const std::string& name, eng::Vector2 at, eng::Vector2 size)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 1 }, { 0, 1 }, size);
    rect.SetPivot({ 0, 1 });
    rect.SetAnchoredPosition(at);
    return rect;
}

/// A row's rectangle: the full width of the list's content, hanging from its top.
eng::UiRect& AddRowRect(eng::Transform& parent, const std::string& name, float width, float height)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 1 }, { 0, 1 }, { width, height });
    rect.SetPivot({ 0, 1 });
    return rect;
}

std::shared_ptr<eng::Sprite> Picture(const char* path)
{
    return eng::Resources::LoadSprite(path);
}

} // namespace

// Changes the height alone; the width is read back and kept.
void ListStatItem::SetHeight(float height)
{
    if (eng::UiRect* rect = rectArea.Get()) rect->SetSizeDelta({ rect->SizeDelta().x, height });
}

void ListStatItem::InitWith(
    StatBundle& stat, eng::UiRect* screenspace, SpriteGenerator& /*spriteGen*/, bool showDivider)
{
    SetText(statTitle, Locale::Text(stat.statTitle));
    SetText(statValue, stat.value());
    // Stored before any tile is made, because the InitGridWith methods hand this rectangle to the
    // tiles they create.
    screenspaceRectArea = screenspace;
    const bool isGrid = stat.bundleType == StatBundle::Type::GovernorGrid
        || stat.bundleType == StatBundle::Type::PerkGrid || stat.bundleType == StatBundle::Type::StaffGrid;
    // The holder and the grid inside it follow different tests: the holder shows for every kind
    // but Standard, the grid just for the three grid kinds. A bundle of kind Map would show the
    // holder with its grid switched off.
    Show(gridParent, stat.bundleType != StatBundle::Type::Standard);
    Show(divider, showDivider);
    if (eng::GridLayoutGroup* tiles = grid.Get()) tiles->GetEntity().SetActive(isGrid);
    if (isGrid) {
        // Kind and title alone decide whether the tiles are kept; the contents of the bundle are
        // not compared. A new row has kind Standard and an empty title cached, so its first grid
        // bundle does not match.
        const bool same = stat.bundleType == cachedType && stat.statTitle == cachedStatTitle;
        if (GridEntries().empty() || !same) {
            ClearGridEntries();
            if (auto* governors = dynamic_cast<GovernorStatBundle*>(&stat))
                InitGridWithGovs(*governors);
            else if (auto* staff = dynamic_cast<StaffStatBundle*>(&stat))
                InitGridWithStaff(*staff);
            else if (auto* perks = dynamic_cast<PerkStatBundle*>(&stat))
                InitGridWithPerk(*perks);
        }
        // Applied even when the tiles were kept. A Standard bundle does not come here and leaves
        // the row at the height it had.
        SetHeight(stat.GetCellViewSize());
    }
    // Written last, since the comparison above needs the values of the previous fill.
    cachedType = stat.bundleType;
    cachedStatTitle = stat.statTitle;
}

// Tiles already marked for destruction can still be among the children, so they are filtered out.
// This lets the grid count as empty straight after ClearGridEntries. Without a grid the result is
// an empty list.
std::vector<eng::Entity*> ListStatItem::GridEntries() const
{
    std::vector<eng::Entity*> tiles;
    const eng::GridLayoutGroup* tilesGrid = grid.Get();
    if (tilesGrid == nullptr) return tiles;
    for (eng::Transform* child : tilesGrid->GetEntity().GetTransform().Children())
        if (!child->GetEntity().IsDestroyPending()) tiles.push_back(&child->GetEntity());
    return tiles;
}

// GridEntries returns a list of its own, so destroying tiles does not disturb the loop over it.
void ListStatItem::ClearGridEntries()
{
    for (eng::Entity* tile : GridEntries())
        eng::Destroy(*tile);
}

namespace {

// Copies the template under the grid and switches the copy on, because the template itself is kept
// inactive. Returns null when the template or the grid is missing, or when the copy has no Tile
// component, so callers test the result before filling it.
template <class Tile> Tile* AddTile(const eng::Handle<Tile>& pattern, const eng::Handle<eng::GridLayoutGroup>& grid)
{
    const Tile* original = pattern.Get();
    eng::GridLayoutGroup* tiles = grid.Get();
    if (original == nullptr || tiles == nullptr) return nullptr;
    eng::Entity& copy = eng::Instantiate(original->GetEntity(), &tiles->GetEntity().GetTransform());
    copy.SetActive(true);
    return copy.template Get<Tile>();
}

} // namespace

// Null entries get no tile, so the grid can hold fewer tiles than the bundle lists; the others
// keep their order.
void ListStatItem::InitGridWithGovs(const GovernorStatBundle& stat)
{
    for (const Partner* governor : stat.governors)
        if (governor != nullptr)
            if (ImageStatElementGov* tile = AddTile(imageTemplateGov, grid))
                tile->Init(*governor, stat.isCampaign, stat.launcher, screenspaceRectArea.Get());
}

void ListStatItem::InitGridWithStaff(const StaffStatBundle& stat)
{
    for (const Staff* member : stat.staff)
        if (member != nullptr)
            if (ImageStatElementStaff* tile = AddTile(imageTemplateStaff, grid))
                tile->Init(*member, screenspaceRectArea.Get());
}

// A null perk is passed on to its tile here, where the other two grids skip null entries. Without
// an icon processor no tile is made at all, because Init needs one by reference.
void ListStatItem::InitGridWithPerk(const PerkStatBundle& stat)
{
    for (const Perk* perk : stat.perks)
        if (stat.iconProcessor != nullptr)
            if (ImageStatElementPerk* tile = AddTile(imageTemplatePerk, grid))
                tile->Init(perk, screenspaceRectArea.Get(), *stat.iconProcessor);
}

// The row's entity must already have its UiRect, which is picked up here as rectArea; SetHeight
// and the stacking in a map row depend on it. The title starts at 12 and is 330 wide, so the grid
// begins at 342. For a row 1000 wide that leaves the grid 658.
void ListStatItem::AddParts(ListStatItem& row, float width)
{
    eng::Transform& root = row.GetEntity().GetTransform();
    row.rectArea = row.GetEntity().Get<eng::UiRect>();
    row.divider = &AddPanel(root, "Divider", { 0, 1 }, { 1, 1 }, { 0.28f, 0.31f, 0.38f, 1.0f }, { 0, 2 }).GetEntity();
    eng::UiRect& texts = AddTopLeft(root, "Texts", { 0, 0 }, { width, kRowHeight });
    row.textParent = &texts.GetEntity();
    eng::Label& title = AddLabel(texts.GetTransform(), "Title", "", 20, { 0, 0 }, { 0, 1 }, MenuLook::kText);
    title.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ kTitleWidth, 0 });
    title.GetEntity().Get<eng::UiRect>()->SetPivot({ 0, 0.5f });
    title.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 12, 0 });
    title.alignment = eng::TextAlignment::MiddleLeft;
    row.statTitle = &title;
    eng::Label& value = AddLabel(texts.GetTransform(), "Value", "", 20, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    value.alignment = eng::TextAlignment::MiddleRight;
    value.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -24, 0 });
    row.statValue = &value;
    const float gridWidth = width - kTitleWidth - 12;
    eng::UiRect& space = AddTopLeft(root, "Grid Space", { kTitleWidth + 12, 0 }, { gridWidth, kRowHeight });
    row.gridSpace = &space;
    row.gridParent = &space.GetEntity();
    row.gridRectArea = &space;
    eng::UiRect& gridRect = AddTopLeft(space.GetTransform(), "Grid", { 0, -4 }, { gridWidth, kRowHeight });
    eng::GridLayoutGroup& tiles = gridRect.GetEntity().Add<eng::GridLayoutGroup>();
    // The spacing is taken out of the cell, so a tile and its gap together take kCellSize: 52 for
    // the tile and 6 for the gap make 58.
    tiles.cellSize = { kCellSize - kCellSpacing, kCellSize - kCellSpacing };
    tiles.spacing = { kCellSpacing, kCellSpacing };
    tiles.constraint = eng::GridConstraint::FixedColumnCount;
    // One column is the starting value. A map row raises it to kInnerColumns on the copies it
    // makes.
    tiles.constraintCount = 1;
    row.grid = &tiles;
    row.GetEntity().Get<eng::UiRect>();
    // The tile templates stand beside the grid, hidden, so the grid counts only real tiles.
    const float tileSize = kCellSize - kCellSpacing;
    // The templates hang from the row's root rather than the grid, and are switched off once their
    // shared pictures are set. Copies made by AddTile take over what is set here.
    ImageStatElementGov& governor = ImageStatElement::Build<ImageStatElementGov>(root, "Governor Tile", tileSize);
    governor.governorBackground = Picture("sprites/hud/Panel");
    governor.governorFrame = Picture("sprites/hud/PanelEdge");
    for (auto& shield : governor.shieldIcons)
        shield = Picture("sprites/hud/StatusShield");
    governor.GetEntity().SetActive(false);
    row.imageTemplateGov = &governor;
    ImageStatElementStaff& staff = ImageStatElement::Build<ImageStatElementStaff>(root, "Advisor Tile", tileSize);
    staff.staffBackground = Picture("sprites/hud/Panel");
    staff.GetEntity().SetActive(false);
    row.imageTemplateStaff = &staff;
    ImageStatElementPerk& perk = ImageStatElement::Build<ImageStatElementPerk>(root, "Perk Tile", tileSize);
    perk.undiscovered = Picture("sprites/hud/Panel");
    perk.discoveredBackground = Picture("sprites/hud/Panel");
    perk.GetEntity().SetActive(false);
    row.imageTemplatePerk = &perk;
}

// The row is switched off after its parts are added, because it serves as a pattern; whoever
// copies it has to activate the copy.
ListStatItem& ListStatItem::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRowRect(parent, "Stat Row", width, kRowHeight);
    ListStatItem& row = rect.GetEntity().Add<ListStatItem>();
    row.cellIdentifier = "simple_row";
    AddParts(row, width);
    rect.GetEntity().SetActive(false);
    return row;
}

// ---- Map rows ----

ListStatItemMap& ListStatItemMap::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRowRect(parent, "Map Stat Row", width, kClosedHeight);
    ListStatItemMap& row = rect.GetEntity().Add<ListStatItemMap>();
    row.cellIdentifier = "expandable_map";
    row.rectArea = &rect;
    eng::Transform& root = rect.GetTransform();
    row.divider = &AddPanel(root, "Divider", { 0, 1 }, { 1, 1 }, { 0.28f, 0.31f, 0.38f, 1.0f }, { 0, 2 }).GetEntity();
    // Builds one header and returns its entity, writing the picture, title and shields into the
    // handles passed in. It runs twice because the closed and the expanded view have separate
    // headers at the same place, and opening the row merely swaps which of them is active.
    auto header = [&](const char* name, eng::Handle<eng::Image>& background, eng::Handle<eng::Label>& title,
                      std::vector<eng::Handle<StateSprite>>& shields) {
        eng::UiRect& part = AddTopLeft(root, name, { 0, 0 }, { width, kClosedHeight });
        eng::Image& picture = AddPanel(part.GetTransform(), "Preview", { 0, 0 }, { 0, 1 }, eng::Color::White());
        picture.GetEntity().Get<eng::UiRect>()->SetPivot({ 0, 0.5f });
        picture.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 90, -8 });
        picture.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 6, 0 });
        picture.preserveAspect = true;
        background = &picture;
        eng::Label& label = AddLabel(part.GetTransform(), "Title", "", 24, { 0, 0 }, { 0, 1 }, MenuLook::kTitle);
        label.GetEntity().Get<eng::UiRect>()->SetPivot({ 0, 0.5f });
        label.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 420, 0 });
        label.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 110, 0 });
        label.alignment = eng::TextAlignment::MiddleLeft;
        title = &label;
        for (int32_t d = 0; d < 4; ++d) {
            eng::Image& shield = AddPanel(part.GetTransform(), "Shield " + std::to_string(d), { 1, 0.5f }, { 1, 0.5f },
                MenuLook::kShieldOff, { 30, 30 });
            // The offset is measured from the right edge, 38 apart: the four shields stand at
            // -170, -132, -94 and -56.
            shield.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ -170.0f + 38.0f * static_cast<float>(d), 0 });
            shield.sprite = Picture("sprites/hud/StatusShield");
            shield.preserveAspect = true;
            StateSprite& states = shield.GetEntity().Add<StateSprite>();
            // Both states use the same sprite and differ in colour. The shield starts as "off"
            // until InitWith knows the player's progress.
            StateSprite::Bundle on("on", shield.sprite);
            on.color = MenuLook::kShieldOn;
            StateSprite::Bundle off("off", shield.sprite);
            off.color = MenuLook::kShieldOff;
            states.AddState(on);
            states.AddState(off);
            states.SwitchState("off");
            shields.emplace_back(&states);
        }
        return &part.GetEntity();
    };
    eng::Handle<eng::Label> closedTitle;
    row.closedParent = header("Closed", row.backgroundImage, closedTitle, row.shields);
    // The closed header's title fills the statTitle handle inherited from the plain row, while the
    // expanded title has a handle of its own. InitWith has to write both.
    row.statTitle = closedTitle;
    row.expandedParent = header("Expanded", row.expandedBackgroundImage, row.expandedTitleText, row.shieldsExpanded);
    eng::UiRect& inner
        = AddTopLeft(row.expandedParent->GetTransform(), "Rows", { 24, -kClosedHeight }, { width - 24, 0 });
    row.statRowParent = &inner;
    // The pattern hangs from the row's root and not from statRowParent, so InnerRows does not
    // count it as a shown row. Its width is 24 less than the map row's, matching the indent of the
    // holder.
    row.statItemTemplate = &ListStatItem::Build(root, width - 24);
    row.toggleButton = &AddButton(root, "Open", "", { 1, 1 }, { 56, 40 }, 22);
    row.toggleButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ -40, -kClosedHeight / 2 });
    // Called once toggleButton is set, because OnCreated connects the click to that button.
    // Refresh then gives the still empty holder a height of 0.
    row.OnCreated();
    row.Refresh();
    rect.GetEntity().SetActive(false);
    return row;
}

// The connection list is emptied before the button is connected, so a second call does not leave
// two entries for the same click. The header that fits the current expanded state is shown at the
// end.
void ListStatItemMap::OnCreated()
{
    ListStatItem::OnCreated();
    m_clicks.clear();
    if (eng::Button* button = toggleButton.Get()) m_clicks.push_back(button->onClick.Connect([this] { Toggle(); }));
    Show(expandedParent, expanded);
    Show(closedParent, !expanded);
}

// Like GridEntries, this leaves out children waiting to be destroyed, so rows replaced during a
// fill are not stacked with the new ones. Children without a ListStatItem are skipped too.
std::vector<ListStatItem*> ListStatItemMap::InnerRows() const
{
    std::vector<ListStatItem*> rows;
    const eng::UiRect* parent = statRowParent.Get();
    if (parent == nullptr) return rows;
    for (eng::Transform* child : parent->GetEntity().GetTransform().Children())
        if (!child->GetEntity().IsDestroyPending())
            if (auto* row = child->GetEntity().Get<ListStatItem>()) rows.push_back(row);
    return rows;
}

// Titles and divider are set for any bundle; shields, preview and inner rows need a MapStatBundle
// of kind Map whose map is not null. The closing Refresh runs in either case.
void ListStatItemMap::InitWith(
    StatBundle& shown, eng::UiRect* screenspace, SpriteGenerator& spriteGen, bool showDivider)
{
    SetText(statTitle, Locale::Text(shown.statTitle));
    SetText(expandedTitleText, Locale::Text(shown.statTitle));
    Show(divider, showDivider);
    auto* map = dynamic_cast<MapStatBundle*>(&shown);
    if (map != nullptr && shown.bundleType == StatBundle::Type::Map && map->map != nullptr) {
        // Shields up to and including this index light up. With a best of 1, shields 0 and 1 are
        // on and 2 and 3 are off; a negative value lights none. The index is cast to a signed type
        // for this, as an unsigned comparison would turn -1 into a huge number and light them all.
        const int32_t best = map->map->highestCompletedDifficultyAnySimulation();
        for (size_t i = 0; i < shields.size(); ++i) {
            const char* state = static_cast<int32_t>(i) <= best ? "on" : "off";
            if (StateSprite* shield = shields[i].Get()) shield->SwitchState(state);
            if (i < shieldsExpanded.size())
                if (StateSprite* shield = shieldsExpanded[i].Get()) shield->SwitchState(state);
        }
        std::shared_ptr<eng::Sprite> preview = spriteGen.GetSprite(map->map->preview_image_computer);
        if (eng::Image* picture = backgroundImage.Get()) picture->sprite = preview;
        if (eng::Image* picture = expandedBackgroundImage.Get()) picture->sprite = preview;
        // Inner rows are kept while the title stays the same and some exist. Otherwise the old
        // ones are marked for destruction first and a new set is copied from the template.
        if (shown.statTitle != cachedStatTitle || InnerRows().empty()) {
            for (ListStatItem* old : InnerRows())
                eng::Destroy(old->GetEntity());
            const ListStatItem* pattern = statItemTemplate.Get();
            eng::UiRect* parent = statRowParent.Get();
            for (size_t j = 0; pattern != nullptr && parent != nullptr && j < map->statBundles.size(); ++j) {
                StatBundle& inner = *map->statBundles[j];
                // A map inside a map gets no row, as the template being copied is a plain
                // ListStatItem.
                if (inner.bundleType == StatBundle::Type::Map) continue;
                eng::Entity& copy = eng::Instantiate(pattern->GetEntity(), &parent->GetTransform());
                copy.SetActive(true);
                auto* row = copy.Get<ListStatItem>();
                if (row == nullptr) continue;
                // The template's grid has one column, so the count has to be raised on each copy.
                if (eng::GridLayoutGroup* tiles = row->grid.Get()) tiles->constraintCount = kInnerColumns;
                // The divider depends on the bundle's index: the bundle at index 0 has none and
                // later ones do.
                row->InitWith(inner, screenspace, spriteGen, j != 0);
                // Refresh stacks the rows by their heights, so each needs a definite one here: 44
                // for a Standard row, the bundle's own size for a grid.
                row->SetHeight(inner.bundleType == StatBundle::Type::Standard ? kRowHeight : inner.GetCellViewSize());
            }
        }
        // Set before Refresh, which writes the expanded flag into this description. The pointer is
        // not owned, so the description must live for as long as this row may use it.
        stat = map;
    }
    cachedType = shown.bundleType;
    cachedStatTitle = shown.statTitle;
    Refresh();
}

void ListStatItemMap::Refresh()
{
    if (stat != nullptr) stat->expanded = expanded;
    Show(expandedParent, expanded);
    Show(closedParent, !expanded);
    // The rows inside are laid out at once, one under the other, and the holder takes their height.
    float y = 0.0f;
    // Each row is placed below the sum of the heights before it. Rows of 44 and 120 go to 0 and
    // -44, and the holder becomes 164 high. A row without a rectangle takes no space.
    for (ListStatItem* row : InnerRows()) {
        eng::UiRect* rect = row->rectArea.Get();
        if (rect == nullptr) continue;
        rect->SetAnchoredPosition({ 0, -y });
        y += rect->SizeDelta().y;
    }
    if (eng::UiRect* parent = statRowParent.Get()) parent->SetSizeDelta({ parent->SizeDelta().x, y });
}

// Refresh has to come before the height is cached, because it is what sizes the holder. With inner
// rows adding up to 164, the cached height is 56 + 164 = 220. The height is cached on opening
// alone, and the callback runs last, when the description is up to date.
void ListStatItemMap::Toggle()
{
    expanded = !expanded;
    Refresh();
    if (expanded && stat != nullptr)
        if (const eng::UiRect* parent = statRowParent.Get())
            stat->CacheExpandedHeight(kClosedHeight + parent->SizeDelta().y);
    SetCaption(toggleButton.Get(), expanded ? "-" : "+");
    if (onExpand) onExpand(expanded, true);
}

// Opens the row from code: unlike Toggle it does not call onExpand, change the button's caption or
// cache a height. Close does the same for closing.
void ListStatItemMap::Expand()
{
    expanded = true;
    Refresh();
}

void ListStatItemMap::Close()
{
    expanded = false;
    Refresh();
}

} // namespace korvun::game
