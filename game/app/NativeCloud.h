#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace korvun::game {

/// The cloud key-value store as the game sees it: the outgoing copy of every cloud value, by kind and key, and
/// the receivers of incoming values. The values travel between devices elsewhere (the cloud sync); on the phone
/// the store's own sync requests do nothing. Main thread only.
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

    /// Requests that answer nothing and call no receiver.
    static void CloudSync() { }
    static void CloudRetrieveAllValues() { }
    static int32_t GetCloudNumEntries() { return 0; }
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

    /// Empties the outgoing copy and drops the receivers. Tests only: the store otherwise lives for the run.
    static void ResetForTests();

private:
    struct Store {
        std::map<std::string, int64_t> longs;
        std::map<std::string, double> doubles;
        std::map<std::string, std::string> strings;
        LongReceiver OnCloudSyncSetLong;
        DoubleReceiver OnCloudSyncSetDouble;
        StringReceiver OnCloudSyncSetString;
        DoneReceiver OnCloudSyncComplete;
    };
    static Store& State();
};

} // namespace korvun::game
