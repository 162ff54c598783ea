#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>

namespace eng {
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {
class ProgressIndicator;
}

namespace korvun::game::projects {
class LocalZoneAction;
class ZoneAction;
struct HistoryEntry;
} // namespace korvun::game::projects

namespace korvun::game {

class WorldController;
struct NewsEntry;

/// One row of a zone's project list: a project under construction with its progress, a finished or destroyed
/// project of the zone's history with its date, a news line, or the zone's local concern. One copy of the
/// template is filled again for whatever entry it stands for next, so every fill sets each part it uses.
/// The phone and desktop layouts hold different parts; `desktop` says which rules apply.
class ProjectRow final : public eng::Script {
    ENG_SCRIPT(ProjectRow, 0)

public:
    static constexpr const char* kLayout = "prefabs/hud/ProjectRow";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/ProjectRow";
    static constexpr float kHistoryDestroyedAlpha = 0.6f;

    static eng::Color ConcernBarColor() { return { 1.0f, 121.0f / 255.0f, 121.0f / 255.0f, 0.9f }; }
    static eng::Color DefaultBarColor()
    {
        return { 109.0f / 255.0f, 105.0f / 255.0f, 97.0f / 255.0f, 160.0f / 255.0f };
    }
    static eng::Color DestroyedTextColor() { return { 245.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f }; }

    /// The title: the project's name in the project's own symbols, "*" after it for a forced project.
    void ConfigureWithAction(const projects::ZoneAction& action, bool showAsterisk, int32_t turn);
    /// A project under construction; its start turn is the row's turn.
    void ConfigureWithAction(const projects::LocalZoneAction& action, bool showAsterisk);
    /// A project of the zone's history: completed at full strength, destroyed faded.
    void ConfigureWithAction(const projects::HistoryEntry& record, WorldController& world);
    void ConfigureWithNewsItem(const NewsEntry& news, WorldController& world);
    /// The local concern as a high-priority news line with the concern's icon from `image`.
    void ConfigureWithConcern(const std::string& concernText, const std::string& image, WorldController& world);
    void SetAlpha(float alpha);

    void Reflect(eng::Fields& fields) override;

    int32_t gameturn = 0;
    bool desktop = false;
    eng::Handle<ui::ProgressIndicator> progress;
    eng::Handle<korvun::engine::StateSprite> status;
    eng::Handle<eng::Label> initiativeName;
    eng::Handle<eng::UiRect> rectangle;
    // Phone parts.
    eng::Handle<eng::Image> destroyedLine;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> backgroundCompleted;
    eng::Handle<eng::Image> progressImage;
    // Desktop parts.
    eng::Handle<eng::Label> date;
    eng::Handle<eng::Label> statusText;
    eng::Handle<eng::Image> hex;
    eng::Handle<eng::Image> barContent;
    eng::Handle<eng::Image> statusPulse; ///< Shown while a project is under construction.

protected:
    void OnCreated() override;

private:
    void SetDate(int32_t turn, WorldController& world);
    void ShowProgressBar(bool shown);

    eng::Color m_nameLook = eng::Color::White();
    eng::Color m_backgroundLook = eng::Color::White();
    eng::Color m_completedLook = eng::Color::White();
    eng::Color m_progressLook = eng::Color::White();
};

} // namespace korvun::game
