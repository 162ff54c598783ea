#pragma once

#include "eng/core/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ConsoleMessageKind { Info, Error, Exception };

/// One message as the console printed it. An exception's text is its type and message; C++ exceptions carry
/// no stack, so stack is empty unless the printer had one.
struct ConsoleMessage {
    std::string text;
    std::string stack;
    ConsoleMessageKind kind = ConsoleMessageKind::Info;
};

/// The engine's log console: information goes to stdout, errors and exceptions to stderr, one line per message
/// (line breaks inside a message are kept). Every printed message is then announced through MessagePrinted.
/// Printing is safe from any thread; listeners run on the printing thread, one message at a time. Connect and
/// disconnect listeners while no other thread prints (at start-up, or in tests).
class Console {
public:
    static void PrintInfo(std::string_view text);
    static void PrintError(std::string_view text);
    static void PrintException(const std::exception& e);

    /// The console text of an exception: its demangled type name, ": ", and its message.
    static std::string ExceptionText(const std::exception& e);

    /// Raised after each message is printed.
    static Event<const ConsoleMessage&>& MessagePrinted();

    /// Where printed lines go instead of stdout/stderr while set (tests capture them); an empty function
    /// restores the standard streams. Listeners of MessagePrinted are told either way. Returns the previous sink.
    using Sink = std::function<void(const ConsoleMessage&)>;
    static Sink SetSink(Sink sink);
};

/// Captures every console message for its lifetime, then puts back whatever sink was there before (so captures
/// nest).
class ConsoleCapture {
public:
    ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    ~ConsoleCapture();

    /// A copy of the messages so far (safe while other threads print).
    std::vector<ConsoleMessage> Messages() const;
    /// Only the texts, in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    Console::Sink m_previous;
};

} // namespace eng
