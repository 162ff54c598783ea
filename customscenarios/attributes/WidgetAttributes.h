#pragma once

#include "customscenarios/TechVariables.h"
#include "customscenarios/attributes/EditorAttributes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
struct Sprite;
}

namespace com::korvunworks::foundation {

class MapScenarioData;
class AllZonesVariables;

/// A grid of pictures with labels.
class GridAttribute : public NonInputPropertyAttribute {
public:
    struct Cell {
        std::shared_ptr<const eng::Sprite> sprite;
        std::string label;
        float alpha = 1.0f;
    };

    explicit GridAttribute(VariableLevel level = VariableLevel::Recommended);
    void AddImageLabel(std::shared_ptr<const eng::Sprite> sprite, std::string label, float alpha);

    std::vector<Cell> cells;
};

/// The initiative grid: one hexagon per initiative, with buttons to add, delete and duplicate. The editor
/// sets the callbacks; a callback left empty is simply not called.
class HexGridAttribute : public NonInputPropertyAttribute {
public:
    enum class ButtonType : int32_t { New = 0, Delete = 1, Duplicate = 2 };

    HexGridAttribute();

    void OnSelected(int32_t index) const;
    void OnDelete(int32_t index, const std::vector<ButtonType>& buttons) const;
    void OnNew(int32_t index) const;
    void OnEdit(int32_t index) const;
    void OnDuplicate(const TechVariables& initiative, int32_t index) const;
    void RequestHexRefresh(int32_t index) const;
    void RequestNeighbourRefresh(int32_t index, bool flag) const;
    void RequestGridRefresh() const;
    void OnTabChangeRequested(int32_t tab) const;
    void OnSetTabSelected(const std::vector<ButtonType>& buttons) const;
    /// The initiative behind a hexagon; none when nothing answers or the hexagon holds none.
    std::optional<TechVariables> OnTechRequested(int32_t index) const;

    int32_t selected = -1;
    std::string titleButton;
    std::string defaultTitle;

    std::function<void(int32_t)> onSelected;
    std::function<void(int32_t, const std::vector<ButtonType>&)> onDelete;
    std::function<void(int32_t)> onNew;
    std::function<void(int32_t)> onEdit;
    std::function<void(const TechVariables&, int32_t)> onDuplicate;
    std::function<void(int32_t)> requestHexRefresh;
    std::function<void(int32_t, bool)> requestNeighbourRefresh;
    std::function<void()> requestGridRefresh;
    std::function<void(int32_t)> onTabChangeRequested;
    std::function<void(const std::vector<ButtonType>&)> onSetTabSelected;
    std::function<std::optional<TechVariables>(int32_t)> onTechRequested;
};

/// The zone map of a scenario's region, on which a zone is picked for editing.
class MinimapAttribute : public NonInputPropertyAttribute {
public:
    /// Refreshes the information shown beside the map.
    class IMinimapInfoUpdater {
    public:
        virtual ~IMinimapInfoUpdater() = default;
        virtual void UpdateMinimapInfo() = 0;
    };
    using OnZoneSelected = std::function<void(int32_t zoneIndex)>;
    using OnUpdateInfo = std::function<void()>;

    /// The map data and zone settings are the editor's; the attribute only refers to them.
    MinimapAttribute(std::shared_ptr<const MapScenarioData> map, AllZonesVariables* zones,
        std::shared_ptr<const eng::Sprite> mapBackground, OnZoneSelected zoneSelected,
        VariableLevel level = VariableLevel::Recommended);

    std::shared_ptr<const eng::Sprite> background;
    std::shared_ptr<const MapScenarioData> mapData;
    AllZonesVariables* zonesVariables = nullptr; ///< Not owned; outlives the form.
    std::weak_ptr<IMinimapInfoUpdater> infoUpdaterDelegate;
    std::shared_ptr<void> zoneLabObj; ///< The editor's zone panel, opaque to the model.
    OnZoneSelected onZoneSelected;
    bool hasLoaded = false;
};

class SingleImageAttribute : public NonInputPropertyAttribute {
public:
    explicit SingleImageAttribute(
        std::shared_ptr<const eng::Sprite> image, VariableLevel level = VariableLevel::Recommended);

    std::shared_ptr<const eng::Sprite> sprite;
};

/// A busy indicator.
class SpinnerAttribute : public NonInputPropertyAttribute {
public:
    explicit SpinnerAttribute(VariableLevel level = VariableLevel::Recommended);
};

class VideoAttribute : public NonInputPropertyAttribute {
public:
    VideoAttribute(std::string title, std::string description, std::string videoUrl,
        VariableLevel level = VariableLevel::Recommended);

    std::string url;
};

} // namespace com::korvunworks::foundation
