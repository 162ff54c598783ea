#pragma once

namespace eng {

/// A mark in the GL commands given so far, which tells when the driver has carried out everything before it.
/// Needs a current GL context for its whole life.
class GlFence {
public:
    GlFence() = default;
    /// Marks the commands given so far and hands them to the driver; an empty fence (logged) when GL could not.
    static GlFence Place();

    GlFence(const GlFence&) = delete;
    GlFence& operator=(const GlFence&) = delete;
    GlFence(GlFence&& other) noexcept;
    GlFence& operator=(GlFence&& other) noexcept;
    ~GlFence();

    /// Whether the driver has carried out every command before the mark, without waiting; an empty fence has.
    bool Passed() const;

private:
    explicit GlFence(void* sync)
        : m_sync(sync)
    {
    }
    void Release();

    void* m_sync = nullptr; ///< The GL sync object: its type lives in the GL header, kept out of this one.
};

} // namespace eng
