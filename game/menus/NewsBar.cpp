/*
 * Feeds downloaded news to two scripts: a scrolling ticker with popups, and a second one that only
 * opens popups. Both subscribe to the download in OnCreated, stop listening after the first
 * success or on destruction, and store the message in the settings before using it. In the ticker,
 * Next chooses an entry, Show puts its text on the label unseen, and the next Step places and
 * reveals it at the right end. The textChange flag carries that request from one frame to the
 * next. Both scripts share the static DisplayPopups, which decides what opens by itself.
 */
#include "game/menus/NewsBar.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Mask.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, hence the unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A key that is not configured reads as an empty text.
std::string Configured(std::string_view path)
{
    return korvun::engine::Configuration::Shared().GetString(path).value_or("");
}

/// Stores the news, which outlive the run in the settings.
void StoreNews(GameSettings& stored, const KorvunServerMessage& message)
{
    stored.serverMessages = message;
    DoRUV::SaveSettings(stored);
}

} // namespace

NewsBar& NewsBar::Build(eng::Transform& parent)
{
    // A strip across the bottom of the screen; the text runs inside it, clipped to it.
    eng::Image& strip = AddPanel(parent, "News Bar", { 0, 0 }, { 1, 0 }, { 0, 0, 0, 0.55f }, { 0, 44 });
    eng::UiRect& box = *strip.GetEntity().Get<eng::UiRect>();
    // With the pivot on the lower edge and no offset, the 44-unit strip stands on its parent's
    // bottom edge instead of straddling it.
    box.SetPivot({ 0.5f, 0 });
    box.SetAnchoredPosition({ 0, 0 });
    // The mask clips the running text, and its own dark graphic stays drawn as the backing.
    strip.GetEntity().Add<eng::Mask>().showMaskGraphic = true;
    // Both horizontal anchors lie on the strip's left edge, so the text's anchored x is measured
    // from there; Step relies on this.
    eng::Label& line = AddLabel(strip.GetTransform(), "News Text", "", 22, { 0, 0 }, { 0, 1 });
    // Without wrapping or shrinking, a long entry stays one line at full size and simply takes
    // longer to pass.
    line.wrap = false;
    line.bestFit = false;
    eng::UiRect& line_rect = *line.GetEntity().Get<eng::UiRect>();
    eng::Button& button = strip.GetEntity().Add<eng::Button>();
    NewsBar& bar = strip.GetEntity().Add<NewsBar>();
    bar.text = &line;
    bar.texttransform = &line_rect;
    bar.mask = &box;
    bar.newsBox = &box;
    // The handler holds a handle, not a pointer, so a click arriving after the bar is gone finds
    // null and does nothing.
    bar.m_click = button.onClick.Connect([held = eng::Handle<NewsBar>(&bar)] {
        if (NewsBar* shown = held.Get()) shown->OnClick();
    });
    return bar;
}

void NewsBar::OnCreated()
{
    // Step takes the text's edges as x plus or minus half the width, which holds only for a
    // centred pivot.
    if (eng::UiRect* rect = texttransform.Get(); rect != nullptr && rect->Pivot() != eng::Vector2 { 0.5f, 0.5f }) {
        Log::Verbose("Fixing up pivot for text in NewsMarquee. It must be centered.");
        rect->SetPivot({ 0.5f, 0.5f });
    }
    if (eng::Label* label = text.Get()) {
        label->SetText("");
        // The label's colour is kept because Show makes the label transparent and Step needs the
        // real colour to bring it back.
        textColor = label->color;
    }
    m_subscription = DownloadComms::sharedInstance().SubscribeSuccessCallback(
        [held = eng::Handle<NewsBar>(this)](const KorvunServerMessage& message) {
            if (NewsBar* bar = held.Get()) bar->NewsComplete(message);
        });
    m_failSubscription = DownloadComms::sharedInstance().SubscribeFailCallback(
        [held = eng::Handle<NewsBar>(this)](const eng::WebRequest& request) {
            if (NewsBar* bar = held.Get()) bar->NewsFailed(request);
        });
}

void NewsBar::OnDestroyed()
{
    Unsubscribe();
}

// Runs after a successful download and again on destruction, so the ids go back to their starting
// value 0 and an old id is not handed in twice.
void NewsBar::Unsubscribe()
{
    DownloadComms::Unsubscribe(m_subscription);
    DownloadComms::Unsubscribe(m_failSubscription);
    m_subscription = 0;
    m_failSubscription = 0;
}

// The order matters: offline must be cleared and the news stored before Next runs, since Next
// would otherwise show the offline notice or read the previous entries from the settings.
void NewsBar::NewsComplete(const KorvunServerMessage& message)
{
    Unsubscribe();
    offline = false;
    StoreNews(DoRUV::Above(*this).settings(), message);
    textChange = true;
    Next();
    DisplayPopups();
}

