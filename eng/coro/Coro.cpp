/*
 * Owns one coroutine frame through its handle: a move empties the source, so a frame is destroyed
 * once, and an empty Coro counts as done.
 */
#include "eng/coro/Coro.h"

#include <stdexcept>
#include <utility>

namespace eng {

Coro::Coro(Coro&& other) noexcept
    : m_handle(std::exchange(other.m_handle, {}))
{
}

Coro& Coro::operator=(Coro&& other) noexcept
{
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Coro::~Coro()
{
    if (m_handle) m_handle.destroy();
}

bool Coro::MoveNext()
{
    if (!m_handle || m_handle.done()) return false;
    m_handle.resume();
    // A throw leaves the frame at its final suspend, so Done() already holds when the stored
    // exception goes out; the exchange hands it over only once.
    if (std::exception_ptr failure = std::exchange(m_handle.promise().failure, nullptr))
        std::rethrow_exception(failure);
    return !m_handle.done();
}

Wait& Coro::Current()
{
    if (!m_handle) throw std::logic_error("eng::Coro::Current on a routine without a body");
    return m_handle.promise().current;
}

bool Coro::Done() const
{
    return !m_handle || m_handle.done();
}

} // namespace eng
