/*
 * Holds input events sorted by frame and replays them into an Input. The builder methods and the
 * JSON reader both end in AddEvent, which keeps the order that the binary searches in Feed and the
 * answer of LastFrame rely on. LoadFile passes a file's text to FromJsonText, which has ReadEvent
 * check each object and gives up at the first problem. Feed keeps no position of its own, so a
 * frame can be replayed or frames taken in any order. It has to run after Input::BeginFrame, which
 * would otherwise clear the edges it sets.
 */
#include "eng/input/InputScript.h"
#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>

namespace eng {

namespace {

using Json = nlohmann::json;

struct EventName {
    std::string_view name;
    InputScript::EventKind kind;
};

// Names are matched exactly, case included. A new kind needs a row and a higher array size here,
// plus a case in both ReadEvent and Feed.
constexpr std::array<EventName, 12> kEventNames { {
    { "touch_began", InputScript::EventKind::TouchBegan },
    { "touch_moved", InputScript::EventKind::TouchMoved },
    { "touch_ended", InputScript::EventKind::TouchEnded },
    { "touch_canceled", InputScript::EventKind::TouchCanceled },
    { "mouse_move", InputScript::EventKind::MouseMove },
    { "mouse_down", InputScript::EventKind::MouseDown },
    { "mouse_up", InputScript::EventKind::MouseUp },
    { "wheel", InputScript::EventKind::Wheel },
    { "key_down", InputScript::EventKind::KeyDown },
    { "key_up", InputScript::EventKind::KeyUp },
    { "text", InputScript::EventKind::Text },
    { "composition", InputScript::EventKind::Composition },
} };

/// Reads one event object; answers an error text, empty on success.
std::string ReadEvent(const Json& item, InputScript::Event& event)
{
    // Checked first so that a wrong item gets this message and not one about a missing field.
    if (!item.is_object()) return "an event is not an object";
    // Each reader returns an error text, empty on success, and writes its output only when the
    // value was accepted.
    auto integer = [&](const char* name, int64_t low, int64_t high, int64_t& out) -> std::string {
        auto it = item.find(name);
        if (it == item.end()) return std::string("missing \"") + name + "\"";
        if (!it->is_number_integer()) return std::string("\"") + name + "\" is not an integer";
        // Has to precede the signed read: 18446744073709551615 would turn into -1 there, which the
        // range for "finger" allows. The cast of the upper bound is sound because the callers
        // below pass no negative one.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high))
            return std::string("\"") + name + "\" is out of range";
        int64_t value = it->get<int64_t>();
        if (value < low || value > high) return std::string("\"") + name + "\" is out of range";
        out = value;
        return {};
    };
    // Takes whole numbers as well as fractions, and narrows to float.
    auto number = [&](const char* name, float& out) -> std::string {
        auto it = item.find(name);
        if (it == item.end()) return std::string("missing \"") + name + "\"";
        if (!it->is_number()) return std::string("\"") + name + "\" is not a number";
        out = it->get<float>();
        return {};
    };
    auto text = [&](const char* name, std::string& out) -> std::string {
        auto it = item.find(name);
        if (it == item.end() || !it->is_string()) return std::string("missing text \"") + name + "\"";
        out = it->get<std::string>();
        return {};
    };
    // The bounds are int64_t like the value they are compared with, so the later casts to int lose
    // nothing.
    constexpr int64_t int_max = std::numeric_limits<int>::max();
    constexpr int64_t int_min = std::numeric_limits<int>::min();

    std::string error = integer("frame", 0, std::numeric_limits<int64_t>::max(), event.frame);
    if (!error.empty()) return error;
    std::string kind_name;
    if (error = text("event", kind_name); !error.empty()) return error;
    auto kind
        = std::find_if(kEventNames.begin(), kEventNames.end(), [&](const EventName& e) { return e.name == kind_name; });
    if (kind == kEventNames.end()) return "unknown event \"" + kind_name + "\"";
    event.kind = kind->kind;

    using Kind = InputScript::EventKind;
    int64_t value = 0;
    // Cases that break go on to read "x" and "y" below; cases that return need no position. A new
    // kind has to pick one of the two ways.
    switch (event.kind) {
    case Kind::TouchBegan:
    case Kind::TouchMoved:
    case Kind::TouchEnded:
    case Kind::TouchCanceled:
        if (error = integer("finger", int_min, int_max, value); !error.empty()) return error;
        event.finger = static_cast<int>(value);
        if (event.kind == Kind::TouchCanceled) return {};
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        // Accepts 0 to 6, as kMouseButtonCount is 7.
        if (error = integer("button", 0, Input::kMouseButtonCount - 1, value); !error.empty()) return error;
        event.button = static_cast<int>(value);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp: {
        auto key = item.find("key");
        // A key may be given by name or by code. A missing "key", or one of another type, falls
        // through to the integer reader, which words the error.
        if (key != item.end() && key->is_string()) {
            std::optional<Key> named = KeyFromName(key->get<std::string>());
            if (!named) return "unknown key name \"" + key->get<std::string>() + "\"";
            event.key = *named;
            return {};
        }
        if (error = integer("key", 0, kKeyCodeLimit - 1, value); !error.empty()) return error;
        event.key = KeyFromCode(static_cast<int32_t>(value));
        return {};
    }
    case Kind::Text:
        return text("text", event.text.text);
    case Kind::Composition:
        if (error = text("text", event.text.text); !error.empty()) return error;
        // The cursor and selection are optional and keep their default of 0 when absent, but a
        // value that is present must be valid.
        if (item.contains("cursor")) {
            if (error = integer("cursor", 0, int_max, value); !error.empty()) return error;
            event.text.cursor = static_cast<int>(value);
        }
        if (item.contains("selection_length")) {
            if (error = integer("selection_length", 0, int_max, value); !error.empty()) return error;
            event.text.selection_length = static_cast<int>(value);
        }
        return {};
    case Kind::MouseMove:
    case Kind::Wheel:
        break;
    }
    // For a wheel event these two are the scroll amount, not a place in the window.
    if (error = number("x", event.position.x); !error.empty()) return error;
    return number("y", event.position.y);
}

} // namespace

namespace {

// Sets what every event needs; the fields a kind does not use keep their defaults.
InputScript::Event MakeEvent(int64_t frame, InputScript::EventKind kind)
{
    InputScript::Event event;
    event.frame = frame;
    event.kind = kind;
    return event;
}

InputScript::Event MakeTouch(int64_t frame, InputScript::EventKind kind, int finger, ScreenPoint position)
{
    InputScript::Event event = MakeEvent(frame, kind);
    event.finger = finger;
    event.position = position;
    return event;
}

} // namespace

// Inserts after the events already held for the same frame, so they replay in the order they were
// added, which matters for a touch that begins and ends in one frame. With frames 1, 3, 3 held, a
// new 3 goes to the end and a 2 goes to index 1. Calls may therefore come in any frame order.
InputScript& InputScript::AddEvent(Event event)
{
    auto after = std::upper_bound(
        m_events.begin(), m_events.end(), event.frame, [](int64_t frame, const Event& e) { return frame < e.frame; });
    m_events.insert(after, std::move(event));
    return *this;
}

InputScript& InputScript::TouchBegan(int64_t frame, int finger, ScreenPoint position)
{
    return AddEvent(MakeTouch(frame, EventKind::TouchBegan, finger, position));
}

InputScript& InputScript::TouchMoved(int64_t frame, int finger, ScreenPoint position)
{
    return AddEvent(MakeTouch(frame, EventKind::TouchMoved, finger, position));
}

InputScript& InputScript::TouchEnded(int64_t frame, int finger, ScreenPoint position)
{
    return AddEvent(MakeTouch(frame, EventKind::TouchEnded, finger, position));
}

InputScript& InputScript::TouchCanceled(int64_t frame, int finger)
{
    Event event = MakeEvent(frame, EventKind::TouchCanceled);
    event.finger = finger;
    return AddEvent(std::move(event));
}

InputScript& InputScript::MouseMove(int64_t frame, ScreenPoint position)
{
    Event event = MakeEvent(frame, EventKind::MouseMove);
    event.position = position;
    return AddEvent(std::move(event));
}

InputScript& InputScript::MouseButton(int64_t frame, int button, bool down, ScreenPoint position)
{
    // The direction is kept in the kind, and Feed turns it back into the flag for
    // Input::MouseButton.
    Event event = MakeEvent(frame, down ? EventKind::MouseDown : EventKind::MouseUp);
    event.button = button;
    event.position = position;
    return AddEvent(std::move(event));
}

InputScript& InputScript::Wheel(int64_t frame, ScreenPoint delta)
{
    Event event = MakeEvent(frame, EventKind::Wheel);
    // The position field carries the scroll amount, as it does for wheel events read from JSON.
    event.position = delta;
    return AddEvent(std::move(event));
}

InputScript& InputScript::PressKey(int64_t frame, Key key)
{
    Event event = MakeEvent(frame, EventKind::KeyDown);
    event.key = key;
    return AddEvent(std::move(event));
}

InputScript& InputScript::ReleaseKey(int64_t frame, Key key)
{
    Event event = MakeEvent(frame, EventKind::KeyUp);
    event.key = key;
    return AddEvent(std::move(event));
}

InputScript& InputScript::TypeText(int64_t frame, std::string_view utf8)
{
    Event event = MakeEvent(frame, EventKind::Text);
    // Copied because the script replays later, when the caller's characters may be gone.
    event.text.text = std::string(utf8);
    return AddEvent(std::move(event));
}

InputScript& InputScript::SetComposition(int64_t frame, TextComposition composition)
{
    Event event = MakeEvent(frame, EventKind::Composition);
    event.text = std::move(composition);
    return AddEvent(std::move(event));
}

// Replays the events of exactly this frame; a frame number that the caller skips has its events
// skipped too.
void InputScript::Feed(int64_t frame, Input& input) const
{
    // With frames 1, 3, 3, 5, frame 3 selects indexes 1 and 2. For frame 2 both searches stop at
    // index 1, so the range is empty and nothing is fed.
    auto first = std::lower_bound(
        m_events.begin(), m_events.end(), frame, [](const Event& e, int64_t f) { return e.frame < f; });
    // The comparator takes its arguments the other way round, since upper_bound passes the value
    // first and lower_bound the element first.
    auto last = std::upper_bound(first, m_events.end(), frame, [](int64_t f, const Event& e) { return f < e.frame; });
    for (auto it = first; it != last; ++it) {
        const Event& e = *it;
        switch (e.kind) {
        case EventKind::TouchBegan:
            input.TouchBegan(e.finger, e.position);
            break;
        case EventKind::TouchMoved:
            input.TouchMoved(e.finger, e.position);
            break;
        case EventKind::TouchEnded:
            input.TouchEnded(e.finger, e.position);
            break;
        case EventKind::TouchCanceled:
            input.TouchCanceled(e.finger);
            break;
        case EventKind::MouseMove:
            input.MouseMove(e.position);
            break;
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            input.MouseButton(e.button, e.kind == EventKind::MouseDown, e.position);
            break;
        case EventKind::Wheel:
            input.Wheel(e.position);
            break;
        case EventKind::KeyDown:
            input.PressKey(e.key);
            break;
        case EventKind::KeyUp:
            input.ReleaseKey(e.key);
            break;
        case EventKind::Text:
            input.TypeText(e.text.text);
            break;
        case EventKind::Composition:
            // BeginFrame does not clear a composition, so it stays until a later event replaces it
            // or ReleaseAll drops it; a script ends one by feeding an empty text.
            input.SetComposition(e.text);
            break;
        }
    }
}

int64_t InputScript::LastFrame() const
{
    // The last element has the highest frame because of the sort order. The -1 lies below every
    // frame the JSON reader accepts, so a loop from 0 up to this value does nothing for an empty
    // script.
    return m_events.empty() ? -1 : m_events.back().frame;
}

std::optional<InputScript> InputScript::FromJsonText(std::string_view text, std::string& error)
{
    Json json = eng::ParseJsonOrDiscarded(text);
    if (json.is_discarded()) {
        error = "Input script: malformed JSON";
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a non-const value throws for most non-objects
    // and would add a missing key, so it runs only once the key is known to exist.
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        error = "Input script: expected an object with an \"events\" array";
        return std::nullopt;
    }
    InputScript script;
    // Counts from 0 in the order of the array, not of the sorted events, so it points to the entry
    // in the source: a second entry without a frame reports event 1.
    std::size_t index = 0;
    for (const Json& item : json["events"]) {
        Event event;
        if (std::string problem = ReadEvent(item, event); !problem.empty()) {
            error = "Input script: event " + std::to_string(index) + ": " + problem;
            // One bad event discards the whole script, so a caller does not get a partial replay.
            return std::nullopt;
        }
        script.AddEvent(std::move(event));
        ++index;
    }
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path, std::string& error)
{
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Input script: cannot open '" + path.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromJsonText(text.str(), error);
}

} // namespace eng
