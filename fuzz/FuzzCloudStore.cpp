// The files the game keeps beside its settings for the platform's services: the first byte picks the cloud
// key-value store ("cloud_store.json") or the scenario-sharing account record ("korvunaccount.bin", the bytes as
// the enciphered file, or enciphered as its JSON text); the rest is the file.
// The cloud store is refused naming the file, and then no upload writes over it; or its values upload again
// without changing a byte, read back equal from a fresh store, and merge into the lifetime statistics as the game
// merges them (the larger value, in each record's own width), which then write and read back the same text.
// The account record reads to what its text holds (none of it when it is no account record), saves, and reads
// back equal.

#include "fuzz/FuzzSupport.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "platform/CloudKeyValueStore.h"

#include "foundation/data/CryptFile.h"
#include "foundation/server/KorvunUser.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using korvun::game::CloudSettings;
using korvun::game::NativeCloud;
using platform::CloudValues;
using platform::LocalCloudKeyValueStore;

std::optional<std::vector<uint8_t>> BytesOf(const fs::path& file)
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(file);
    if (bytes.HasError()) return std::nullopt;
    return std::move(bytes.Value());
}

/// The text of a statistics record as the settings file keeps it.
std::string TextOf(CloudSettings& record)
{
    eng::Fields fields;
    record.Reflect(fields);
    return eng::FieldsToJsonText(fields);
}

/// The downloaded values as the game takes them into a fresh statistics record.
void MergeIntoStatistics(const std::shared_ptr<LocalCloudKeyValueStore>& store, const CloudValues& values)
{
    CloudSettings record;
    NativeCloud::SetStore(store);
    NativeCloud::CloudRetrieveAllValues();
    NativeCloud::SetStore(nullptr);
    for (const auto& [key, value] : values.longs) {
        if (key.size() <= CloudSettings::intDictKey.size() || key.compare(0, 3, CloudSettings::intDictKey) != 0)
            continue;
        int32_t merged = 0;
        if (!record.intDict.TryGetValue(key.substr(3), merged)) continue; // a key of another letter case won
        if (merged < static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))))
            vesko_fuzz::Broken("a free integer record is below the cloud's value");
    }
    for (const auto& [key, value] : values.doubles) {
        if (key.compare(0, 3, CloudSettings::floatDictKey) != 0) continue;
        float merged = 0;
        if (!record.floatDict.TryGetValue(key.substr(3), merged)) continue;
        if (!std::isfinite(merged)) vesko_fuzz::Broken("a free number record is not a finite number");
    }
    const std::string text = TextOf(record);
    CloudSettings again;
    eng::Fields fields;
    again.Reflect(fields);
    if (eng::FieldsFromJsonText(fields, text).HasError()) vesko_fuzz::Broken("merged statistics do not read back");
    if (TextOf(again) != text) vesko_fuzz::Broken("merged statistics read back differently");
}

void CloudStore(const fs::path& file)
{
    const auto store = std::make_shared<LocalCloudKeyValueStore>(file);
    const std::optional<std::vector<uint8_t>> before = BytesOf(file);
    const eng::IoValue<CloudValues> values = store->Download();
    if (values.HasError()) {
        if (values.ErrorText().find(file.string()) == std::string::npos)
            vesko_fuzz::Broken("a cloud store refused without its name");
        CloudValues some;
        some.longs["games_won"] = 3;
        if (!store->Upload(some).HasError())
            vesko_fuzz::Broken("an upload went over a cloud store that cannot be read");
        if (BytesOf(file) != before) vesko_fuzz::Broken("a cloud store that cannot be read was written over");
        return;
    }
    if (store->Upload(values.Value()).HasError()) vesko_fuzz::Broken("what was read could not be uploaded again");
    if (BytesOf(file) != before) vesko_fuzz::Broken("uploading what was read changed the cloud store");

    const fs::path copy = file.parent_path() / "cloud_store_copy.json";
    std::error_code ignored;
    fs::remove(copy, ignored);
    LocalCloudKeyValueStore fresh(copy);
    if (fresh.Upload(values.Value()).HasError()) vesko_fuzz::Broken("the values could not be uploaded to a new store");
    const eng::IoValue<CloudValues> back = fresh.Download();
    if (back.HasError() || back.Value() != values.Value()) vesko_fuzz::Broken("uploaded values did not read back");

    MergeIntoStatistics(store, values.Value());
}

/// The account record's text as the file holds it, read here on its own.
struct AccountText {
    std::string sessionId;
    std::string email;
    std::string username;
};
ENG_RECORD(AccountText, sessionId, email, username)

std::optional<std::string> Kept(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    return text;
}

/// `text` is the deciphered file when the input was enciphered here.
void Account(const std::optional<std::string>& text)
{
    using Account = com::korvunworks::foundation::KorvunUser::Settings;
    std::shared_ptr<Account> read;
    {
        korvun::game::VeskoFoundationServices services;
        read = services.GetUserSettings();
        if (!read) vesko_fuzz::Broken("no account record at all");
        AccountText held;
        if (text && !eng::FromJsonText(held, *text).HasError()
            && (read->sessionId != Kept(held.sessionId) || read->email != Kept(held.email)
                || read->username != Kept(held.username)))
            vesko_fuzz::Broken("an account record read other than its text holds");
        if (!read->sessionId && !read->email && !read->username) return;
        services.SaveUserSettings();
    }
    korvun::game::VeskoFoundationServices again;
    const std::shared_ptr<Account> back = again.GetUserSettings();
    if (back->sessionId != read->sessionId || back->email != read->email || back->username != read->username)
        vesko_fuzz::Broken("a saved account record did not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    const uint8_t pick = data[0] % 3;
    const std::span<const uint8_t> rest = vesko_fuzz::Bytes(data + 1, size - 1);
    if (pick == 0) {
        const fs::path file = environment.Persistent() / "cloud_store.json";
        if (eng::WriteFileBytes(file, rest).HasError()) vesko_fuzz::Broken("cannot write the file");
        CloudStore(file);
        return 0;
    }
    const fs::path file = environment.Persistent() / korvun::game::VeskoFoundationServices::accountFileName;
    std::vector<uint8_t> bytes(rest.begin(), rest.end());
    // The text the game deciphers from the file, when the input was enciphered here: a text that is not UTF-8
    // is refused by the cipher's reader, and reads as no account.
    std::optional<std::string> text;
    if (pick == 2) {
        const korvun::engine::CryptFile cipher;
        bytes = cipher.EncryptData(vesko_fuzz::Text(data + 1, size - 1));
        if (bytes.empty()) return 0;
        const com::korvunworks::foundation::Error<std::string> deciphered = cipher.DecryptData(bytes);
        text = deciphered.HasError() ? std::string("not an account") : deciphered.GetValue();
    }
    if (eng::WriteFileBytes(file, bytes).HasError()) vesko_fuzz::Broken("cannot write the file");
    Account(text);
    return 0;
}
