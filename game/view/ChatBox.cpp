/*
 * Builds a chat box from entities and widgets, ties it to one ChatWindow of a ChatWindowManager
 * and copies that model's state to the screen every frame. Clicks and typing go to the model, and
 * Draw shows what the model made of them. Keyboard focus can change on either side, so SyncFocus
 * reconciles the two after the drawing. The model is looked up afresh through the chat source and
 * the window's index each time, so the box copes with a chat that is gone. Build has to come
 * first: it sets the source, the index and the handles that the other methods use.
 */
#include "game/view/ChatBox.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/view/GameView.h"

#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace korvun::ui {

using korvun::engine::Locale;
using korvun::game::ChatEventType;
using korvun::game::ChatWindow;
using korvun::game::ChatWindowManager;

namespace {

constexpr eng::Color kChatBoxBack { 0.07f, 0.08f, 0.11f, 0.88f };
// Its alpha is also the full strength from which ShowRow fades a recent line's backing.
constexpr eng::Color kChatRecentBack { 0.07f, 0.08f, 0.11f, 0.62f };
constexpr eng::Color kChatButton { 0.16f, 0.18f, 0.24f, 0.96f };
constexpr eng::Color kChatAccent { 0.85f, 0.62f, 0.22f, 1.0f };
constexpr eng::Color kChatInk { 0.92f, 0.92f, 0.9f, 1.0f };
// The space between the buttons' row, the input and the history.
constexpr float kChatGap = 4.0f;

// Equal anchors pin the rectangle to one spot of the parent, and its size delta is then its size.
// Anchors from 0 to 1 stretch it with the parent, and the size delta is then what it has more or
// less than the parent.
eng::UiRect& AddChatBoxRect(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = parent.GetEntity().GetScene().CreateEntity(name, &parent).Add<eng::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    return rect;
}

/// A rectangle from the parent's bottom-left corner.
eng::UiRect& PlaceChatRect(eng::Transform& parent, const char* name, eng::Vector2 at, eng::Vector2 size)
{
    eng::UiRect& rect = AddChatBoxRect(parent, name, { 0.0f, 0.0f }, { 0.0f, 0.0f });
    rect.SetSizeDelta(size);
    // With the pivot in the corner, the anchored position is that of the rectangle's own
    // bottom-left corner.
    rect.SetPivot({ 0.0f, 0.0f });
    rect.SetAnchoredPosition(at);
    return rect;
}

// The label fills its parent and takes no pointer hits, so a click on the text reaches the button
// or field it lies on.
eng::Label& AddChatLabel(eng::Transform& parent, const char* name, int32_t size, eng::TextAlignment alignment)
{
    eng::Label& label = AddChatBoxRect(parent, name, { 0.0f, 0.0f }, { 1.0f, 1.0f }).GetEntity().Add<eng::Label>();
    label.fontSize = size;
    label.color = kChatInk;
    label.alignment = alignment;
    label.wrap = false;
    label.raycastTarget = false;
    return label;
}

/// A small button with a text, from the parent's bottom-left corner.
eng::Button& AddChatButton(eng::Transform& parent, const char* name, eng::Vector2 at, eng::Vector2 size,
    const std::string& text, int32_t fontSize, eng::Label** label = nullptr)
{
    eng::UiRect& rect = PlaceChatRect(parent, name, at, size);
    eng::Image& back = rect.GetEntity().Add<eng::Image>();
    back.color = kChatButton;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &back;
    eng::Label& shown = AddChatLabel(rect.GetTransform(), "Label", fontSize, eng::TextAlignment::MiddleCenter);
    shown.SetText(text);
    // Handed out for captions that change after the building, or that need another colour.
    if (label != nullptr) *label = &shown;
    return button;
}

/// One row of lines: its text and, for an event line, the event's icon in the room the text leaves.
void AddChatRow(eng::Transform& parent, size_t row, const ChatBox::Look& look, bool backed,
    eng::Handle<eng::Label>& text, eng::Handle<eng::Image>& icon)
{
    // Row 0 is the top one: the newest line stands at the bottom, next to the input.
    const float y = static_cast<float>(ChatBox::kRows - 1 - row) * look.rowHeight;
    // With five rows of height 20, row 0 stands at 80 and row 4 at 0.
    eng::UiRect& rect = PlaceChatRect(parent, "Row", { 0.0f, y }, { look.width, look.rowHeight });
    if (backed) {
        eng::Image& back = rect.GetEntity().Add<eng::Image>();
        back.color = kChatRecentBack;
        back.raycastTarget = false;
    }
    eng::Label& label = AddChatLabel(rect.GetTransform(), "Text", look.fontSize, eng::TextAlignment::MiddleLeft);
    // The label is stretched over the row, so -12 makes it 12 narrower than the row.
    label.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -12.0f, 0.0f });
    label.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0.0f, 0.0f });
    label.richText = true;
    text = label;
    // Leaves 2 free below and above the icon: in a row of height 20 it is 16 high and reaches from
    // 2 to 18.
    const float side = look.rowHeight - 4.0f;
    eng::Image& picture
        = PlaceChatRect(rect.GetTransform(), "EventIcon", { 7.0f, 2.0f }, { side, side }).GetEntity().Add<eng::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    icon = picture;
    // Icon and row start hidden; ShowRow switches them on once there is a line to show.
    picture.GetEntity().SetActive(false);
    rect.GetEntity().SetActive(false);
}

