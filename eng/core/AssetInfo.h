#pragma once

#include <concepts>
#include <string_view>

namespace eng {

/// Names a kind of asset (sprites, textures, materials, meshes, fonts, audio clips, animators): a reflected
/// `std::shared_ptr<T>` of such a type is an asset field, written in files as the asset's resource path and
/// resolved through eng::Resources (see ENG_ASSET).
struct AssetInfo {
    std::string_view type_name; ///< "Sprite", "Material"...: how files, loaders and messages name the kind.
};

/// Tag for finding an asset type's info by argument-dependent lookup.
template <class T> struct AssetTag {
};

template <class T>
concept AssetType = requires
{
    {
        EngAssetInfo(AssetTag<T> {})
        } -> std::convertible_to<const AssetInfo&>;
};

/// The one info record of an asset type; its address identifies the kind.
template <AssetType T> const AssetInfo& AssetInfoOf()
{
    return EngAssetInfo(AssetTag<T> {});
}

} // namespace eng

/// In the asset type's namespace, after the type: ENG_ASSET(Sprite, "Sprite").
#define ENG_ASSET(Type, type_name_text)                                                                                \
    [[maybe_unused]] inline const ::eng::AssetInfo& EngAssetInfo(::eng::AssetTag<Type>)                                \
    {                                                                                                                  \
        static constexpr ::eng::AssetInfo info { type_name_text };                                                     \
        return info;                                                                                                   \
    }
