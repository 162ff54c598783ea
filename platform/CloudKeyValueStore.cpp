/*
 * Keeps a key-value store in one local JSON file and merges uploads into it as a cloud shared by
 * several devices would. Upload reads the file through Download, combines it with the new values
 * in Merge and writes the result back only when needed. Merge drops no key, so an upload can add
 * or change values but not delete them. A file that cannot be understood stops the upload and
 * stays as it is.
 */
#include "platform/CloudKeyValueStore.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

/// Only the two bit sets are unions of every device's bits; any other text, however it looks (an "sd." record
/// made of 0s and 1s), is one device's value and the newer upload replaces it.
bool IsBitSetKey(const std::string& key)
{
    return key == "unlockables" || key == "perks_played";
}

bool IsBitText(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// Bits are matched from the front and the longer text sets the length, so no device's bits are cut
// off: "101" and "0110" give "1110".
std::string UnionOfBitTexts(const std::string& a, const std::string& b)
{
    std::string merged = a.size() >= b.size() ? a : b;
    const std::string& other = a.size() >= b.size() ? b : a;
    for (size_t i = 0; i < other.size(); ++i)
        if (other[i] == '1') merged[i] = '1';
    return merged;
}

} // namespace

LocalCloudKeyValueStore::LocalCloudKeyValueStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

// Keys found on one side only are kept as they are. For numbers in both, the larger wins unless a
// key has its own rule, so uploading a lower value has no effect.
CloudValues LocalCloudKeyValueStore::Merge(const CloudValues& stored, const CloudValues& uploaded)
{
    CloudValues merged = stored;
    for (const auto& [key, value] : uploaded.longs) {
        const auto found = merged.longs.find(key);
        if (found == merged.longs.end() || key == "uniqueid") {
            merged.longs[key] = value;
        } else if (key == "best_campaign_time") {
            // Here the smaller time wins, and values below 1 count as no time at all. With 0
            // stored, an upload of 340 gives 340; a later 400 or 0 leaves 340 in place.
            if (value >= 1) found->second = found->second > 0 ? std::min(found->second, value) : value;
        } else {
            found->second = std::max(found->second, value);
        }
    }
    for (const auto& [key, value] : uploaded.doubles) {
        const auto found = merged.doubles.find(key);
        if (found == merged.doubles.end())
            merged.doubles[key] = value;
        else
            found->second = std::max(found->second, value);
    }
    for (const auto& [key, value] : uploaded.strings) {
        const auto found = merged.strings.find(key);
        if (found != merged.strings.end() && IsBitSetKey(key) && IsBitText(found->second) && IsBitText(value))
            found->second = UnionOfBitTexts(found->second, value);
        else
            merged.strings[key] = value;
    }
    return merged;
}

eng::IoValue<CloudValues> LocalCloudKeyValueStore::Download()
{
    std::error_code error;
    // A store that does not exist yet is an empty one, not a failure, which lets the first upload
    // create it.
    if (!std::filesystem::exists(m_file, error)) return CloudValues {};
    const eng::IoValue<std::string> text = eng::ReadFileText(m_file);
    if (text.HasError()) return eng::IoValue<CloudValues>::Failure(text.ErrorText());
    const nlohmann::json json = eng::ParseJsonOrDiscarded(text.Value());
    const auto refuse = [&](const std::string& cause) {
        return eng::IoValue<CloudValues>::Failure("The cloud store '" + m_file.string() + "' " + cause);
    };
    if (json.is_discarded()) return refuse("is not JSON");
    if (!json.is_object()) return refuse("does not hold an object");
    CloudValues values;
    for (const char* kind : { "long", "double", "string" }) {
        // A missing section counts as empty. The test also has to come before json[kind], which on
        // a const object may only be used with a key that exists.
        if (!json.contains(kind)) continue;
        const nlohmann::json& section = json[kind];
        if (!section.is_object()) return refuse(std::string("has a '") + kind + "' member that is not an object");
        for (const auto& [key, value] : section.items()) {
            // A long must be written as an integer, while a double also accepts one. One wrong
            // value refuses the whole file: with a partial result, Upload would write the store
            // back without the values that were skipped.
            if (std::string_view(kind) == "long" && value.is_number_integer())
                values.longs[key] = value.get<int64_t>();
            else if (std::string_view(kind) == "double" && value.is_number())
                values.doubles[key] = value.get<double>();
            else if (std::string_view(kind) == "string" && value.is_string())
                values.strings[key] = value.get<std::string>();
            else
                return refuse(std::string("holds a value of the wrong kind under ") + kind + " '" + key + "'");
        }
    }
    return values;
}

// Merging with what is stored, not overwriting it, keeps keys that this upload does not mention.
eng::IoResult LocalCloudKeyValueStore::Upload(const CloudValues& values)
{
    const eng::IoValue<CloudValues> stored = Download();
    if (stored.HasError()) return eng::IoResult::Failure(stored.ErrorText() + "; nothing was uploaded");
    const CloudValues merged = Merge(stored.Value(), values);
    // Every settings save uploads; the file is written only when the upload changed something.
    // A store that does not exist yet is made by the first upload that holds something.
    const bool nothing = merged.longs.empty() && merged.doubles.empty() && merged.strings.empty();
    if (merged == stored.Value() && (nothing || std::filesystem::exists(m_file))) return eng::IoResult::Success();
    // The sections start as objects so that a kind without values is written as an empty object,
    // which Download accepts.
    nlohmann::json json = { { "long", nlohmann::json::object() }, { "double", nlohmann::json::object() },
        { "string", nlohmann::json::object() } };
    for (const auto& [key, value] : merged.longs)
        json["long"][key] = value;
    for (const auto& [key, value] : merged.doubles)
        json["double"][key] = value;
    for (const auto& [key, value] : merged.strings)
        json["string"][key] = value;
    std::error_code error;
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), error);
    return eng::WriteFileTextAtomic(m_file, json.dump(1));
}

} // namespace platform
