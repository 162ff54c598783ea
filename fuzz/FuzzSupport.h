#pragma once

// What every fuzz target shares: quiet output, private data folders, and a file that lives in memory.

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStrategy.h"

#include "eng/core/Console.h"
#include "eng/io/Folders.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace vesko_fuzz {

/// The fuzz input as text and as bytes.
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size)
{
    return { data, size };
}

/// VESKO_FUZZ_VERBOSE=1 keeps the loaders' console lines and lets targets say why an input was refused.
inline bool Verbose()
{
    static const bool verbose = std::getenv("VESKO_FUZZ_VERBOSE") != nullptr;
    return verbose;
}

/// The foundation services with no loggers: a log call then formats nothing, which keeps a loader's error
/// lines off the hot path of millions of bad inputs. The text formatting has tests of its own.
class QuietFoundationServices final : public com::korvunworks::foundation::FoundationServices {
public:
    QuietFoundationServices()
        : FoundationServices(true)
    {
    }
    std::vector<std::unique_ptr<korvun::engine::ILog>> GetLoggers() override { return {}; }
};

/// Where the data folders of a run live: in memory (/dev/shm) where the machine has it, since targets that stand
/// an input as a file write, flush and remove files for every input, and on a disk that costs more than the loader.
inline std::filesystem::path ScratchBase()
{
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0) return memory;
    return std::filesystem::temp_directory_path();
}

/// Set up once per process: no logger is installed, so messages are neither formatted nor printed (unless
/// VESKO_FUZZ_VERBOSE is set: then they are printed as usual), and the persistent and packaged data folders are
/// fresh folders of this process, removed at exit, so a run never reads or writes the player's files.
class Environment {
public:
    static Environment& Get()
    {
        static Environment environment;
        return environment;
    }

    const std::filesystem::path& Persistent() const { return m_persistent; }
    const std::filesystem::path& Packaged() const { return m_packaged; }

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    Environment()
        : m_persistent(m_root.Path() / "persistent")
        , m_packaged(m_root.Path() / "data")
    {
        if (!Verbose()) {
            eng::Console::SetSink([](const eng::ConsoleMessage&) {});
            static_cast<void>(
                com::korvunworks::foundation::FoundationServices::Replace(std::make_unique<QuietFoundationServices>()));
            korvun::engine::Log::ForgetLoggers();
        }
        std::filesystem::create_directories(m_persistent);
        std::filesystem::create_directories(m_packaged);
        eng::SetPersistentFolder(m_persistent);
        eng::SetPackagedDataFolder(m_packaged);
    }
    test_support::TempFolder m_root { "vesko-fuzz", ScratchBase() };
    std::filesystem::path m_persistent;
    std::filesystem::path m_packaged;
};

/// A file handle over bytes in memory: reads answer the bytes, writes replace them, renames only rename.
class MemoryFile final : public korvun::engine::FileStrategy {
public:
    explicit MemoryFile(std::vector<uint8_t> content, std::string name = "fuzz.bin")
        : FileStrategy(std::move(name), "memory")
        , bytes(std::move(content))
    {
    }

    std::string FullPath() const override { return directory() + "/" + filename(); }
    bool Exists() const override { return bytes.has_value(); }
    std::optional<std::vector<uint8_t>> ReadAll() override { return bytes; }
    void WriteAsync(std::vector<uint8_t> binary, std::function<void()>) override { bytes = std::move(binary); }
    com::korvunworks::foundation::Error<> Write(std::span<const uint8_t> binary) override
    {
        bytes = std::vector<uint8_t>(binary.begin(), binary.end());
        return com::korvunworks::foundation::Error<>::none();
    }
    void Delete() override { bytes.reset(); }
    void Rename(std::string_view toFilename, std::string_view toDirectory) override
    {
        SetFilename(std::string(toFilename));
        if (!toDirectory.empty()) SetDirectory(std::string(toDirectory));
    }

    using FileStrategy::Write;
    using FileStrategy::WriteAsync;

    std::optional<std::vector<uint8_t>> bytes;
};

/// A 32-bit decimal integer worked out digit by digit, for oracles of readers of numbers in text: one optional
/// sign (a plus only when `plus`), then decimal digits and nothing else.
inline std::optional<int32_t> DecimalInteger(std::string_view text, bool plus)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || (plus && text.front() == '+'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t { INT32_MAX } + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

/// libFuzzer flags a target runs with unless the run names them itself (for LLVMFuzzerInitialize): each is a
/// "-name=value" text, and a run that gives "-name=" keeps its own choice.
inline int DefaultFlags(int* argc, char*** argv, std::initializer_list<std::string_view> flags)
{
    static std::vector<std::string> texts;
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    texts.clear();
    for (const std::string_view flag : flags) {
        const std::string_view name = flag.substr(0, flag.find('=') + 1);
        bool named = false;
        for (const char* argument : arguments)
            named = named || std::string_view(argument).starts_with(name);
        if (!named) texts.emplace_back(flag);
    }
    // Flags go before the corpus folders, which libFuzzer reads as the arguments not starting with a dash.
    for (std::string& text : texts)
        arguments.insert(arguments.begin() + 1, text.data());
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

/// Stops the run with a report when a property of the loader does not hold (libFuzzer keeps the input).
[[noreturn]] inline void Broken(const char* what)
{
    eng::Console::SetSink({});
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace vesko_fuzz