/// The kind of line whose member name the row's icon state holds.
ChatEventType ChatEventNamed(const std::string& name)
{
    // Goes through the kinds and compares names; a name that fits none gives NONE.
    for (int32_t kind = 0; kind < korvun::game::ChatFormatHelper::kEventTypes; ++kind)
        if (name == korvun::game::ChatFormatHelper::EventName(static_cast<ChatEventType>(kind)))
            return static_cast<ChatEventType>(kind);
    return ChatEventType::NONE;
}

// Shows one line in a row, or hides the row when `row` is null, its text is empty or it has faded
// to 0. Text, activity and sprite are written just on a change, since this runs for every row on
// each draw.
void ShowRow(eng::Handle<eng::Label>& text, eng::Handle<eng::Image>& icon, std::string& iconShown,
    const std::array<std::shared_ptr<eng::Sprite>, korvun::game::ChatFormatHelper::kEventTypes>& icons,
    const game::ChatMessage* row)
{
    eng::Label* label = text.Get();
    if (label == nullptr) return;
    // The row is found as the label's parent, so the label must stay a direct child of it, as
    // AddChatRow makes it.
    eng::Entity& rowEntity = label->GetEntity().GetTransform().Parent()->GetEntity();
    const bool shown = row != nullptr && !row->textText.empty() && row->alpha > 0.0f;
    if (rowEntity.ActiveSelf() != shown) rowEntity.SetActive(shown);
    if (!shown) return;
    if (label->Text() != row->textText) label->SetText(row->textText);
    label->color.a = row->alpha;
    // Rows made without a backing, those of the history, have no image here. At alpha 0.5 a recent
    // row's backing gets 0.62 * 0.5 = 0.31.
    if (eng::Image* back = rowEntity.Get<eng::Image>()) back->color.a = kChatRecentBack.a * row->alpha;
    if (eng::Image* picture = icon.Get()) {
        if (picture->GetEntity().ActiveSelf() != row->eventIconShown)
            picture->GetEntity().SetActive(row->eventIconShown);
        if (row->eventIconShown) {
            // iconShown remembers which state the sprite was chosen for, which spares the search
            // by name while the state stays the same.
            if (iconShown != row->eventIconState) {
                iconShown = row->eventIconState;
                picture->sprite = icons[static_cast<size_t>(ChatEventNamed(iconShown))];
            }
            // The tint is copied anew before the fade is multiplied in; multiplying the picture's
            // own alpha each frame would fade it further and further.
            picture->color = row->eventIconTint;
            picture->color.a *= row->alpha;
        }
    }
}

