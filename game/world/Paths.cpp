/*
 * Gathers the path components below its entity into handles at creation, then answers each request
 * by filtering those handles and drawing one at random.
 */
#include "game/world/Paths.h"

#include "foundation/core/Rand.h"

#include "eng/core/Entity.h"

namespace korvun::game {

void Paths::Reflect(eng::Fields& f)
{
    f.Add("paths", paths);
}

void Paths::OnCreated()
{
    Collect();
}

void Paths::Collect()
{
    // Cleared first, so collecting again does not list a path twice.
    paths.clear();
    for (PathController* path : GetEntity().GetAllInChildren<PathController>(true))
        paths.emplace_back(path);
}

std::vector<eng::Vector2> Paths::GetPath(PathingItems item, korvun::engine::IRand& rand) const
{
    std::vector<const PathController*> serving;
    for (const eng::Handle<PathController>& held : paths)
        if (const PathController* path = held.Get(); path != nullptr && path->Serves(item)) serving.push_back(path);
    if (serving.empty()) return {};
    // The size is passed as an exclusive upper bound: three serving paths give index 0, 1 or 2.
    const std::span<const eng::Vector2> chosen
        = serving[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(serving.size())))]->path();
    return { chosen.begin(), chosen.end() };
}

} // namespace korvun::game
