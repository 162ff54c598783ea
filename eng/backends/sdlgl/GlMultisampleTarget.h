#pragma once

namespace eng {

/// A multisampled picture the screen's passes draw into, resolved onto the window's own picture at present:
/// anti-aliasing that does not depend on the display offering multisampled windows. Needs the GL context current
/// for its whole life.
class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    /// A complete target, or an invalid one (logged) when GL cannot make it.
    static GlMultisampleTarget Create(int width, int height, int samples);

    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget(GlMultisampleTarget&& other) noexcept;
    GlMultisampleTarget& operator=(GlMultisampleTarget&& other) noexcept;
    ~GlMultisampleTarget();

    bool IsValid() const { return m_framebuffer != 0; }
    bool Fits(int width, int height, int samples) const
    {
        return IsValid() && m_width == width && m_height == height && m_asked == samples;
    }
    unsigned int Framebuffer() const { return m_framebuffer; }
    int Samples() const { return m_samples; }
    /// Averages the samples onto the window's picture (framebuffer 0), which is left bound.
    void ResolveToWindow() const;

private:
    void Release();

    unsigned int m_framebuffer = 0;
    unsigned int m_colour = 0;
    unsigned int m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0; ///< What GL allows of what was asked.
    int m_asked = 0;
};

} // namespace eng
