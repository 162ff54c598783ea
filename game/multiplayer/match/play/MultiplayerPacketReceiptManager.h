#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/lobby/PacketRecords.h"

#include <cstdint>
#include <map>
#include <string>

namespace korvun::game {

/// The receipts a sender waits for: it registers those it expects, the other game answers "ReceiveReceipt" with
/// the receipt's number, and the sender stops resending once it is in. A receipt stays received for the match.
class MultiplayerPacketReceiptManager : public IKorvunSubPacketReceiver {
public:
    using ReceiptName = game::ReceiptName;
    static constexpr int32_t kReceiptNames = 3;

    MultiplayerPacketReceiptManager();

    void StoreExpectedReceipt(ReceiptName receiptName);
    bool HasReceivedReceipt(ReceiptName receiptName) const;
    /// The other game's receipt; an unknown number or one never expected is logged and changes nothing.
    void ReceiveReceipt(int32_t receiptNameIndex);

    static const char* NameOf(ReceiptName receiptName);
    const std::map<std::string, bool>& messageReceipts() const { return m_messageReceipts; }
    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    std::map<std::string, bool> m_messageReceipts;
    ReceiverMembers m_members;
};

} // namespace korvun::game
