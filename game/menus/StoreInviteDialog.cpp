/*
 * Lists the stored friends in a window, asks the lobby service for their presence and sends
 * invitations to the one clicked. Open subscribes to the lobby manager's three events and fills
 * m_rows; answers arrive later through those subscriptions, change the rows or the status line,
 * and ShowRows copies the rows onto a fixed set of buttons. A button stands for a position in
 * m_rows, not for a friend, so a change to the rows has to be followed by ShowRows. Close ends the
 * subscriptions, and m_lobby doubles as the flag that the dialog is open.
 */
#include "game/menus/StoreInviteDialog.h"

#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "platform/StoreFriends.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
namespace wire = platform::lobbywire;

StoreInviteDialog& StoreInviteDialog::Build(eng::Transform& canvas, platform::StoreFriends* friends)
{
    eng::UiRect& rect = AddRect(canvas, "Store Invite Dialog", { 0, 0 }, { 1, 1 });
    StoreInviteDialog& dialog = rect.GetEntity().Add<StoreInviteDialog>();
    // The script sits on the outer rect and only this child is switched on and off, so opening and
    // closing never deactivates the script's own object.
    eng::UiRect& shown = AddRect(rect.GetTransform(), "Window", { 0, 0 }, { 1, 1 });
    AddPanel(shown.GetTransform(), "Dim", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.6f });
    eng::Image& box = AddCard(shown.GetTransform(), "Box", { 0.3f, 0.1f }, { 0.7f, 0.9f }, MenuLook::kPanel);
    eng::Transform& inside = box.GetTransform();
    dialog.window = &shown;
    dialog.m_friends = friends;
    dialog.title = &AddLabel(
        inside, "Title", Locale::Text("Invite a Friend"), 30, { 0.05f, 0.88f }, { 0.95f, 0.97f }, MenuLook::kTitle);
    dialog.emptyText = &AddLabel(inside, "No Friends",
        Locale::Text("No friends yet: the players you meet in a lobby, and those you add by name, are listed here."),
        18, { 0.08f, 0.55f }, { 0.92f, 0.8f });
    for (size_t i = 0; i < kShownFriends; ++i) {
        // Row centres step down by 0.085 of the box height: the six rows run from 0.82 to 0.395,
        // which leaves room for the status line below.
        eng::Button& row = AddButton(inside, "Friend " + std::to_string(i + 1), "",
            { 0.5f, 0.82f - 0.085f * static_cast<float>(i) }, { 420, 42 }, 20);
        row.GetEntity().SetActive(false);
        dialog.rowButtons.emplace_back(&row);
        // The index is captured by value and looked up at click time, so after a sort the button
        // invites whoever it shows now.
        dialog.m_clicks.push_back(row.onClick.Connect([&dialog, i] { dialog.InviteRow(i); }));
    }
    dialog.status = &AddLabel(inside, "Status", "", 18, { 0.05f, 0.24f }, { 0.95f, 0.31f });
    dialog.nameField
        = &AddTextField(inside, "Friend Name", Locale::Text("A player's name"), 20, { 0.08f, 0.15f }, { 0.62f, 0.22f });
    dialog.addButton = &AddButton(inside, "Add Friend", Locale::Text("Add"), { 0.8f, 0.185f }, { 130, 42 }, 20);
    dialog.closeButton = &AddButton(inside, "Close", Locale::Text("Close"), { 0.5f, 0.065f }, { 200, 48 }, 22);
    dialog.m_clicks.push_back(dialog.addButton->onClick.Connect([&dialog] {
        if (const eng::TextField* field = dialog.nameField.Get()) dialog.AddFriendByName(field->text());
    }));
    dialog.m_clicks.push_back(dialog.closeButton->onClick.Connect([&dialog] { dialog.Close(); }));
    shown.GetEntity().SetActive(false);
    return dialog;
}

StoreInviteDialog::StoreInviteDialog() = default;
StoreInviteDialog::~StoreInviteDialog() = default;

void StoreInviteDialog::Open(SteamLobbyManager& lobby)
{
    m_lobby = &lobby;
    const platform::StoreFriends* friends = m_friends;
    // Opening again while open must drop the earlier subscriptions first, or an answer would be
    // handled twice.
    m_heard.clear();
    m_heard.push_back(lobby.onPresence.Listen([this](std::vector<wire::PresenceRow> rows) { OnPresence(rows); }));
    m_heard.push_back(lobby.onInviteResult.Listen([this](wire::InviteResult result) { OnInviteResult(result); }));
    m_heard.push_back(
        lobby.onPlayerFound.Listen([this](std::string name, uint64_t user) { OnPlayerFound(name, user); }));
    if (eng::Label* line = status.Get())
        line->SetText(friends != nullptr && !friends->damage().empty()
                ? Locale::Text("Your friends' list cannot be read; it is kept as it is.")
                : "");
    // Set without notifying, so clearing the field does not count as the player's typing.
    if (eng::TextField* field = nameField.Get()) field->SetTextWithoutNotify("");
    ListFriends();
    if (eng::UiRect* shown = window.Get()) shown->GetEntity().SetActive(true);
}

void StoreInviteDialog::Close()
{
    // The subscriptions go before the pointer: OnPlayerFound uses m_lobby without a check and is
    // reached only through them.
    m_heard.clear();
    m_lobby = nullptr;
    if (eng::UiRect* shown = window.Get()) shown->GetEntity().SetActive(false);
}

