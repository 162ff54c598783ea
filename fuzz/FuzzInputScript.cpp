// Scripted input: a script read from JSON and fed, frame by frame, to the input state the game reads.

#include "fuzz/FuzzSupport.h"

#include "eng/input/Input.h"
#include "eng/input/InputScript.h"
#include "eng/input/Key.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    std::string error;
    const std::optional<eng::InputScript> script = eng::InputScript::FromJsonText(vesko_fuzz::Text(data, size), error);
    if (!script) return 0;

    // Frames come in order, so only the frames that hold events need a turn; the bound keeps one input fast.
    eng::Input input;
    int fed = 0;
    std::optional<int64_t> previous;
    for (const eng::InputScript::Event& event : script->Events()) {
        if (previous && event.frame < *previous) vesko_fuzz::Broken("script events out of frame order");
        if (previous && event.frame == *previous) continue;
        previous = event.frame;
        if (++fed > 256) break;
        input.BeginFrame(static_cast<double>(event.frame) / 60.0);
        script->Feed(event.frame, input);
        for (const eng::Touch& touch : input.Touches())
            (void)input.FindTouch(touch.finger_id);
        (void)input.AnyKeyDown();
        (void)input.KeyHeld(event.key);
        (void)input.TypedText();
    }
    if (!script->Events().empty() && script->LastFrame() != script->Events().back().frame)
        vesko_fuzz::Broken("the last frame is not the last event's frame");
    input.ReleaseAll();
    return 0;
}
