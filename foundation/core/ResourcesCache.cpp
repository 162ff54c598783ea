/*
 * Empties all three name tables, so the next Load asks the store again.
 */
#include "foundation/core/ResourcesCache.h"

namespace korvun::engine {

void ResourcesCache::ClearForTests()
{
    Table<eng::Template>().clear();
    Table<eng::Texture>().clear();
    Table<eng::Sprite>().clear();
}

} // namespace korvun::engine
