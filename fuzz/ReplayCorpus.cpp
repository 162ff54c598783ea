// The main of a fuzz target built without libFuzzer: runs each input named (a file, or every file of a folder in
// name order) once through the target, as `fuzz_<Loader> -runs=0 <folder>` does. The sanitizer tree replays the
// committed corpora this way, so a corpus replay needs no second, clang-built tree of the whole game.

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Which input a sanitizer report belongs to: the report itself names only the code. A plain array, since a leak
// report comes after main has returned and the statics are gone; for a leak it is the last input run.
char g_replaying[4096] = "";
size_t g_replaying_length = 0;

void NameTheInput()
{
    std::fprintf(stderr, "fuzz replay: the input (or, for a leak, the last input run) was %s\n", g_replaying);
}

// A broken property aborts rather than reporting through a sanitizer; only plain writes are safe here.
void NameTheInputOnAbort(int signal)
{
    constexpr char prefix[] = "fuzz replay: the input was ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, g_replaying, g_replaying_length);
    (void)!::write(STDERR_FILENO, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool ReadInput(const std::filesystem::path& file, std::vector<uint8_t>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

/// The files an argument names; an empty list with a reason printed when it names none.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(argument, error)) return { argument };
    std::vector<std::filesystem::path> inputs;
    if (!std::filesystem::is_directory(argument, error)) {
        std::fprintf(stderr, "fuzz replay: %s is neither a file nor a folder\n", argument.c_str());
        return inputs;
    }
    for (const auto& entry : std::filesystem::directory_iterator(argument, error))
        if (entry.is_regular_file(error)) inputs.push_back(entry.path());
    if (error) std::fprintf(stderr, "fuzz replay: cannot list %s: %s\n", argument.c_str(), error.message().c_str());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    __sanitizer_set_death_callback(NameTheInput);
    std::signal(SIGABRT, NameTheInputOnAbort);
    int replayed = 0;
    int unreadable = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::filesystem::path> inputs = InputsOf(argv[i]);
        if (inputs.empty()) ++unreadable;
        for (const std::filesystem::path& input : inputs) {
            std::vector<uint8_t> bytes;
            if (!ReadInput(input, bytes)) {
                std::fprintf(stderr, "fuzz replay: cannot read %s\n", input.c_str());
                ++unreadable;
                continue;
            }
            const std::string name = input.string();
            g_replaying_length = std::min(name.size(), sizeof g_replaying - 1);
            std::copy_n(name.data(), g_replaying_length, g_replaying);
            g_replaying[g_replaying_length] = '\0';
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("fuzz replay: %d inputs ran\n", replayed);
    return unreadable == 0 ? 0 : 1;
}