void NewsBar::NewsFailed(const eng::WebRequest& request)
{
    // The ticker stays subscribed: a later download of this run may still bring the news.
    if (GameServiceEndpoint::Unreached(request)) {
        // Repeated failures leave the running notice alone instead of restarting it from the right
        // end.
        if (offline) return;
        offline = true;
        textChange = true;
        Next();
        return;
    }
    // A service that answered, if badly, is no offline: the notice goes and the ticker stays idle as it did.
    if (!offline) return;
    offline = false;
    // Without a current entry Step returns early and a click only writes a log line.
    current.reset();
    if (eng::Label* label = text.Get()) label->SetText("");
}

void NewsBar::Next()
{
    const std::vector<Scroller>& entries = DoRUV::Above(*this).settings().serverMessages.scrollers;
    eng::Label* label = text.Get();
    // Offline is tested before the entries, so news stored by an earlier run do not appear under
    // it. The index does not advance meanwhile.
    if (offline) {
        Scroller notice;
        notice.scrollbar = GameServiceEndpoint::kOfflineText;
        Show(notice);
        return;
    }
    if (entries.empty()) {
        current.reset();
        if (label != nullptr) label->SetText("");
        return;
    }
    // Wraps around, and also covers a list that became shorter. With three entries the ticker
    // shows 0, 1 and 2, leaving index at 3, which becomes 0 here.
    if (index >= static_cast<int>(entries.size())) index = 0;
    const size_t shown = static_cast<size_t>(index);
    ++index;
    Show(entries[shown]);
}

void NewsBar::Show(const Scroller& entry)
{
    // Kept as a copy, so a click can still open the entry after the stored list has been replaced.
    current = entry;
    eng::Label* label = text.Get();
    if (label == nullptr) return;
    label->SetText(Locale::Text(entry.scrollbar));
    // Hidden until the frame that places it at the right end, so it never flashes where the last text was.
    label->color = { 0, 0, 0, 0 };
    // A glyph's side bearing reaches a little past the text's own width ("You" by a unit): the box is that much
    // wider, so the text stays inside it.
    constexpr float kBearings = 4.0f;
    if (eng::UiRect* rect = texttransform.Get()) rect->SetSizeDelta({ label->PreferredWidth() + kBearings, 0 });
}

// Example: with a strip 1000 wide and a text box 300 wide, the centre starts at 1150, which puts
// the left edge at 1000, just outside. The text is done when its centre falls below -150, after
// 1300 units or about 6.5 seconds at speed 200.
void NewsBar::Step(float dt)
{
    eng::UiRect* rect = texttransform.Get();
    const eng::UiRect* box = newsBox.Get();
    const eng::UiRect* strip = mask.Get();
    if (!current || rect == nullptr || box == nullptr || strip == nullptr) return;
    const float width = rect->SizeDelta().x;
    // The text's centre from the strip's left edge.
    float x = rect->AnchoredPosition().x;
    // The colour returns in the same call that moves the text to its start, so the text is never
    // visible at its old place.
    if (textChange) {
        textChange = false;
        rect->SetPivot({ 0.5f, 0.5f });
        if (eng::Label* label = text.Get()) label->color = textColor;
        x = box->Size().x + width * 0.5f;
    }
    const float moved = x - dt * speed;
    // The right edge has passed the strip's left edge. The next entry is only prepared here; the
    // following Step places it.
    if (moved + width * 0.5f < 0) {
        textChange = true;
        Next();
        return;
    }
    rect->SetAnchoredPosition({ moved, rect->AnchoredPosition().y });
}

void NewsBar::OnFrame()
{
    Step(eng::Time::deltaTime());
}

void NewsBar::OnClick()
{
    if (!current) {
        Log::Info("NewsBar current == null; news bar probably hasn't loaded yet.");
        return;
    }
    if (current->popup) ShowPopup(*current);
}

// An entry with an empty forceshow never opens by itself. "always" is remembered by title for this
// run, so two such entries with one title open a single popup. Another key, say "spring", opens
// once, is added to displayOnceMessages and is skipped in later runs.
void NewsBar::DisplayPopups(
    GameSettings& stored, const KorvunServerMessage& message, const std::function<void(const Scroller&)>& show)
{
    // A reference to the global list, so the titles are still known when the menu and its news bar
    // are built again.
    std::vector<std::string>& shownThisRun = GlobalState::PopupIdents();
    for (const Scroller& entry : message.scrollers) {
        if (entry.forceshow == "always") {
            if (std::ranges::find(shownThisRun, entry.title) != shownThisRun.end()) continue;
            shownThisRun.push_back(entry.title);
            show(entry);
        } else if (!entry.forceshow.empty()
            && std::ranges::find(stored.displayOnceMessages, entry.forceshow) == stored.displayOnceMessages.end()) {
            show(entry);
            stored.displayOnceMessages.push_back(entry.forceshow);
        }
    }
    DoRUV::SaveSettings(stored);
}

