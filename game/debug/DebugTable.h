#pragma once

#include "foundation/core/Log.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class GameView;

/// One of the debug window's live value tables: the world writes its rows as keys and values, one row per key
/// in the order first written. Rows are kept and reused by position; a key the developer marked by a click stays
/// marked in later passes.
class DebugTable : public eng::Script, public korvun::engine::Log::IVisitor {
    ENG_SCRIPT(DebugTable, 0)

public:
    static constexpr eng::Color kColorDefault { 1, 1, 1, 0.23529412f };
    static constexpr eng::Color kColorSelected { 0.5f, 0.5f, 0.5f, 0.39f };
    static constexpr float kRowHeight = 22.0f;

    /// A table over the whole of the parent, with its hidden pattern row.
    static DebugTable& Build(eng::Transform& parent, const std::string& name);

    void Log(std::string_view key, std::optional<std::string_view> value) override;
    void Log(std::string_view key, double value) override;
    void Log(std::string_view key, int64_t value) override;
    void Log(std::string_view key, bool value) override;
    void Log(std::string_view key, const korvun::engine::FormatArg* value) override;
    /// Hides the rows of the pass; the marks stay.
    void Reset();

    /// The rows of the current pass in order, as key and value texts.
    std::vector<std::pair<std::string, std::string>> Shown() const;
    /// The row showing the key in this pass; none.
    eng::Button* RowOf(std::string_view key) const;
    /// The click on a row: marks or unmarks its key.
    void ToggleMark(eng::Button& row, const std::string& key);

    eng::Handle<GameView> gameView;
    eng::Handle<eng::UiRect> content;
    eng::Handle<eng::UiRect> contentrect;
    eng::Handle<eng::Button> rowTemplate;
    std::vector<eng::Handle<eng::Button>> rows;
    std::map<std::string, eng::Handle<eng::Button>, std::less<>> lookup;
    int32_t index = 0;
    int32_t height = 0;
    float maxHeight = 0.0f;
    eng::Color colorDefault = kColorDefault;
    eng::Color colorSelected = kColorSelected;
    std::map<std::string, bool, std::less<>> selectedLookup;

protected:
    void OnCreated() override;

private:
    eng::Button& NewRow();

    std::vector<eng::Connection> m_clicks; ///< One per row, replaced as the row is reused.
    bool m_made = false;
};

/// A number as the debug tables write it: three decimals, or one significant digit with its exponent for a
/// small value that would read 0.000.
std::string DebugTableNumber(double value);

} // namespace korvun::game
