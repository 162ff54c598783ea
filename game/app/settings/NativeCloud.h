#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class ICloudKeyValueStore;
}

namespace korvun::game {

/// The cloud key-value store as the game sees it: the outgoing copy of every cloud value, by kind and key, and
/// the receivers of incoming values. Without a platform store (the phone) the sync requests do nothing and the
/// values travel through the cloud sync; with one, a sync uploads the outgoing copy and a retrieval delivers
/// the store's values to the receivers. Main thread only.
class NativeCloud {
public:
    using LongReceiver = std::function<void(const std::string& key, int64_t value)>;
    using DoubleReceiver = std::function<void(const std::string& key, double value)>;
    using StringReceiver = std::function<void(const std::string& key, const std::string& value)>;
    using DoneReceiver = std::function<void(bool initialSync)>;

    /// Putting a value under a key that holds one replaces it.
    static void SetCloudLongValue(const std::string& key, int64_t value);
    static void SetCloudDoubleValue(const std::string& key, double value);
    static void SetCloudStringValue(const std::string& key, const std::string& value);

    /// Each registration replaces the previous receiver of its kind.
    static void SetCloudSync(LongReceiver receiver);
    static void SetCloudSync(DoubleReceiver receiver);
    static void SetCloudSync(StringReceiver receiver);
    static void SetCloudSyncDone(DoneReceiver receiver);

    /// Uploads the outgoing copy to the platform store, when there is one; calls no receiver.
    static void CloudSync();
    /// Delivers every value of the platform store to the receivers, then the end of the delivery.
    static void CloudRetrieveAllValues();
    /// The platform store behind the requests; none (the default) keeps them doing nothing.
    static void SetStore(std::shared_ptr<platform::ICloudKeyValueStore> store);
    static bool HasStore() { return State().store != nullptr; }
    /// The values the platform store holds, of every kind; 0 without a store or when it cannot be read (logged).
    static int32_t GetCloudNumEntries();
    static void CloudLogAllData() { }
    static void CloudPurgeAllData() { }
    static std::string GetCloudRawData() { return "N/A"; }

    /// The outgoing copy, ordered by key so that an upload is the same on every run.
    static const std::map<std::string, int64_t>& cloudLong() { return State().longs; }
    static const std::map<std::string, double>& cloudDouble() { return State().doubles; }
    static const std::map<std::string, std::string>& cloudString() { return State().strings; }

    /// Hands an incoming value to its receiver (the cloud sync's download calls these); nothing without one.
    static void DeliverLong(const std::string& key, int64_t value);
    static void DeliverDouble(const std::string& key, double value);
    static void DeliverString(const std::string& key, const std::string& value);
    static void DeliverDone(bool initialSync);

private:
    friend struct NativeCloudTestAccess; // the store otherwise lives for the run
    struct Store {
        std::map<std::string, int64_t> longs;
        std::map<std::string, double> doubles;
        std::map<std::string, std::string> strings;
        LongReceiver OnCloudSyncSetLong;
        DoubleReceiver OnCloudSyncSetDouble;
        StringReceiver OnCloudSyncSetString;
        DoneReceiver OnCloudSyncComplete;
        std::shared_ptr<platform::ICloudKeyValueStore> store;
        bool delivered = false; ///< A retrieval has run; the next one is not the initial sync.
    };
    static Store& State();
};

} // namespace korvun::game