void NewsBar::DisplayPopups()
{
    GameSettings& stored = DoRUV::Above(*this).settings();
    // The message passed is part of the same settings that are being changed. That works because
    // the loop adds only to displayOnceMessages and leaves the scrollers alone.
    DisplayPopups(stored, stored.serverMessages, [this](const Scroller& entry) { ShowPopup(entry); });
}

void NewsBar::ShowPopup(const Scroller& entry)
{
    eng::Transform* root = mainMenu ? &mainMenu->GetTransform() : nullptr;
    // An empty first label stays unset for the one-button popup, while the two-button form needs a
    // text and falls back to "OK".
    const std::optional<std::string> first
        = entry.button1.empty() ? std::nullopt : std::optional(Locale::Text(entry.button1));
    MenuPopup* popup = nullptr;
    if (!entry.button2.empty())
        popup = MenuPopup::Show(root, Locale::Text(entry.title), Locale::Text(entry.content),
            first.value_or(Locale::Text("OK")), Locale::Text(entry.button2), ActionHandler(entry.button1Action),
            ActionHandler(entry.button2Action));
    else
        popup = MenuPopup::Show(
            root, Locale::Text(entry.title), Locale::Text(entry.content), first, ActionHandler(entry.button1Action));
    if (popup != nullptr && popup->icon && !entry.image.empty())
        popup->icon->sprite = eng::Resources::LoadSprite(entry.image);
}

// Keywords are compared in lower case, but addresses and links are opened from the original text,
// whose case may matter. The handlers capture copies and a handle rather than this, so they do not
// depend on the bar still existing. A text that matches no rule gives a handler that does nothing.
std::function<void(MenuPopup&)> NewsBar::ActionHandler(const std::string& actionText) const
{
    const std::string action = Lower(actionText);
    const eng::Handle<DoRUV> root = mainMenu;
    if (action == "weekly-challenge")
        return [](MenuPopup& popup) {
            // The play menu is searched for when the button is pressed, not when the popup is
            // built, and nothing happens if there is none.
            if (MenuPlay* play = popup.GetEntity().GetScene().GetEngine().GetScenes().FindOfType<MenuPlay>())
                play->GoChallenge();
        };
    if (action == "goto-eruption")
        return [root](MenuPopup&) {
            DoRUV* menus = root.Get();
            if (menus != nullptr && menus->exitScreens.specialMaps)
                menus->GoForwardWithSound(*menus->exitScreens.specialMaps);
        };
    return [actionText, action](MenuPopup&) {
        if (action == "contact") {
            VeskoUtils::OpenEmail(Configured("Contact.phoneSupportEmail"), "Contact");
        } else if (action == "beta") {
            VeskoUtils::OpenEmail(Configured("Contact.betaFeedbackEmail"), "Beta Feedback");
        } else if (action.find('@') != std::string::npos && action.find('.') != std::string::npos) {
            VeskoUtils::OpenEmail(actionText, "Contact");
        } else if (action.starts_with("http") || action.starts_with("itms-apps://")
            || action.starts_with("market://")) {
            korvun::Utils::OpenUrl(actionText);
        } else if (action == "update") {
            korvun::Utils::OpenUrl("market://details?id=" + Configured("Contact.applicationId"));
        }
    };
}

void NewsUpdate::OnCreated()
{
    m_subscription = DownloadComms::sharedInstance().SubscribeSuccessCallback(
        [held = eng::Handle<NewsUpdate>(this)](const KorvunServerMessage& message) {
            if (NewsUpdate* update = held.Get()) update->NewsComplete(message);
        });
    // Subscribed after a failure too: a later download of this run may still bring the news.
    m_failSubscription = DownloadComms::sharedInstance().SubscribeFailCallback(
        [held = eng::Handle<NewsUpdate>(this)](const eng::WebRequest& request) {
            NewsUpdate* update = held.Get();
            if (update != nullptr && update->onFailure) update->onFailure(GameServiceEndpoint::Unreached(request));
        });
}

void NewsUpdate::OnDestroyed()
{
    Unsubscribe();
}

void NewsUpdate::Unsubscribe()
{
    DownloadComms::Unsubscribe(m_subscription);
    DownloadComms::Unsubscribe(m_failSubscription);
    m_subscription = 0;
    m_failSubscription = 0;
}

// The news are stored before onNews runs, because its listener reads them from the settings. The
// popups come last and use neither translation nor the entry's buttons and image.
void NewsUpdate::NewsComplete(const KorvunServerMessage& message)
{
    Unsubscribe();
    GameSettings& stored = DoRUV::Above(*this).settings();
    StoreNews(stored, message);
    if (onNews) onNews();
    NewsBar::DisplayPopups(
        stored, message, [](const NewsBar::Scroller& entry) { MenuPopup::Show(nullptr, entry.title, entry.content); });
}

} // namespace korvun::game
