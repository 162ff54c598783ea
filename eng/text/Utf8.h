#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Decodes UTF-8; each malformed or truncated sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// Encodes code points as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

} // namespace eng
