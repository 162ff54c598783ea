/*
 * Builds a settings object over a MemoryFile, so the bytes it loads are the ones its caller hands
 * in. Construction takes those bytes and loads them at once; callers then change fields, save, and
 * take the result back through File(). Reflect lists the stored fields by key, and Json() runs the
 * same list to give the fields as plain text. Use() reads the three dictionaries back through
 * their lookup calls.
 */
#pragma once

// The settings object of the settings fuzzer, shared with the seed writer that saves it as a seed.

#include "fuzz/FuzzSupport.h"

#include "foundation/core/Listionary.h"
#include "foundation/data/BaseGameSettings.h"

#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/io/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_settings {

enum class Quality : uint8_t { Low, Medium, High };
ENG_ENUM(Quality, "Quality", { "Low", 0 }, { "Medium", 1 }, { "High", 2 })

struct Window {
    int32_t width = 1280;
    int32_t height = 720;
    bool fullscreen = false;

    void Reflect(eng::Fields& f)
    {
        f.Add("width", width);
        f.Add("height", height);
        f.Add("fullscreen", fullscreen);
    }
};

/// A settings object with the kinds of fields the player's settings keep.
class FuzzSettings final : public korvun::engine::BaseGameSettings {
public:
    explicit FuzzSettings(std::vector<uint8_t> file)
        : BaseGameSettings(std::make_unique<vesko_fuzz::MemoryFile>(std::move(file), "gamesettings.bin"))
    {
        // Runs in the body because by then the fields below hold their defaults and a virtual call
        // to Reflect reaches this class's override; inside the base constructor neither would be
        // true.
        Load();
    }

    void Reflect(eng::Fields& f) override
    {
        f.Add("volume", volume).Min(0).Max(10);
        f.Add("gamma", gamma);
        f.Add("subtitles", subtitles);
        f.Add("language", language);
        f.Add("quality", quality);
        f.Add("seen", seen);
        f.Add("window", window);
        f.Add("accent", accent);
        f.Add("stats", stats);
        f.Add("names", names);
        f.Add("values", values);
        // The key differs from the member's name. Seeds carry the key, so changing it here cuts
        // them off from the field.
        f.Add("lastSave", last_save);
    }

    /// Walks the stored dictionaries the way the game reads them.
    void Use() const
    {
        for (const auto& [key, value] : stats) {
            int32_t found = 0;
            (void)stats.TryGetValue(key, found);
            (void)value;
        }
        for (const auto& [key, value] : names)
            (void)names.Item(key);
        for (const auto& [key, value] : values)
            (void)values.ContainsValue(value);
    }

    std::string Json()
    {
        eng::Fields fields;
        Reflect(fields);
        return eng::FieldsToJsonText(fields);
    }

    // The cast holds because the constructor passes a MemoryFile to the base class; another kind
    // of strategy there would make it undefined.
    vesko_fuzz::MemoryFile& File() { return static_cast<vesko_fuzz::MemoryFile&>(*fileStrategy); }

    int32_t volume = 7;
    float gamma = 1.0f;
    bool subtitles = true;
    std::string language = "English";
    Quality quality = Quality::Medium;
    std::vector<std::string> seen;
    Window window;
    eng::Color accent { 1, 1, 1, 1 };
    korvun::engine::IntListionary stats;
    korvun::engine::StringListionary names;
    korvun::engine::FloatListionary values;
    int64_t last_save = 0;
};

} // namespace fuzz_settings