/// The screen's keys held back while the player types into the box.
struct ChatBoxKeyHold {
    // Also the mark by which OnDestroyed knows its own hold. It is used without a null test, so
    // the hold must not outlast the box.
    const ChatBox* box = nullptr;
    bool operator()() const
    {
        const ChatWindowManager* held = box->Chat();
        return held != nullptr && held->IsBlockingHotkeys();
    }
};

// Compares first, so a caption that is drawn again unchanged does not touch the label.
void ShowChatText(eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get(); shown != nullptr && shown->Text() != text) shown->SetText(text);
}

void ShowEntity(eng::Handle<eng::Entity>& entity, bool shown)
{
    if (eng::Entity* found = entity.Get(); found != nullptr && found->ActiveSelf() != shown) found->SetActive(shown);
}

} // namespace

// The resource name that Build loads for a kind of event. Several kinds share a picture, such as a
// request for a fort and the fort itself. A kind without a case here falls through to the empty
// name, so a new event with a picture needs its own case.
const char* ChatBox::EventIconOf(ChatEventType type)
{
    switch (type) {
    case ChatEventType::ChatDisabled:
        return "sprites/hud/Close";
    case ChatEventType::ChatEnabled:
        return "sprites/hud/Check";
    case ChatEventType::Money:
        return "sprites/hud/Money";
    case ChatEventType::IntSoldier:
        return "intsoldiers";
    case ChatEventType::NatSoldier:
        return "natsoldiers";
    case ChatEventType::NatTank:
    case ChatEventType::IntTank:
        return "tank";
    case ChatEventType::AAPing:
        return "unflag";
    case ChatEventType::AAAirstrike:
    case ChatEventType::RequestAirstrike:
        return "airstrike";
    case ChatEventType::AAFort:
    case ChatEventType::RequestFort:
        return "fort";
    case ChatEventType::AADrone:
    case ChatEventType::RequestDrone:
        return "newintel";
    case ChatEventType::OpponentLeftGame:
        return "sprites/hud/Notice";
    case ChatEventType::NONE:
        break;
    }
    return "";
}

