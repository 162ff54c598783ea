#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

/// The three header packets of an Ogg Vorbis file (identification, comment, setup), read whole from the pages of
/// its first stream and checked by our code before the system's decoder sees them. That decoder, built without
/// the sanitizers, mishandles headers that end early or that ask for tables larger than its sizes can count: it
/// leaks what it had set up, or works out a size that wraps. Whatever such a header holds is refused here.
class VorbisHeaders {
public:
    /// The largest codebook a stream may carry, entries times values: a hundred times what a game's clip needs.
    static constexpr int64_t kMaxCodebookValues = int64_t { 1 } << 22;

    /// Why the file's headers cannot be decoded; none when they can.
    static std::optional<std::string> Refusal(std::span<const uint8_t> file);
};

} // namespace eng
