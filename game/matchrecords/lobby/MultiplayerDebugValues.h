#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class SimpleBars;
}

namespace korvun::game {

/// One row of the multiplayer debug overlay: a title and a value read from a callback.
class MultiplayerDebugRowValue : public eng::Script {
    ENG_SCRIPT(MultiplayerDebugRowValue, 0)

public:
    using DebugValue = std::function<std::string()>;

    /// Sets the value text from the callback.
    void Refresh();

    eng::Handle<eng::Label> header;
    eng::Handle<eng::Label> valueText;
    DebugValue readValue;
};

/// The developers' overlay of a match: named values, the received-byte history of the transport as bars and the
/// last ping.
class MultiplayerDebugValues : public eng::Script {
    ENG_SCRIPT(MultiplayerDebugValues, 0)

public:
    /// The overlay in its own rectangle under the parent, with its hidden pattern row.
    static MultiplayerDebugValues& Build(eng::Transform& parent);

    /// A new row under the others.
    MultiplayerDebugRowValue& Add(const std::string& title, MultiplayerDebugRowValue::DebugValue value);
    /// Refreshes every row, in order.
    void UpdateValues();
    /// The samples, front to back, as bars; an empty buffer leaves the bars as they are.
    void UpdateDataBar(const std::deque<float>& byteCounter);
    /// A ping in whole milliseconds.
    void NewPing(int32_t ping);

    eng::Handle<MultiplayerDebugRowValue> rowTemplate;
    eng::Handle<eng::UiRect> content;
    eng::Handle<korvun::engine::SimpleBars> bytesReceivedBars;
    std::vector<eng::Handle<MultiplayerDebugRowValue>> rows;
    eng::Handle<eng::Label> pingText;

protected:
    void OnCreated() override;
};

} // namespace korvun::game
