#pragma once

#include "foundation/core/ResourcesCache.h"

namespace korvun::engine {

/// What a test may do to the resource cache: start from an empty one.
struct ResourcesCacheTestAccess {
    /// Empties the three tables.
    static void Clear()
    {
        ResourcesCache::Table<eng::Template>().clear();
        ResourcesCache::Table<eng::Texture>().clear();
        ResourcesCache::Table<eng::Sprite>().clear();
    }
};

} // namespace korvun::engine
