/*
 * Keeps an outgoing copy of cloud values and passes incoming ones to registered receivers, all in
 * one process-wide state. Setters change only the local maps; CloudSync uploads them whole. A
 * retrieval downloads the store's values and hands them over kind by kind, then reports the end.
 * Receivers should therefore be registered before a retrieval, since a value that arrives without
 * one is dropped.
 */
#include "game/app/settings/NativeCloud.h"

#include "foundation/core/Log.h"
#include "platform/CloudKeyValueStore.h"

#include <utility>

namespace korvun::game {

// Built on the first call, so static initialisation order in other code does not matter.
NativeCloud::Store& NativeCloud::State()
{
    static Store s_store;
    return s_store;
}

void NativeCloud::SetCloudLongValue(const std::string& key, int64_t value)
{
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

void NativeCloud::SetStore(std::shared_ptr<platform::ICloudKeyValueStore> store)
{
    // Changing the store leaves the maps, the receivers and the delivered flag as they are.
    State().store = std::move(store);
}

void NativeCloud::CloudSync()
{
    Store& state = State();
    if (!state.store) return;
    // Sends all three maps, not just the changes since the last upload. A failure is only logged;
    // the maps stay, so a later sync sends the same values again.
    const eng::IoResult uploaded = state.store->Upload({ state.longs, state.doubles, state.strings });
    if (uploaded.HasError()) korvun::engine::Log::Warning("Cloud upload failed: {0}", uploaded.ErrorText());
}

int32_t NativeCloud::GetCloudNumEntries()
{
    Store& state = State();
    if (!state.store) return 0;
    const eng::IoValue<platform::CloudValues> values = state.store->Download();
    if (values.HasError()) {
        korvun::engine::Log::Warning("Cloud store could not be read: {0}", values.ErrorText());
        return 0;
    }
    const platform::CloudValues& held = values.Value();
    // A key held under two kinds counts twice: 2 longs, 1 double and 3 strings give 6.
    return static_cast<int32_t>(held.longs.size() + held.doubles.size() + held.strings.size());
}

void NativeCloud::CloudRetrieveAllValues()
{
    Store& state = State();
    if (!state.store) return;
    const eng::IoValue<platform::CloudValues> values = state.store->Download();
    // Returning here leaves the delivered flag alone and sends no end signal, so the first
    // retrieval that succeeds still counts as the initial one.
    if (values.HasError()) {
        korvun::engine::Log::Warning("Cloud download failed: {0}", values.ErrorText());
        return;
    }
    // Receivers may put values into the outgoing copy while this walks, so the download is walked as a copy.
    const platform::CloudValues downloaded = values.Value();
    for (const auto& [key, value] : downloaded.longs)
        DeliverLong(key, value);
    for (const auto& [key, value] : downloaded.doubles)
        DeliverDouble(key, value);
    for (const auto& [key, value] : downloaded.strings)
        DeliverString(key, value);
    const bool initial = !state.delivered;
    // Set before the end is reported, so a retrieval started from inside that receiver already
    // counts as a later one.
    state.delivered = true;
    DeliverDone(initial);
}

} // namespace korvun::game
