// resgen: writes the resource index header from the packaged resource folder.
//   resgen <data folder> <named-resources list> <header to write>          writes the header
//   resgen --check <data folder> <named-resources list> <committed header>  exits 1 when it is out of date

#include "tools/resgen/ResourceIndex.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    const bool check = argc == 5 && std::string_view(argv[1]) == "--check";
    if (argc != 4 && !check) {
        std::fprintf(stderr, "usage: resgen [--check] <data folder> <named-resources list> <header>\n");
        return 2;
    }
    const int first = check ? 2 : 1;
    try {
        const std::string header
            = resgen::GenerateHeader(resgen::ScanResources(argv[first], resgen::ReadNamedResources(argv[first + 1])));
        if (check) {
            std::ifstream in(argv[first + 2], std::ios::binary);
            std::ostringstream committed;
            committed << in.rdbuf();
            if (committed.str() == header) return 0;
            std::fprintf(stderr, "resgen: %s is out of date with the resources: run scripts/resgen and commit it\n",
                argv[first + 2]);
            return 1;
        }
        std::ofstream out(argv[first + 2], std::ios::binary | std::ios::trunc);
        out << header;
        if (!out) {
            std::fprintf(stderr, "resgen: cannot write %s\n", argv[first + 2]);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen: %s\n", e.what());
        return 1;
    }
}