void StoreInviteDialog::ListFriends()
{
    // Starts the rows over, so presence already heard is lost and is asked for again. Every friend
    // gets a row, but at most kMaxPresenceUsers are asked about; a row without an answer keeps
    // "..." and cannot be invited.
    m_rows.clear();
    std::vector<uint64_t> asked;
    if (m_friends != nullptr)
        for (const platform::StoreFriends::Friend& known : m_friends->friends()) {
            m_rows.push_back(FriendRow { known.user, known.name, "...", false });
            if (asked.size() < wire::kMaxPresenceUsers) asked.push_back(known.user);
        }
    if (!asked.empty() && m_lobby != nullptr) m_lobby->RequestPresence(std::move(asked));
    ShowRows();
}

void StoreInviteDialog::ShowRows()
{
    // Walks the buttons, not the rows, so that unused buttons are hidden. With 8 friends and 6
    // buttons the last two stay in m_rows unseen, until the sort in OnPresence moves them up by
    // being online.
    for (size_t i = 0; i < rowButtons.size(); ++i) {
        eng::Button* button = rowButtons[i].Get();
        if (button == nullptr) continue;
        const bool shown = i < m_rows.size();
        button->GetEntity().SetActive(shown);
        if (shown) {
            SetCaption(button, m_rows[i].name + "  -  " + m_rows[i].presence);
            button->interactable = m_rows[i].online;
        }
    }
    if (eng::Label* none = emptyText.Get()) none->GetEntity().SetActive(m_rows.empty());
}

void StoreInviteDialog::OnPresence(const std::vector<wire::PresenceRow>& answered)
{
    // Matched by user and not by position, since the rows may have been sorted or rebuilt after
    // the question went out; an answer about someone not listed changes nothing.
    for (const wire::PresenceRow& heard : answered)
        for (FriendRow& row : m_rows) {
            if (row.user != heard.user) continue;
            row.online = heard.online;
            row.presence = !heard.online ? Locale::Text("Offline")
                : heard.inLobby          ? Locale::Text("In a lobby")
                                         : Locale::Text("Online");
            // A friend renamed since it was listed is shown as the service knows it now.
            if (heard.online && !heard.name.empty()) row.name = heard.name;
        }
    // The online ones first, each group in the list's order.
    std::stable_sort(
        m_rows.begin(), m_rows.end(), [](const FriendRow& a, const FriendRow& b) { return a.online && !b.online; });
    // The sort has moved rows under the fixed buttons, so the captions must follow before the next
    // click picks by index.
    ShowRows();
}

void StoreInviteDialog::InviteRow(size_t index)
{
    // Repeats what the button's state already enforces, because this method is public and can be
    // called with any index.
    if (m_lobby == nullptr || index >= m_rows.size() || !m_rows[index].online) return;
    korvun::engine::SoundController::Click();
    const FriendRow& row = m_rows[index];
    if (!m_lobby->InviteToLobby(row.user)) {
        if (eng::Label* line = status.Get()) line->SetText(Locale::Text("The invitation cannot go now."));
        return;
    }
    // Only a waiting text: OnInviteResult overwrites it when the answer comes.
    if (eng::Label* line = status.Get()) line->SetText(Locale::Text("Inviting {0}...", row.name));
}

void StoreInviteDialog::OnInviteResult(const wire::InviteResult& result)
{
    std::string name;
    // The result carries the user, so the name comes from the rows; it stays empty if that friend
    // is no longer listed.
    for (const FriendRow& row : m_rows)
        if (row.user == result.user) name = row.name;
    if (eng::Label* line = status.Get())
        line->SetText(result.sent ? Locale::Text("{0} is invited.", name)
                                  : Locale::Text("{0} is not invited: {1}.", name, result.reason));
}

void StoreInviteDialog::AddFriendByName(const std::string& name)
{
    if (m_lobby == nullptr || name.empty()) return;
    korvun::engine::SoundController::Click();
    if (!m_lobby->FindPlayer(name))
        if (eng::Label* line = status.Get()) line->SetText(Locale::Text("The lobby service cannot be reached."));
}

void StoreInviteDialog::OnPlayerFound(const std::string& name, uint64_t user)
{
    eng::Label* line = status.Get();
    // User 0 stands for nobody found. The player's own name gets the same answer, so players
    // cannot add themselves.
    if (user == 0 || user == m_lobby->localUserID()) {
        if (line) line->SetText(Locale::Text("No player named {0} is online.", name));
        return;
    }
    if (m_friends == nullptr) return;
    if (const eng::IoResult added = m_friends->Add(user, name, false); added.HasError()) {
        Log::Warning("{0} was not added to the friends: {1}", name, added.ErrorText());
        if (line) line->SetText(Locale::Text("{0} was not added: {1}.", name, added.ErrorText()));
        return;
    }
    if (line) line->SetText(Locale::Text("{0} is among your friends.", name));
    // Cleared on success only, so a name that was refused stays in the field for another try.
    if (eng::TextField* field = nameField.Get()) field->SetTextWithoutNotify("");
    // Lists again from the store, which brings in the new friend and asks for presence afresh.
    ListFriends();
}

} // namespace korvun::game
