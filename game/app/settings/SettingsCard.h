#pragma once

#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/KorvunResolution.h"

#include "eng/core/Event.h"
#include "eng/core/Screen.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

inline std::string DropDownText(const std::string& text)
{
    return text;
}
inline std::string DropDownText(const KorvunResolution& resolution)
{
    return resolution.ToString();
}

/// One tab of the desktop settings panel: a named, ordered list of rows. The four cards General, Audio, Video
/// and Keys are built once, together, the first time any of them is asked for.
class SettingsCard {
public:
    SettingsCard(std::string cardIdent, std::vector<std::unique_ptr<FieldBundle>> rows, bool hideApply);
    SettingsCard(const SettingsCard&) = delete;
    SettingsCard& operator=(const SettingsCard&) = delete;

    static SettingsCard& general();
    static SettingsCard& audio();
    static SettingsCard& video();
    static SettingsCard& keys();
    /// The four cards in construction order: General, Audio, Video, Keys.
    static std::vector<SettingsCard*>& GetAll();

    /// Whether any row is dirty (a key row counts its alternative row too).
    bool IsDirty() const;
    /// Reverts every row in order, raises onRevertComplete, then saves the settings.
    void RevertAllFields();
    /// Marks the stored preset Custom (and saves) when the engine's value and the chosen one differ.
    static void CompareSetting(int32_t qsValue, int32_t bundleValue);
    template <class... A> static void Logging(std::string_view format, const A&... args)
    {
        korvun::engine::Log::Debug(format, args...);
    }

    /// The row of that ident, or none.
    FieldBundle* Find(const std::string& rowIdent) const;

    std::string ident;
    bool hideApplyButton = false;
    eng::Event<> onRevertComplete;
    /// The player changed the display (its size or window mode): the settings panel asks to keep or revert it.
    eng::Event<> onDisplayChanged;
    std::vector<std::unique_ptr<FieldBundle>> fields;

private:
    struct Table;
    static Table& Cards();
    /// The list the constructor appends to, without building the cards.
    static std::vector<SettingsCard*>& AllCards();
};

/// What the engine runs at for the video card: its quality level and the values a level chooses.
struct EngineQuality {
    static int32_t Level();
    /// Sets the level; levels 0 to 3 also set the sample count, texture limit and vertical sync that the
    /// presets Low to Very High stand for, and 4 (Custom) keeps them.
    static void SetLevel(int32_t level);
    static int32_t AntiAliasing();
    static int32_t TextureLimit();
    static int32_t VSyncCount();
    static void SetVSyncCount(int32_t count);
    static void SetTargetFrameRate(int32_t target);
};

} // namespace korvun::game
