#pragma once

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/RecyclingScrollList.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class UiRect;
struct Sprite;
} // namespace eng

namespace korvun::game {

/// One row's cell in a scenario browser's list: the name, the last-edit text or the rating stars, the preview
/// behind them and a button over the whole cell that selects the row.
class ScenarioBrowserItem : public eng::CellView {
public:
    /// Fills the cell. Stars are shown only with showStars and no last-edit text; score fills ceil(score x 5).
    virtual void InitWith(const std::string& scenarioName, const std::string& lastEdit,
        std::shared_ptr<eng::Sprite> preview, float previewIconBrowserYOffset, float score, bool showStars,
        bool emptyDownload, int32_t highestDifficult, bool isNew);
    virtual void SetSelected(bool selected) = 0;

    /// How many stars a score fills (0 for a score that is not a number).
    static int FilledStars(float score);
    /// Replaces what a click on the cell does.
    void OnClick(std::function<void()> action);

    eng::Handle<eng::Label> scenarioName;
    eng::Handle<eng::Image> border;
    std::vector<eng::Handle<eng::Image>> stars; ///< "on" or "off" by colour.
    eng::Handle<eng::UiRect> starsParent;
    eng::Handle<eng::Label> lastEdit;
    eng::Handle<eng::Image> background; ///< Shows the preview.
    eng::Handle<eng::Button> selector;
    eng::Handle<eng::Image> newScenarioMarker;

    static constexpr eng::Color kStarOn { 0.98f, 0.80f, 0.25f, 1.0f };
    static constexpr eng::Color kStarOff { 0.35f, 0.37f, 0.42f, 1.0f };

protected:
    /// Builds the parts every cell has, under the cell's own rectangle of that size.
    void BuildParts(eng::Vector2 size);

private:
    eng::Connection m_click;
};

/// The phone's cell: a wider border and a tinted button while selected, an empty download slot in italics.
class ScenarioBrowserItem2d final : public ScenarioBrowserItem {
    ENG_SCRIPT(ScenarioBrowserItem2d, 0)

public:
    static constexpr float kHeight = 112;

    /// A cell template under parent, inactive, for the list to copy.
    static ScenarioBrowserItem2d& Build(eng::Transform& parent, float width);

    void InitWith(const std::string& scenarioName, const std::string& lastEdit, std::shared_ptr<eng::Sprite> preview,
        float previewIconBrowserYOffset, float score, bool showStars, bool emptyDownload, int32_t highestDifficult,
        bool isNew) override;
    void SetSelected(bool selected) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> gradient;
    eng::Color textColour { 0.93f, 0.91f, 0.84f, 1.0f };
    eng::Color unselectedColor { 254 / 255.0f, 247 / 255.0f, 239 / 255.0f, 1.0f };
    eng::Color selectedColor { 204 / 255.0f, 251 / 255.0f, 189 / 255.0f, 1.0f };
};

/// The desktop's cell: difficulty shields for official rows, a subscribed mark, a border shown while selected.
class ScenarioBrowserItem3d final : public ScenarioBrowserItem {
    ENG_SCRIPT(ScenarioBrowserItem3d, 0)

public:
    static constexpr float kHeight = 96;

    static ScenarioBrowserItem3d& Build(eng::Transform& parent, float width);

    void InitWith(const std::string& scenarioName, const std::string& lastEdit, std::shared_ptr<eng::Sprite> preview,
        float previewIconBrowserYOffset, float score, bool showStars, bool emptyDownload, int32_t highestDifficult,
        bool isNew) override;
    void SetSelected(bool selected) override;
    void ShowSubscribedIcon(bool shouldShow);
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> subscribedIcon;
    std::vector<eng::Handle<eng::Image>> shields; ///< "full" or "empty" by colour.
};

} // namespace korvun::game
