/*
 * Builds a map's files in memory, then writes them below a root folder or compares them with what
 * is stored there. MapFiles renders one GeneratedMap into paths and bytes, and both WriteMapFiles
 * and DifferingMapFiles take that list, so writing and checking work from the same content. The
 * paths stay relative until one of those two joins them to its root.
 */
#include "tools/mapgen/MapFiles.h"

#include "tools/mapgen/DesktopScene.h"
#include "tools/mapgen/LevelScene.h"
#include "tools/mapgen/PreviewImage.h"
#include "tools/mapgen/ZoneSheet.h"

#include "foundation/data/CSVCells.h"
#include "foundation/data/CSVContainer.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"

namespace korvun::mapgen {

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return { text.begin(), text.end() };
}

/// Pixels per world unit of the preview: a quarter of the phone map's size.
constexpr int kPreviewScale = 4;

} // namespace

eng::IoValue<std::vector<MapFile>> MapFiles(const GeneratedMap& map)
{
    const std::string& sheet = map.sketch.zone_sheet;
    const std::size_t dollar = sheet.find('$');
    // The sheet name splits at its first "$" into the two parts AssetPath takes; ParseMapSketch
    // refuses a name without a "$".
    const std::string sheet_path
        = "data/" + engine::CSVContainer::AssetPath(sheet.substr(0, dollar), sheet.substr(dollar + 1)) + ".csv";
    PreviewImage preview = DrawPreview(map, kPreviewScale);
    eng::IoValue<std::vector<uint8_t>> png = eng::EncodePng(preview.width, preview.height, preview.rgba);
    // A failed encoding returns before the list is built, so the caller gets the whole list or an
    // error.
    if (png.HasError()) return eng::IoValue<std::vector<MapFile>>::Failure("preview: " + png.ErrorText());
    std::vector<MapFile> files {
        { "data/levels/" + map.sketch.map + ".svg", Bytes(map.zone_shapes_svg) },
        { "data/levels/" + map.sketch.scene + ".json", Bytes(LevelSceneJson(map)) },
        { sheet_path, Bytes(ZoneSheetCsv(map)) },
        { "data/" + map.sketch.preview + ".png", png.Value() },
    };
    for (MapFile& file : DesktopSceneFiles(map))
        files.push_back(std::move(file));
    return files;
}

std::string RegenerateCommand(const std::string& sketch_path)
{
    return "build/dev/tools/mapgen/vesko-mapgen --root . " + sketch_path;
}

eng::IoResult WriteMapFiles(const std::vector<MapFile>& files, const std::filesystem::path& root)
{
    for (const MapFile& file : files) {
        std::filesystem::path path = root / file.path;
        eng::IoResult folder = eng::CreateFolders(path.parent_path());
        // The first failure ends the loop; files written before it stay on disk.
        if (folder.HasError()) return folder;
        eng::IoResult written = eng::WriteFileBytesAtomic(path, file.bytes);
        if (written.HasError()) return written;
    }
    return eng::IoResult::Success();
}

std::vector<std::string> DifferingMapFiles(const std::vector<MapFile>& files, const std::filesystem::path& root)
{
    std::vector<std::string> differing;
    for (const MapFile& file : files) {
        eng::IoValue<std::vector<uint8_t>> stored = eng::ReadFileBytes(root / file.path);
        // The error test comes first so that Value is asked for only after a successful read; an
        // unreadable file counts as differing too.
        if (stored.HasError() || stored.Value() != file.bytes) differing.push_back(file.path);
    }
    return differing;
}

} // namespace korvun::mapgen
