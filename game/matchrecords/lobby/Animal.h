#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
struct Sprite;
}

namespace korvun::game {

/// One of the avatar animals a player picks to stand for them in two-player games; the pick travels between the
/// players as the animal's index in `All`.
class Animal {
public:
    static constexpr size_t kCount = 31;

    explicit Animal(std::string iconPath)
        : image(std::move(iconPath))
    {
    }

    /// The animal's name as its icon names it ("Honeybadger"), shown where its picture is missing.
    std::string Name() const;
    /// Whether the resources hold the icon's picture.
    bool HasIcon() const;
    /// The icon's sprite.
    std::shared_ptr<eng::Sprite> LoadSprite() const;
    /// The end-of-game variant of the icon, or the icon itself when the resources have none.
    std::shared_ptr<eng::Sprite> LoadEndGameSprite() const;
    /// The end-of-game icon's resource path.
    std::string EndGameImage() const;
    /// The position in `All`; 0, with a warning, for an animal that is not there.
    int32_t ComputeIndex() const;

    /// The animal of an ident; the default animal for an ident outside the table.
    static const Animal& FindByIdent(int32_t ident);
    /// Whether an ident names an animal of the table.
    static bool IsIdent(int32_t ident) { return ident >= 0 && ident < static_cast<int32_t>(kCount); }
    static const std::array<const Animal*, kCount>& All();
    /// The set-up's animal arrows: the next or previous ident, never the one the other player holds, wrapping at
    /// either end of the table.
    static int32_t NextIdent(int32_t ident, int32_t taken);
    static int32_t PreviousIdent(int32_t ident, int32_t taken);
    static const Animal& defaultAnimal() { return bat; }

    std::string image;

    static const Animal bat, beaver, cat, elephant, hedgehog, hippo, kangaroo, lion, lobster, meercat, panda, pig,
        rhino, seal, sheep, skunk, sloth, spider, tiger, unicorn, wolf, anteater, bee, goat, honeyBadger, monkey, mouse,
        newt, pelican, racoon, shark;
};

} // namespace korvun::game
