// The enciphered settings file: the input as the file itself (deciphering, padding, UTF-8), and the input as
// the deciphered JSON (the fill of the settings' fields), then the values saved and read back.

#include "fuzz/FuzzSupport.h"
#include "fuzz/SettingsSample.h"

#include "foundation/data/CryptFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvun::engine;
    using fuzz_settings::FuzzSettings;
    vesko_fuzz::Environment::Get();
    const std::vector<uint8_t> input(data, data + size);

    // The input as the file on disk.
    {
        FuzzSettings settings(input);
        settings.Use();
    }

    // The input as the text inside the cipher.
    const std::vector<uint8_t> cipher = CryptFile().EncryptData(vesko_fuzz::Text(data, size));
    if (cipher.empty()) return 0;
    FuzzSettings settings(cipher);
    settings.Use();

    // Whatever was read saves, and the saved file reads back to the same values: written again, they make the
    // very text the file holds (the text of the values saved, deciphered from the file rather than written a
    // third time).
    if (settings.Save().HasError()) vesko_fuzz::Broken("settings in memory could not be saved");
    if (!settings.File().bytes) vesko_fuzz::Broken("settings were not written");
    const com::korvunworks::foundation::Error<std::string> saved = settings.crypt.DecryptData(*settings.File().bytes);
    if (saved.HasError()) vesko_fuzz::Broken("saved settings do not decipher");
    FuzzSettings again(*settings.File().bytes);
    again.Use();
    if (again.Json() != saved.GetValue()) vesko_fuzz::Broken("saved settings read back differently");
    return 0;
}
