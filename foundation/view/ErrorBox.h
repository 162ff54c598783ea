#pragma once

#include "foundation/view/ErrorMessageRow.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace eng {
class VerticalLayoutGroup;
}

namespace korvun::engine {

/// Short refusal messages over the screen: at most three rows, the newest at the bottom, each shown for its
/// display time and then faded out.
class ErrorBox final : public eng::Script {
    ENG_SCRIPT(ErrorBox, 0)

public:
    struct ErrorMessage {
        ErrorMessage(float display_time, std::string text, float fade_time)
            : time(display_time)
            , message(std::move(text))
            , fadeTime(fade_time)
            , fadeStart(fade_time)
        {
        }
        float fade() const { return fadeTime / fadeStart; }

        float time; ///< Display time left, seconds.
        std::string message;
        float fadeTime; ///< Fade time left.
        float fadeStart; ///< The fade's length.
    };
    static constexpr int kRows = 3;
    static constexpr float kFadeSeconds = 0.3f;

    /// Shows the message for `time` seconds, then fades it.
    void Enqueue(const std::string& message, float time);
    /// Keeps the three newest messages and lays them into the rows from the bottom.
    void ReloadErrorList();

    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<ErrorMessageRow>> errorMessages; ///< The three rows, top first.
    bool change = false;
    bool reverse = false; ///< The newest on top: the rows flip and align to the top.
    eng::Handle<eng::VerticalLayoutGroup> layoutGroup;
    std::vector<ErrorMessage> errors; ///< Oldest first.

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    ErrorMessageRow* Row(int index) const;
};

} // namespace korvun::engine
