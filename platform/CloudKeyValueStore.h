#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

/// The values a device keeps in the platform's cloud, by kind and key.
struct CloudValues {
    std::map<std::string, int64_t> longs;
    std::map<std::string, double> doubles;
    std::map<std::string, std::string> strings;

    bool operator==(const CloudValues&) const = default;
};

/// The platform's cloud key-value store: a device uploads its copy and downloads what every device of the
/// player uploaded. Uploads merge per key on the store's side, so a device that uploads before it has
/// downloaded never lowers what another device stored.
class ICloudKeyValueStore {
public:
    virtual ~ICloudKeyValueStore() = default;
    virtual eng::IoValue<CloudValues> Download() = 0;
    virtual eng::IoResult Upload(const CloudValues& values) = 0;
};

/// The store as one JSON file (for example in the persistent data folder, or a folder two installations share).
/// A file that cannot be read is never written over: uploads and downloads are refused naming the file and the
/// cause, until it is repaired or removed.
class LocalCloudKeyValueStore : public ICloudKeyValueStore {
public:
    explicit LocalCloudKeyValueStore(std::filesystem::path file);

    eng::IoValue<CloudValues> Download() override;
    eng::IoResult Upload(const CloudValues& values) override;

    /// How one uploaded value joins the stored one: counters and the free number records keep the larger value,
    /// the unlock and perk bit sets keep every set position, the player id and other texts (the free "sd."
    /// records too, even when they are made of 0s and 1s) take the upload,
    /// and the best campaign time keeps the smaller positive value.
    static CloudValues Merge(const CloudValues& stored, const CloudValues& uploaded);

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace platform