ChatBox& ChatBox::Build(eng::UiRect& frame, ChatSource chat, korvun::game::ButtonEvents* keys, const Look& look)
{
    const float rows = static_cast<float>(kRows) * look.rowHeight;
    // With buttons of 24, a gap of 4 and five rows of 20, the input ends at 24 + 4 + 24 = 52, the
    // history starts at 56 and the frame is 156 high.
    const float inputTop = look.buttonHeight + kChatGap + look.buttonHeight;
    frame.SetSizeDelta({ look.width, inputTop + kChatGap + rows });
    // OnFrame hides the box through this group's alpha, which leaves the entity active and its
    // lines in place.
    frame.GetEntity().Add<eng::PanelGroup>();
    eng::Transform& inside = frame.GetTransform();
    ChatBox& box = frame.GetEntity().Add<ChatBox>();
    box.m_chat = std::move(chat);
    // Kept as a handle, because the key events may be gone by the time OnDestroyed looks for them.
    if (keys != nullptr) box.m_keys = *keys;

    // The buttons' row at the bottom: the box's own toggle and mute, then the scroll buttons while expanded.
    eng::Label* minimizeText = nullptr;
    // This caption and the mute button's start empty, since they depend on the model's state; Draw
    // fills them.
    eng::Button& minimize = AddChatButton(
        inside, "Minimize", { 0.0f, 0.0f }, { 96.0f, look.buttonHeight }, "", look.fontSize, &minimizeText);
    eng::Label* muteText = nullptr;
    eng::Button& mute
        = AddChatButton(inside, "Mute", { 100.0f, 0.0f }, { 78.0f, look.buttonHeight }, "", look.fontSize, &muteText);
    // One parent for the three scroll buttons lets Draw show or hide them together. Its width is
    // theirs with two gaps: 30 + 4 + 30 + 4 + 60 = 128.
    eng::UiRect& scroll = PlaceChatRect(inside, "ScrollButtons", { 182.0f, 0.0f }, { 128.0f, look.buttonHeight });
    eng::Button& up = AddChatButton(
        scroll.GetTransform(), "ScrollUp", { 0.0f, 0.0f }, { 30.0f, look.buttonHeight }, "\xE2\x96\xB2", look.fontSize);
    eng::Button& down = AddChatButton(scroll.GetTransform(), "ScrollDown", { 34.0f, 0.0f },
        { 30.0f, look.buttonHeight }, "\xE2\x96\xBC", look.fontSize);
    eng::Button& bottom = AddChatButton(scroll.GetTransform(), "ScrollToBottom", { 68.0f, 0.0f },
        { 60.0f, look.buttonHeight }, Locale::Text("Latest"), look.fontSize);

    // The input over the buttons, with its send button.
    eng::UiRect& inputRow
        = PlaceChatRect(inside, "Input", { 0.0f, look.buttonHeight + kChatGap }, { look.width, look.buttonHeight });
    const float sendWidth = 70.0f;
    // The field takes what the send button and the gap leave: in a box 310 wide it is 236 wide and
    // the button starts at 240.
    eng::UiRect& fieldRect = PlaceChatRect(
        inputRow.GetTransform(), "TextEntry", { 0.0f, 0.0f }, { look.width - sendWidth - kChatGap, look.buttonHeight });
    eng::Image& fieldBack = fieldRect.GetEntity().Add<eng::Image>();
    fieldBack.color = { 0.93f, 0.92f, 0.88f, 1.0f };
    eng::TextField& field = fieldRect.GetEntity().Add<eng::TextField>();
    field.targetGraphic = &fieldBack;
    field.characterLimit = kInputLimit;
    eng::Label& typed = AddChatLabel(fieldRect.GetTransform(), "Text", look.fontSize, eng::TextAlignment::MiddleLeft);
    typed.color = { 0.1f, 0.1f, 0.12f, 1.0f };
    typed.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -12.0f, 0.0f });
    eng::Label& hint
        = AddChatLabel(fieldRect.GetTransform(), "Placeholder", look.fontSize, eng::TextAlignment::MiddleLeft);
    hint.color = { 0.45f, 0.45f, 0.48f, 1.0f };
    hint.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -12.0f, 0.0f });
    hint.SetText(Locale::Text("Type a message..."));
    field.textComponent = &typed;
    field.placeholder = &hint;
    eng::Label* sendText = nullptr;
    eng::Button& send = AddChatButton(inputRow.GetTransform(), "Send", { look.width - sendWidth, 0.0f },
        { sendWidth, look.buttonHeight }, Locale::Text("Send"), look.fontSize, &sendText);
    if (eng::Image* sendBack = send.GetEntity().Get<eng::Image>()) sendBack->color = kChatAccent;
    // Built inside a window not yet shown as well (the uplink window's box): the label is taken as made.
    sendText->color = { 0.07f, 0.08f, 0.1f, 1.0f };

    // The history over the input while expanded; the recent lines in the same place while minimised.
    eng::UiRect& history = PlaceChatRect(inside, "History", { 0.0f, inputTop + kChatGap }, { look.width, rows });
    eng::Image& historyBack = history.GetEntity().Add<eng::Image>();
    historyBack.color = kChatBoxBack;
    historyBack.raycastTarget = false;
    // Starts right over the buttons, where the input's row stands too, and so lower than the
    // history. The model's flags decide which of these areas shows.
    eng::UiRect& recent = PlaceChatRect(inside, "Recent", { 0.0f, look.buttonHeight + kChatGap }, { look.width, rows });
    for (size_t row = 0; row < kRows; ++row) {
        // The history's rows have one common backing behind them, so they are made without their
        // own; the recent rows each bring one that fades with the line.
        AddChatRow(history.GetTransform(), row, look, false, box.historyRows[row], box.historyIcons[row]);
        AddChatRow(recent.GetTransform(), row, look, true, box.recentRows[row], box.recentIcons[row]);
    }

    // The pictures are read with the box, while its screen's resources are at hand.
    for (int32_t kind = 1; kind < korvun::game::ChatFormatHelper::kEventTypes; ++kind)
        box.m_icons[static_cast<size_t>(kind)]
            = eng::Resources::Load<eng::Sprite>(EventIconOf(static_cast<ChatEventType>(kind)));
    box.input = field;
    box.sendButton = send;
    box.minimizeButton = minimize;
    box.minimizeLabel = *minimizeText;
    box.muteButton = mute;
    box.muteLabel = *muteText;
    box.scrollUpButton = up;
    box.scrollDownButton = down;
    box.scrollBottomButton = bottom;
    box.historyArea = history.GetEntity();
    box.recentArea = recent.GetEntity();
    box.inputArea = inputRow.GetEntity();
    box.scrollButtons = scroll.GetEntity();

    if (ChatWindowManager* shown = box.Chat()) {
        // The count before AddWindow is the index of the window about to be added: the first box
        // gets 0, the second 1. Taken after the call, it would point past the new window.
        box.m_window = shown->chatWindows().size();
        shown->AddWindow();
    }
    ChatBox* self = &box;
    // Makes a click handler out of a method of the model. The window is looked up at the click,
    // not now, so a click does nothing when there is no model by then.
    const auto onModel = [self](void (ChatWindow::*action)()) {
        return [self, action] {
            if (ChatWindow* window = self->Model()) (window->*action)();
        };
    };
    box.m_typed = field.onValueChanged.Connect([self](const std::string& text) {
        ChatWindow* window = self->Model();
        eng::TextField* typing = self->input.Get();
        if (window == nullptr || typing == nullptr) return;
        // The typed text goes to the model, which cleans it. The field is rewritten just when the
        // cleaning changed something, and without notice, since a notice would bring the change
        // straight back to this handler.
        window->input = text;
        window->SanitizeChat();
        if (window->input != text) typing->SetTextWithoutNotify(window->input);
    });
    // Return sends; leaving the input otherwise keeps what was typed.
    box.m_ended = field.onEndEdit.Connect([self](const std::string&) {
        const eng::Input& keysNow = eng::Engine::Current().GetInput();
        if (keysNow.KeyDown(eng::Key::Return) || keysNow.KeyDown(eng::Key::KeypadEnter)) self->Send();
    });
    box.m_send = send.onClick.Connect([self] { self->Send(); });
    box.m_minimize = minimize.onClick.Connect(onModel(&ChatWindow::ToggleMinimizeChat));
    box.m_mute = mute.onClick.Connect(onModel(&ChatWindow::ToggleMuteChat));
    box.m_up = up.onClick.Connect(onModel(&ChatWindow::ScrollUp));
    box.m_down = down.onClick.Connect(onModel(&ChatWindow::ScrollDown));
    box.m_bottom = bottom.onClick.Connect(onModel(&ChatWindow::ScrollToBottom));
    // There is one place for a hold, so the box built last replaces the hold of an earlier one.
    if (keys != nullptr) keys->keysHeld = ChatBoxKeyHold { self };
    // Drawn at once, so the captions and the hidden areas are right before the first frame.
    if (ChatWindow* window = box.Model()) box.Draw(*window);
    return box;
}

