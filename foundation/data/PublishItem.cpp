/*
 * Turns a publish record into JSON and back through one shared list of its members. Reflect binds
 * the stored names to the fields, LoadLocalItem fills a fresh item through those bindings and
 * SaveLocalItem writes from them, so a member added to Reflect is both saved and loaded.
 */
#include "foundation/data/PublishItem.h"

#include "foundation/core/Log.h"
#include "foundation/data/FileStreamStrategy.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <filesystem>

namespace korvun::engine {

// _korvunPublishId starts empty here and can be given later through its setter.
PublishItem::PublishItem(std::string publishId, bool hasPublished, Visibility visibility, int64_t ticksLastPublished)
    : PublishItem(std::move(publishId), std::string(), hasPublished, visibility, ticksLastPublished)
{
}

PublishItem::PublishItem(std::string publishId, std::string korvunPublishId, bool hasPublished, Visibility visibility,
    int64_t ticksLastPublished)
    : _visibility(visibility)
    , _publishId(std::move(publishId))
    , _korvunPublishId(std::move(korvunPublishId))
    , _hasPublished(hasPublished)
    , _localTicksLastPublished(ticksLastPublished)
{
}

void PublishItem::Reflect(eng::Fields& f)
{
    // These names are the keys in the file. After renaming one, files already on disk no longer
    // fill that member.
    f.Add("_visibility", _visibility);
    f.Add("_publishId", _publishId);
    f.Add("_korvunPublishId", _korvunPublishId);
    f.Add("_hasPublished", _hasPublished);
    f.Add("_localTicksLastPublished", _localTicksLastPublished);
}

std::optional<PublishItem> PublishItem::LoadLocalItem(const std::string& path)
{
    // The path may name the folder or the file in it: the file name is cut out wherever it occurs,
    // so "mods/a/publish.json" becomes "mods/a/".
    std::string folder = path;
    for (size_t at; (at = folder.find(filename)) != std::string::npos;)
        folder.erase(at, std::string_view(filename).size());
    if (!eng::FileExists(std::filesystem::path(folder) / filename)) return std::nullopt;
    FileStreamStrategy file(filename, folder);
    const std::optional<std::string> text = file.ReadAllAsString();
    if (!text) return std::nullopt;
    PublishItem item;
    eng::Fields fields;
    item.Reflect(fields);
    if (const eng::IoResult read = eng::FieldsFromJsonText(fields, *text); read.HasError()) {
        Log::Error("The publish record '{0}' cannot be read: {1}", file.FullPath(), read.ErrorText());
        return std::nullopt;
    }
    return item;
}

void PublishItem::SaveLocalItem(const std::string& path, const PublishItem& item)
{
    // Reflect is not const, so the item is copied before its members are bound.
    PublishItem copy = item;
    eng::Fields fields;
    copy.Reflect(fields);
    FileStreamStrategy file(filename, path);
    (void)file.Write(eng::FieldsToJsonText(fields, eng::JsonLayout::Indented));
}

} // namespace korvun::engine
