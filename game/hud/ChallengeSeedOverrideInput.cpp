/*
 * Turns text typed into an input field into a challenge seed: OnCreated hides the entity and hooks
 * the field, each change then goes through SeedOf, and only a whole number reaches
 * ChallengeManager::DebugReseed.
 */
#include "game/hud/ChallengeSeedOverrideInput.h"

#include "game/campaign/launch/ChallengeManager.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/TextField.h"

#include <charconv>

namespace korvun::game {

std::optional<int32_t> ChallengeSeedOverrideInput::SeedOf(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // std::from_chars accepts a minus but no plus, so a plus is removed here; "+-5" keeps its plus
    // and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // "12a" stops before the end and 3000000000 overflows, so both give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

void ChallengeSeedOverrideInput::OnCreated()
{
    GetEntity().SetActive(false);
    if (eng::TextField* field = inputField.Get())
        m_changed = field->onValueChanged.Connect([this](const std::string& text) { OnInputChanged(text); });
}

void ChallengeSeedOverrideInput::OnInputChanged(const std::string& newText)
{
    if (const std::optional<int32_t> seed = SeedOf(newText)) ChallengeManager::DebugReseed(*seed);
}

void ChallengeSeedOverrideInput::Reflect(eng::Fields& f)
{
    f.Add("doRuv", doRuv);
    f.Add("inputField", inputField);
}

} // namespace korvun::game