// An empty source counts as no chat. The source is called each time, so the box follows it to
// another manager.
ChatWindowManager* ChatBox::Chat() const
{
    return m_chat ? m_chat() : nullptr;
}

ChatWindow* ChatBox::Model() const
{
    ChatWindowManager* chat = Chat();
    // The index may lie beyond the windows of the manager that the source names now; the box then
    // has no model.
    if (chat == nullptr || m_window >= chat->chatWindows().size()) return nullptr;
    return chat->chatWindows()[m_window].get();
}

// Without a model the box counts as minimised.
bool ChatBox::Expanded() const
{
    const ChatWindow* window = Model();
    return window != nullptr && !window->hidden;
}

// Reads the labels on the screen from top to bottom, not the model, so the answer is as of the
// last draw. Rows that are inactive, or lie in an inactive area, are left out. A box hidden just
// by its group's alpha still gives its lines.
std::vector<std::string> ChatBox::ShownLines() const
{
    std::vector<std::string> lines;
    const bool expanded = Expanded();
    for (const eng::Handle<eng::Label>& row : expanded ? historyRows : recentRows) {
        const eng::Label* label = row.Get();
        if (label == nullptr || !label->GetEntity().ActiveInHierarchy()) continue;
        lines.push_back(label->Text());
    }
    return lines;
}

