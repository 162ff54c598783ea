#pragma once

#include <string>
#include <string_view>

namespace com::korvunworks::foundation {

/// The checksum that vouches for a scenario script file: HMAC-MD5 of the text's UTF-8 bytes under the key's
/// UTF-8 bytes, as 32 lower-case hexadecimal digits.
std::string ScenarioChecksum(std::string_view text, std::string_view key);

/// The key every scenario script file is signed with: the setting "Scenario.checksumKey".
std::string ScenarioChecksumKey();

} // namespace com::korvunworks::foundation
