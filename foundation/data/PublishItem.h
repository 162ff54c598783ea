#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {

/// The local record, kept beside a custom scenario as "publish.json", of where and how it was published.
class PublishItem {
public:
    enum class Visibility : int32_t { Public = 0, FriendsOnly = 1, Private = 2, None = 3 };

    /// What an upload describes.
    struct Meta {
        std::string path; ///< The scenario folder.
        std::string title;
        std::string description;
        std::string preview; ///< The preview image.
        std::vector<std::string> tags;
    };

    static constexpr const char* filename = "publish.json";

    PublishItem() = default;
    PublishItem(std::string publishId, bool hasPublished, Visibility visibility, int64_t ticksLastPublished);
    PublishItem(std::string publishId, std::string korvunPublishId, bool hasPublished, Visibility visibility,
        int64_t ticksLastPublished);

    Visibility visibility() const { return _visibility; }
    void set_visibility(Visibility value) { _visibility = value; }
    const std::string& publishId() const { return _publishId; }
    void set_publishId(std::string value) { _publishId = std::move(value); }
    const std::string& korvunPublishId() const { return _korvunPublishId; }
    void set_korvunPublishId(std::string value) { _korvunPublishId = std::move(value); }
    bool hasPublished() const { return _hasPublished; }
    void set_hasPublished(bool value) { _hasPublished = value; }
    int64_t localTicksLastPublished() const { return _localTicksLastPublished; }
    void set_localTicksLastPublished(int64_t value) { _localTicksLastPublished = value; }

    /// None when the folder holds no "publish.json" (or it cannot be read as a record: logged); members the file
    /// lacks take their defaults.
    static std::optional<PublishItem> LoadLocalItem(const std::string& path);
    /// Writes the record as indented JSON into the folder, making it when needed.
    static void SaveLocalItem(const std::string& path, const PublishItem& item);

    void Reflect(eng::Fields& f);
    bool operator==(const PublishItem&) const = default;

private:
    Visibility _visibility = Visibility::Public;
    std::string _publishId;
    std::string _korvunPublishId;
    bool _hasPublished = false;
    int64_t _localTicksLastPublished = 0;
};

/// A one-field record holding an array, for JSON that is a list at its top.
template <class T> struct JsonArray {
    std::vector<T> array;
};

} // namespace korvun::engine