void ChatBox::TakeFocus()
{
    ChatWindowManager* chat = Chat();
    // A box that has the focus already must not go on: it would note itself as the one to give the
    // focus back to. With the focus on 0 and this box at 1, 0 is noted and 1 takes over.
    if (chat == nullptr || HasFocus()) return;
    m_focusBefore = chat->focusIndex;
    chat->SwapFocusIndex(static_cast<int32_t>(m_window));
}

void ChatBox::GiveFocusBack()
{
    ChatWindowManager* chat = Chat();
    // If another box has taken the focus since, it keeps it.
    if (chat == nullptr || !HasFocus()) return;
    chat->SwapFocusIndex(m_focusBefore);
    if (eng::TextField* field = input.Get(); field != nullptr && field->isFocused()) field->DeactivateInputField();
}

// This is the chat's choice among its boxes; whether the field is taking keys is the field's own
// isFocused.
bool ChatBox::HasFocus() const
{
    const ChatWindowManager* chat = Chat();
    return chat != nullptr && chat->focusIndex == static_cast<int32_t>(m_window);
}

void ChatBox::Send()
{
    ChatWindow* window = Model();
    eng::TextField* field = input.Get();
    if (window == nullptr || field == nullptr) return;
    window->input = field->text();
    // When the model sends nothing, the method ends here and the typed text stays in the field.
    if (!window->SendChatMessage()) return;
    // The field takes over what the model left in its input, without notice, so the handler for
    // typing does not run.
    field->SetTextWithoutNotify(window->input);
    // The model keeps the input selected for the next line: the field takes the keys again at once.
    field->ActivateInputField();
    // The field's actual state is noted on both sides, so the next SyncFocus does not take this
    // for a move by the player.
    m_lastFocus = field->isFocused();
    window->SetInputFocused(m_lastFocus);
    Draw(*window);
}

// Finds out which side moved. If the field differs from m_lastFocus, the player or the screen
// changed it and the model follows. If the field stood still but the model differs, the model
// asked for a change and the field follows.
void ChatBox::SyncFocus(ChatWindow& window)
{
    eng::TextField* field = input.Get();
    if (field == nullptr) return;
    const bool focused = field->isFocused();
    if (focused != m_lastFocus) {
        window.SetInputFocused(focused);
        // The box the player types into is the one whose typing holds the map camera.
        if (ChatWindowManager* chat = Chat(); chat != nullptr && focused)
            chat->SwapFocusIndex(static_cast<int32_t>(m_window));
    } else if (window.inputFocused != focused) {
        // The chat opens every box at once; only the focused one takes the keys.
        if (window.inputFocused && window.inputShown && HasFocus())
            field->ActivateInputField();
        else if (!window.inputFocused)
            field->DeactivateInputField();
        // The model is told what the field really did. A box opened without the chat's focus wants
        // the keys (true) while its field has none (false): neither branch above acts, and the
        // model is set back to false, so the wish is not repeated every frame.
        window.SetInputFocused(field->isFocused());
    }
    m_lastFocus = field->isFocused();
}

