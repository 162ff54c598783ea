/*
 * Holds the fixed table of animals, where an animal's ident is its position in `All()`. Lookup,
 * stepping and `ComputeIndex` all rest on that order, while the display name and both pictures are
 * derived from the one image path each animal is built with. A missing or unknown value leads to a
 * fallback rather than a failure.
 */
#include "game/matchrecords/lobby/Animal.h"

#include "eng/res/Resources.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace korvun::game {

namespace {
constexpr std::string_view kIconFolder = "PC/AnimalIcons/Multiplayer";
constexpr std::string_view kEndGameFolder = "PC/AnimalIcons/multiplayer_end";
constexpr std::array<std::string_view, 3> kImageExtensions { ".png", ".jpg", ".jpeg" };

// The folder constant also holds the start of the file name, so "bat" gives
// "PC/AnimalIcons/Multiplayer_bat", without an extension.
std::string Icon(std::string_view name)
{
    return std::string(kIconFolder) + "_" + std::string(name);
}
} // namespace

const Animal Animal::bat { Icon("bat") };
const Animal Animal::beaver { Icon("beaver") };
const Animal Animal::cat { Icon("cat") };
const Animal Animal::elephant { Icon("elephant") };
const Animal Animal::hedgehog { Icon("hedgehog") };
const Animal Animal::hippo { Icon("hippo") };
const Animal Animal::kangaroo { Icon("kangaroo") };
const Animal Animal::lion { Icon("lion") };
const Animal Animal::lobster { Icon("lobster") };
const Animal Animal::meercat { Icon("meercat") };
const Animal Animal::panda { Icon("panda") };
const Animal Animal::pig { Icon("pig") };
const Animal Animal::rhino { Icon("rhino") };
const Animal Animal::seal { Icon("seal") };
const Animal Animal::sheep { Icon("sheep") };
const Animal Animal::skunk { Icon("skunk") };
const Animal Animal::sloth { Icon("sloth") };
const Animal Animal::spider { Icon("spider") };
const Animal Animal::tiger { Icon("tiger") };
const Animal Animal::unicorn { Icon("unicorn") };
const Animal Animal::wolf { Icon("wolf") };
const Animal Animal::anteater { Icon("anteater") };
const Animal Animal::bee { Icon("bee") };
const Animal Animal::goat { Icon("goat") };
const Animal Animal::honeyBadger { Icon("honeybadger") };
const Animal Animal::monkey { Icon("monkey") };
const Animal Animal::mouse { Icon("mouse") };
const Animal Animal::newt { Icon("newt") };
const Animal Animal::pelican { Icon("pelican") };
const Animal Animal::racoon { Icon("racoon") };
const Animal Animal::shark { Icon("shark") };

// The order here is the ident: bat is 0, beaver 1, shark 30. Idents are stored in settings and
// sent between players, so moving or inserting an entry changes which animal an existing ident
// means; new ones belong at the end.
const std::array<const Animal*, Animal::kCount>& Animal::All()
{
    static const std::array<const Animal*, kCount> all { &bat, &beaver, &cat, &elephant, &hedgehog, &hippo, &kangaroo,
        &lion, &lobster, &meercat, &panda, &pig, &rhino, &seal, &sheep, &skunk, &sloth, &spider, &tiger, &unicorn,
        &wolf, &anteater, &bee, &goat, &honeyBadger, &monkey, &mouse, &newt, &pelican, &racoon, &shark };
    return all;
}

const Animal& Animal::FindByIdent(int32_t ident)
{
    // An ident from an old settings file or from the other player may lie outside the table.
    if (!IsIdent(ident)) return defaultAnimal();
    const Animal* found = All()[static_cast<size_t>(ident)];
    return found ? *found : defaultAnimal();
}

// Steps forward past the animal already taken, wrapping at the end. With 31 animals, 4 with 5
// taken gives 6, and 30 with 0 taken wraps to 1.
int32_t Animal::NextIdent(int32_t ident, int32_t taken)
{
    int32_t next = ident + 1;
    if (next == taken) ++next;
    if (next >= static_cast<int32_t>(kCount)) next = taken == 0 ? 1 : 0;
    return next;
}

// Mirrors `NextIdent`: with 31 animals, 1 with 0 taken drops to -1 and wraps to 30, and 0 with 30
// taken gives 29.
int32_t Animal::PreviousIdent(int32_t ident, int32_t taken)
{
    const int32_t last = static_cast<int32_t>(kCount) - 1;
    int32_t previous = ident - 1;
    if (previous == taken) --previous;
    if (previous < 0) previous = taken == last ? last - 1 : last;
    return previous;
}

// Compares addresses, not images, so a copy of an animal is not found and yields 0, the same index
// as bat.
int32_t Animal::ComputeIndex() const
{
    const auto& all = All();
    const auto found = std::find(all.begin(), all.end(), this);
    if (found == all.end()) {
        korvun::engine::Log::Warning("Unable to compute animal index. Returning index 0");
        return 0;
    }
    return static_cast<int32_t>(found - all.begin());
}

std::string Animal::Name() const
{
    // The name is what follows the last underscore: "PC/AnimalIcons/Multiplayer_honeybadger"
    // becomes "Honeybadger". An image without an underscore is used whole.
    const size_t underscore = image.rfind('_');
    std::string name = underscore == std::string::npos ? image : image.substr(underscore + 1);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

bool Animal::HasIcon() const
{
    return eng::Resources::FindFile(image, kImageExtensions).has_value();
}

std::shared_ptr<eng::Sprite> Animal::LoadSprite() const
{
    return eng::Resources::LoadSprite(image);
}

std::string Animal::EndGameImage() const
{
    std::string path = image;
    const std::string_view from = "AnimalIcons/Multiplayer";
    // The searched text leaves out "PC/", so the replacement drops it as well, or the path would
    // hold it twice. "PC/AnimalIcons/Multiplayer_bat" becomes
    // "PC/AnimalIcons/multiplayer_end_bat"; a path without the searched text comes back unchanged.
    if (const size_t at = path.find(from); at != std::string::npos)
        path.replace(at, from.size(), std::string(kEndGameFolder.substr(std::string_view("PC/").size())));
    return path;
}

std::shared_ptr<eng::Sprite> Animal::LoadEndGameSprite() const
{
    const std::string endGame = EndGameImage();
    // The file is looked for first, so an animal without an end-game picture shows its ordinary
    // icon.
    if (eng::Resources::FindFile(endGame, kImageExtensions)) return eng::Resources::LoadSprite(endGame);
    return LoadSprite();
}

} // namespace korvun::game
