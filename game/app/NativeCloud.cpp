/*
 * Keeps outgoing cloud values in three maps, one per kind, and passes incoming ones to registered
 * receivers. Both sit in one static store reached through State. The two directions stay separate:
 * setting a value calls no receiver, and delivering one does not itself write the maps.
 */
#include "game/app/NativeCloud.h"

#include <utility>

namespace korvun::game {

NativeCloud::Store& NativeCloud::State()
{
    static Store s_store;
    return s_store;
}

void NativeCloud::SetCloudLongValue(const std::string& key, int64_t value)
{
    // Kinds have separate maps, so the same key can hold a long and a double at once.
    State().longs[key] = value;
}
void NativeCloud::SetCloudDoubleValue(const std::string& key, double value)
{
    State().doubles[key] = value;
}
void NativeCloud::SetCloudStringValue(const std::string& key, const std::string& value)
{
    State().strings[key] = value;
}

void NativeCloud::SetCloudSync(LongReceiver receiver)
{
    // An empty function unregisters the receiver.
    State().OnCloudSyncSetLong = std::move(receiver);
}
void NativeCloud::SetCloudSync(DoubleReceiver receiver)
{
    State().OnCloudSyncSetDouble = std::move(receiver);
}
void NativeCloud::SetCloudSync(StringReceiver receiver)
{
    State().OnCloudSyncSetString = std::move(receiver);
}
void NativeCloud::SetCloudSyncDone(DoneReceiver receiver)
{
    State().OnCloudSyncComplete = std::move(receiver);
}

void NativeCloud::DeliverLong(const std::string& key, int64_t value)
{
    // Without a receiver the value is dropped, not queued, so register before delivering.
    if (State().OnCloudSyncSetLong) State().OnCloudSyncSetLong(key, value);
}
void NativeCloud::DeliverDouble(const std::string& key, double value)
{
    if (State().OnCloudSyncSetDouble) State().OnCloudSyncSetDouble(key, value);
}
void NativeCloud::DeliverString(const std::string& key, const std::string& value)
{
    if (State().OnCloudSyncSetString) State().OnCloudSyncSetString(key, value);
}
void NativeCloud::DeliverDone(bool initialSync)
{
    if (State().OnCloudSyncComplete) State().OnCloudSyncComplete(initialSync);
}

void NativeCloud::ResetForTests()
{
    State() = Store {};
}

} // namespace korvun::game