void ChatBox::Draw(const ChatWindow& window)
{
    ShowEntity(historyArea, window.historyAreaShown);
    ShowEntity(recentArea, window.recentAreaShown);
    ShowEntity(inputArea, window.inputShown);
    ShowEntity(scrollButtons, window.scrollButtonsShown);
    // The history's rows stand at the bottom of their area: fewer than five leave the top ones empty.
    const size_t made = window.chatEntries.size();
    for (size_t row = 0; row < kRows; ++row) {
        // With five rows and 2 entries, from is 3: rows 0 to 2 get null and hide, row 3 shows
        // entry 0 and row 4 entry 1. The subtraction is unsigned, so the model must hold at most
        // kRows entries; the same goes for the recent lines below.
        const size_t from = kRows - made;
        ShowRow(historyRows[row], historyIcons[row], m_iconsShown[row], m_icons,
            row >= from ? &window.chatEntries[row - from] : nullptr);
    }
    const size_t recent = window.latestChatEntries.size();
    for (size_t row = 0; row < kRows; ++row) {
        const size_t from = kRows - recent;
        // m_iconsShown has two halves, first the history's rows and then the recent ones: with
        // five rows, recent row 2 uses slot 7.
        ShowRow(recentRows[row], recentIcons[row], m_iconsShown[kRows + row], m_icons,
            row >= from ? &window.latestChatEntries[row - from] : nullptr);
    }
    const std::string toggle
        = window.minimizeState == "ON" ? Locale::Text("Chat \xE2\x96\xBE") : Locale::Text("Chat \xE2\x96\xB4");
    ShowChatText(minimizeLabel, toggle);
    // The button names what a click will do, not the present state: a muted chat offers "Unmute".
    ShowChatText(muteLabel, window.mutedState == "MUTED" ? Locale::Text("Unmute") : Locale::Text("Mute"));
}

void ChatBox::OnFrame()
{
    ChatWindow* window = Model();
    eng::Entity& entity = GetEntity();
    // Without a model the box stays as it was last drawn.
    if (window == nullptr) return;
    // A dialog stands in the middle of the screen, over the box's place on either layout: the box waits
    // behind it unseen, its lines kept, and the keys go to the dialog.
    const bool aside = AsideForDialog();
    // A box inside a window that has closed (the uplink window's) is out of sight with it: it lets the keys go.
    const eng::Transform* parent = entity.GetTransform().Parent();
    const ChatWindowManager* chat = Chat();
    // The parent's group is asked, not the box's own, whose alpha is 0 whenever the box itself is
    // inactive or aside. A chat that ignores parent groups is seen even in a faded window, so the
    // test does not apply to it.
    const bool unseen = parent != nullptr && (chat == nullptr || !chat->ignoreParentGroups)
        && eng::PanelGroup::Resolve(parent->GetEntity()).alpha <= 0.0f;
    // Just the field is let go here; SyncFocus passes the change on to the model.
    if (aside || unseen)
        if (eng::TextField* field = input.Get(); field != nullptr && field->isFocused()) field->DeactivateInputField();
    if (eng::PanelGroup* group = entity.Get<eng::PanelGroup>()) {
        const bool shown = window->active && !aside;
        group->alpha = shown ? 1.0f : 0.0f;
        // An unseen box must also let clicks through to what lies beneath it.
        group->blocksPointer = shown;
        if (chat != nullptr) group->ignoreParentGroups = chat->ignoreParentGroups;
    }
    // Drawn first: an input the model has just opened can take the keys only once it shows.
    Draw(*window);
    SyncFocus(*window);
}

bool ChatBox::AsideForDialog() const
{
    const korvun::game::GameView* view = gameView.Get();
    // A box without a game view does not step aside.
    return view != nullptr && !view->CanShowDialog();
}

// The hold is known by its type and its box, so a hold of another kind or of another box stays.
// The box's own must go, or the next key test would read a destroyed box.
void ChatBox::OnDestroyed()
{
    // The screen's keys may be held by a later box by now (the lobby's box goes after the match's came).
    if (korvun::game::ButtonEvents* keys = m_keys.Get())
        if (const ChatBoxKeyHold* hold = keys->keysHeld.target<ChatBoxKeyHold>(); hold != nullptr && hold->box == this)
            keys->keysHeld = nullptr;
}

} // namespace korvun::ui
