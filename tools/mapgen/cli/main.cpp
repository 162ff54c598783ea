// vesko-mapgen: turns map sketches into the zone shapes, level scene, zone sheet and preview of each map.
//
//   vesko-mapgen [--root DIR] [--check] (--all | SKETCH...)
//
// --all takes every sketch in DIR/content/maps/src, in name order: one command remakes every map.
// Without --check the files are written below DIR (the repository root by default: the current folder).
// With --check nothing is written; the run fails, naming each file, when the committed bytes differ.

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/MapFiles.h"
#include "tools/mapgen/MapSketch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A sketch that cannot be processed, a file that differs or an empty sketch folder gives 1; a
// command line that cannot be understood gives 2, so scripts can tell the two apart.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage = "usage: vesko-mapgen [--root DIR] [--check] (--all | SKETCH...)\n"
                               "  --root DIR   repository root the data/ files are written below (default .)\n"
                               "  --check      write nothing; fail when the committed files differ\n"
                               "  --all        every sketch in content/maps/src below the root\n";

constexpr const char* kSketchFolder = "content/maps/src";

/// The sketches of every map below the root, as paths relative to it, in name order.
std::vector<std::string> AllSketches(const std::string& root)
{
    std::vector<std::string> sketches;
    std::error_code error;
    // With the error code, a folder that is missing or cannot be opened gives an empty range
    // instead of an exception. The result is then an empty list, which main reports.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / kSketchFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            sketches.push_back(std::string(kSketchFolder) + "/" + entry.path().filename().string());
    // Directory iteration has no defined order, so sorting is what makes runs and their messages
    // repeatable.
    std::sort(sketches.begin(), sketches.end());
    return sketches;
}

} // namespace

// Reads the whole command line before touching any sketch, then takes each sketch through reading,
// generating and file making, and finally compares or writes.
int main(int argc, char** argv)
{
    std::string root = ".";
    bool check = false;
    bool all = false;
    std::vector<std::string> sketches;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Help ends the run at once, ignoring what follows it; a bad option standing before it is
        // still reported first.
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--check") {
            check = true;
        } else if (argument == "--all") {
            all = true;
        } else if (argument == "--root") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vesko-mapgen: --root needs a folder\n%s", kUsage);
                return kExitUsage;
            }
            // Steps over the folder name so that the loop does not take it for a sketch. If --root
            // is given twice, the last one counts.
            root = argv[++i];
        } else if (argument.starts_with("--")) {
            std::fprintf(stderr, "vesko-mapgen: unknown option \"%s\"\n%s", argv[i], kUsage);
            return kExitUsage;
        } else {
            sketches.emplace_back(argument);
        }
    }
    if (all && !sketches.empty()) {
        std::fprintf(stderr, "vesko-mapgen: --all takes no sketches besides\n%s", kUsage);
        return kExitUsage;
    }
    // The folder is searched after the loop has ended, so --root works on either side of --all.
    if (all) {
        sketches = AllSketches(root);
        if (sketches.empty()) {
            std::fprintf(stderr, "vesko-mapgen: no sketches in %s/%s\n", root.c_str(), kSketchFolder);
            return kExitFailed;
        }
    }
    // Reached with an empty list only when --all was not given, hence the usage error.
    if (sketches.empty()) {
        std::fprintf(stderr, "vesko-mapgen: name at least one sketch, or --all\n%s", kUsage);
        return kExitUsage;
    }

    // Once set to failed it is never reset. A bad sketch does not stop the run: the remaining ones
    // are still handled, and one run reports the problems of all of them.
    int status = 0;
    for (const std::string& path : sketches) {
        // Sketch paths are taken as relative to the root, not to the current folder, which matches
        // the form AllSketches returns.
        eng::IoValue<korvun::mapgen::MapSketch> sketch = korvun::mapgen::ReadMapSketch(root + "/" + path);
        if (sketch.HasError()) {
            std::fprintf(stderr, "vesko-mapgen: %s\n", sketch.ErrorText().c_str());
            status = kExitFailed;
            continue;
        }
        eng::IoValue<korvun::mapgen::GeneratedMap> map = korvun::mapgen::GenerateMap(sketch.Value());
        if (map.HasError()) {
            std::fprintf(stderr, "vesko-mapgen: %s\n", map.ErrorText().c_str());
            status = kExitFailed;
            continue;
        }
        eng::IoValue<std::vector<korvun::mapgen::MapFile>> files = korvun::mapgen::MapFiles(map.Value());
        if (files.HasError()) {
            std::fprintf(stderr, "vesko-mapgen: %s: %s\n", path.c_str(), files.ErrorText().c_str());
            status = kExitFailed;
            continue;
        }
        if (check) {
            // Every differing file gets its own message with the command that remakes it, and a
            // single one is enough to fail the run.
            for (const std::string& differing : korvun::mapgen::DifferingMapFiles(files.Value(), root)) {
                std::fprintf(stderr, "vesko-mapgen: %s is not what %s makes; regenerate it with: %s\n",
                    differing.c_str(), path.c_str(), korvun::mapgen::RegenerateCommand(path).c_str());
                status = kExitFailed;
            }
        } else {
            eng::IoResult written = korvun::mapgen::WriteMapFiles(files.Value(), root);
            if (written.HasError()) {
                std::fprintf(stderr, "vesko-mapgen: %s\n", written.ErrorText().c_str());
                status = kExitFailed;
                continue;
            }
            // The names are printed after the whole set has been written without an error, so a
            // failed write lists none of them.
            for (const korvun::mapgen::MapFile& file : files.Value())
                std::printf("wrote %s\n", file.path.c_str());
        }
    }
    return status;
}
