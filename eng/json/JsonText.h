#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The deepest nesting of arrays and objects that any JSON the game reads may have (its own files reach about
/// 25). The readers that walk a document recurse, so deeper text is refused before it is parsed.
inline constexpr int kMaxJsonDepth = 64;

/// Every JSON text the game reads is parsed here. Text nested deeper than kMaxJsonDepth, or malformed, gives
/// none and the reason in `refusal`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& refusal);
std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, std::string& refusal);
/// The same for readers that test is_discarded(): refused text gives a discarded value.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);
nlohmann::ordered_json ParseOrderedJsonOrDiscarded(std::string_view text);

} // namespace eng
