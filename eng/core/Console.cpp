/*
 * Funnels every kind of message through Print, which writes it to the sink or a standard stream
 * and then tells the listeners, all under one lock. ConsoleCapture swaps in a sink that appends to
 * its own list and restores the previous one at the end, so nested captures must end in reverse
 * order.
 */
#include "eng/core/Console.h"

#include "eng/core/TypeName.h"

#include <cstdio>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {

namespace {
struct ConsoleState {
    std::recursive_mutex mutex; ///< A listener may print again from inside its notification.
    Console::Sink sink;
    Event<const ConsoleMessage&> printed;
};

ConsoleState& State()
{
    static ConsoleState s_state;
    return s_state;
}

void Print(ConsoleMessage message)
{
    ConsoleState& state = State();
    // Held until the last listener returns, so a slow listener delays printing on other threads.
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(message);
    } else {
        std::FILE* stream = message.kind == ConsoleMessageKind::Info ? stdout : stderr;
        std::fwrite(message.text.data(), 1, message.text.size(), stream);
        std::fputc('\n', stream);
        // Pushes the line out of the C buffer now, so a crash right after does not lose it.
        std::fflush(stream);
    }
    state.printed.Invoke(message);
}
} // namespace

void Console::PrintInfo(std::string_view text)
{
    Print(ConsoleMessage { std::string(text), {}, ConsoleMessageKind::Info });
}

void Console::PrintError(std::string_view text)
{
    Print(ConsoleMessage { std::string(text), {}, ConsoleMessageKind::Error });
}

void Console::PrintException(const std::exception& e)
{
    Print(ConsoleMessage { ExceptionText(e), {}, ConsoleMessageKind::Exception });
}

std::string Console::ExceptionText(const std::exception& e)
{
    const char* what = e.what();
    // Since std::exception is polymorphic, typeid gives the thrown object's own type, not the
    // base; a null message becomes empty text.
    return ReadableTypeName(typeid(e)) + ": " + (what ? what : "");
}

Event<const ConsoleMessage&>& Console::MessagePrinted()
{
    return State().printed;
}

Console::Sink Console::SetSink(Sink sink)
{
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.sink, std::move(sink));
}

struct ConsoleCapture::State {
    mutable std::mutex mutex;
    std::vector<ConsoleMessage> messages;
};

ConsoleCapture::ConsoleCapture()
    : m_state(std::make_shared<State>())
{
    // The sink shares ownership of the list, so a copy of it kept elsewhere stays valid after the
    // capture is gone.
    m_previous = Console::SetSink([state = m_state](const ConsoleMessage& message) {
        std::lock_guard lock(state->mutex);
        state->messages.push_back(message);
    });
}

ConsoleCapture::~ConsoleCapture()
{
    Console::SetSink(std::move(m_previous));
}

std::vector<ConsoleMessage> ConsoleCapture::Messages() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->messages;
}

std::vector<std::string> ConsoleCapture::Texts() const
{
    std::vector<std::string> texts;
    // Loops over a copy, so the lock is already released here.
    for (const ConsoleMessage& message : Messages())
        texts.push_back(message.text);
    return texts;
}

void ConsoleCapture::Clear()
{
    std::lock_guard lock(m_state->mutex);
    m_state->messages.clear();
}

} // namespace eng
