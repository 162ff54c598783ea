#pragma once

#include <functional>
#include <vector>

namespace korvun::game {

/// One of the four shadow quality presets; the video setting `shadows` is a position in GetAll().
class ShadowsBundle {
public:
    using Apply = std::function<void()>;

    /// low, medium, high and very high, in that order, whatever code asks first.
    static const std::vector<ShadowsBundle>& GetAll();
    static const ShadowsBundle& low() { return GetAll()[0]; }
    static const ShadowsBundle& medium() { return GetAll()[1]; }
    static const ShadowsBundle& high() { return GetAll()[2]; }
    static const ShadowsBundle& veryhigh() { return GetAll()[3]; }

    explicit ShadowsBundle(Apply apply)
        : onApply(std::move(apply))
    {
    }

    Apply onApply;
};

} // namespace korvun::game
