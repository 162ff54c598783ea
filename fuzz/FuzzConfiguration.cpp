// The machine's configuration overrides (config.json in the persistent data folder): the input read as the
// overrides over shipped defaults and as the defaults themselves, with the environment layer, then every
// setting looked up and the settings key read as the cipher reads it.

#include "fuzz/FuzzSupport.h"

#include "foundation/core/Configuration.h"
#include "foundation/data/CryptFile.h"

#include "eng/io/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvun::engine;
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    static const std::filesystem::path defaults = [&] {
        const std::filesystem::path path = environment.Packaged() / "default.json";
        if (eng::WriteFileText(
                path, R"({"CryptFile":{"defaultKey":"00112233445566778899aabbccddeeff"},"Net":{"port":7}})")
                .HasError())
            vesko_fuzz::Broken("cannot write the defaults");
        return path;
    }();
    const std::filesystem::path overrides = environment.Persistent() / "config.json";
    if (eng::WriteFileBytes(overrides, vesko_fuzz::Bytes(data, size)).HasError())
        vesko_fuzz::Broken("cannot write the overrides");

    const auto environment_layer = [](const std::string& variable) -> std::optional<std::string> {
        if (variable == "VESKO_NET_PORT") return std::string("8080");
        return std::nullopt;
    };
    for (const Configuration::Sources& sources : { Configuration::Sources { defaults, overrides, environment_layer },
             Configuration::Sources { overrides, {}, {} } }) {
        const Configuration configuration = Configuration::Load(sources);
        for (const char* path : { "CryptFile.defaultKey", "Net.port", "Net", "", "a.b.c" })
            (void)configuration.GetString(path);
        if (const std::optional<std::string> key = configuration.GetString(CryptFile::defaultKeySetting))
            if (const std::optional<CryptFile::Bytes> bytes = CryptFile::ParseKey(*key))
                if (bytes->size() != 16) vesko_fuzz::Broken("a parsed key is not 16 bytes");
    }
    return 0;
}
