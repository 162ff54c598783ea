/*
 * Keeps a map from receipt name to a received flag, driven from two sides. StoreExpectedReceipt
 * adds an entry as false, the network method "ReceiveReceipt" turns it true, and
 * HasReceivedReceipt reads it. The entry has to be stored before the receipt arrives, because a
 * receipt without an entry is dropped and does not count later.
 */
#include "game/multiplayer/match/play/MultiplayerPacketReceiptManager.h"

#include "foundation/core/Log.h"

#include <array>

namespace korvun::game {

using korvun::engine::Log;

MultiplayerPacketReceiptManager::MultiplayerPacketReceiptManager()
{
    m_members.Method<int32_t>(
        "ReceiveReceipt", std::function<void(int32_t)>([this](int32_t index) { ReceiveReceipt(index); }));
}

const char* MultiplayerPacketReceiptManager::NameOf(ReceiptName receiptName)
{
    // The enum's number is the position in this array, so both must keep the same order: 1 gives
    // "InitialisedZones".
    static constexpr std::array<const char*, kReceiptNames> names { "MinimapInitialise", "InitialisedZones",
        "InitialDataFromHost" };
    // A negative value turns into a huge size_t, so the single upper check below catches both
    // ends.
    const auto index = static_cast<size_t>(receiptName);
    return index < names.size() ? names[index] : "";
}

void MultiplayerPacketReceiptManager::StoreExpectedReceipt(ReceiptName receiptName)
{
    const std::string name = NameOf(receiptName);
    if (const auto known = m_messageReceipts.find(name); known != m_messageReceipts.end()) {
        Log::Error("Tried to store new expected message receipt with name {0} but it already exists, and was "
                   "received = {1}",
            name, known->second);
        return;
    }
    m_messageReceipts.emplace(name, false);
}

bool MultiplayerPacketReceiptManager::HasReceivedReceipt(ReceiptName receiptName) const
{
    // A receipt that was never stored reads the same as one still awaited: false.
    const auto known = m_messageReceipts.find(NameOf(receiptName));
    return known != m_messageReceipts.end() && known->second;
}

void MultiplayerPacketReceiptManager::ReceiveReceipt(int32_t receiptNameIndex)
{
    // The number comes from the other game, so its range is checked before the cast to the enum.
    if (receiptNameIndex < 0 || receiptNameIndex >= kReceiptNames) {
        Log::Error("Received a receipt with ReceiptName index {0} which is out of bounds of available receipt name "
                   "types",
            receiptNameIndex);
        return;
    }
    const std::string name = NameOf(static_cast<ReceiptName>(receiptNameIndex));
    const auto known = m_messageReceipts.find(name);
    if (known == m_messageReceipts.end()) {
        Log::Error("Received receipt for message with name {0} but it was never stored as an expected receipt.", name);
        return;
    }
    known->second = true;
}

} // namespace korvun::game
