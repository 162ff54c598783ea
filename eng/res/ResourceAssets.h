#pragma once

#include "eng/io/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Resolves asset fields through eng::Resources while a file is read or written: a resource path loads the
/// asset (or its placeholder), and an asset loaded from a path is written as that path. Names no objects;
/// readers of scene and template files derive from it to name their entities as well.
class ResourceAssets : public JsonReferences {
public:
    std::optional<std::string> NameOf(const Object& object) override;
    Object* Find(std::string_view name) override;
    bool NamesObjects() const override { return false; }
    std::shared_ptr<void> LoadAsset(const AssetInfo& kind, std::string_view resource_path) override;
    std::optional<std::string> AssetPath(const AssetInfo& kind, const void* asset) override;
};

namespace resources_detail {
/// Drops the kept assets (Resources::Reset).
void ForgetAssets();
} // namespace resources_detail

} // namespace eng
