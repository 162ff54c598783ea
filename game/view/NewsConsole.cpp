/*
 * Runs a scrolling line of news fed from a sorted queue. Add puts an entry in its place in
 * newsList, LoadNextEntry moves the front entry into current and fills the label, and OnFrame
 * places that line, moves it left and asks for the next one once it is out of sight. The flag
 * textChange joins these steps: it is raised after a load and cleared when OnFrame has placed the
 * line. Apart from that, the key handlers and the click open or close the page reached through
 * gameView.
 */
#include "game/view/NewsConsole.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/view/GameView.h"
#include "game/view/NewsPage.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <iterator>

namespace korvun::game {

using korvun::engine::Log;

void NewsConsole::OnCreated()
{
    // The placing and leaving sums in OnFrame count from the middle of the line, so the pivot has
    // to be the centre.
    if (eng::UiRect* moving = texttransform.Get();
        moving != nullptr && moving->Pivot() != eng::Vector2 { 0.5f, 0.5f }) {
        Log::Debug("Fixing up pivot for text in NewsMarquee");
        moving->SetPivot({ 0.5f, 0.5f });
    }
    if (eng::Label* line = text.Get()) {
        line->SetText("");
        // The label's own colour is kept here because LoadNextEntry makes the label transparent
        // and OnFrame has to restore it.
        textColor = line->color;
    }
}

void NewsConsole::ListenTo(ButtonEvents& events)
{
    // Dropping the earlier registration first keeps a second call from leaving these handlers
    // registered twice, or on the old events object.
    ForgetKeys();
    m_keys = events;
    const ButtonEvent& binding = ButtonEvent::Get(ButtonEvent::Ident::news_reader);
    events.RegisterKeyDown(binding, ButtonEvents::ButtonCallback::Of(*this, &NewsConsole::OnNewsButtonOpen));
    events.RegisterKeyDown(binding, ButtonEvents::ButtonCallback::Of(*this, &NewsConsole::OnNewsButtonClose));
}

void NewsConsole::ForgetKeys()
{
    // Does nothing when no events object was ever set, so it can run before the first registration
    // and again on destruction.
    if (ButtonEvents* old = m_keys.Get()) {
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &NewsConsole::OnNewsButtonOpen));
        old->Remove(ButtonEvents::ButtonCallback::Of(*this, &NewsConsole::OnNewsButtonClose));
    }
    m_keys = nullptr;
}

void NewsConsole::OnDestroyed()
{
    ForgetKeys();
}

NewsPage* NewsConsole::Page() const
{
    const GameView* view = gameView.Get();
    return view != nullptr ? view->newsPage.Get() : nullptr;
}

bool NewsConsole::HeadquartersStands() const
{
    const GameView* view = gameView.Get();
    const WorldController* running = view != nullptr ? view->world() : nullptr;
    // Without a view or a running world the answer is no, which makes both key handlers decline
    // the key.
    return running != nullptr && running->nexus != nullptr;
}

bool NewsConsole::OnNewsButtonOpen(const ButtonEvents::Key&)
{
    NewsPage* page = Page();
    // Declines with false when the page is already open, where OnNewsButtonClose takes over; the
    // two tests of IsOpen are opposites, so for a given page state at most one handler acts.
    if (!GetEntity().ActiveInHierarchy() || page == nullptr || page->IsOpen() || !HeadquartersStands()) return false;
    page->OpenWithSound();
    return true;
}

bool NewsConsole::OnNewsButtonClose(const ButtonEvents::Key&)
{
    NewsPage* page = Page();
    if (!GetEntity().ActiveInHierarchy() || page == nullptr || !page->IsOpen() || !HeadquartersStands()) return false;
    page->CloseWithSound();
    return true;
}

void NewsConsole::OnClick()
{
    // The click needs only a page; the tests for an active entity and a standing nexus belong to
    // the key handlers.
    NewsPage* page = Page();
    if (page == nullptr) return;
    if (page->IsOpen())
        page->CloseWithSound();
    else
        page->OpenWithSound();
}

void NewsConsole::Add(const NewsEntry& news)
{
    auto waiting = static_cast<int32_t>(newsList.size());
    if (waiting > maxmessages) {
        const int32_t keep = maxmessages / 2;
        Log::Warning("More than {0} news message in list. Deleted the {1} oldest.", maxmessages, keep);
        while (static_cast<int32_t>(newsList.size()) > keep)
            newsList.pop_front();
        waiting = static_cast<int32_t>(newsList.size());
    }
    // Behind a long queue the oldest low line gives way: it is the first of the trailing run of low lines.
    if (waiting > 4 && newsList.back().priority == NewsEntry::Low) {
        // With High, Low a, Low b, Low c, Low d waiting, the walk starts at d, stops at a because
        // High ranks above it, and a is erased. This happens before the insertion and whatever the
        // new entry's priority is.
        auto reached = std::prev(newsList.end());
        while (reached != newsList.begin() && std::prev(reached)->priority <= reached->priority)
            --reached;
        newsList.erase(reached);
    }
    // The scan keeps the last entry that ranks at least as high as the new one. A new Medium in
    // High, Medium, Low lands between Medium and Low, so equal priorities stay in posting order.
    auto after = newsList.end();
    for (auto it = newsList.begin(); it != newsList.end(); ++it)
        if (it->priority >= news.priority) after = it;
    // When no entry ranks as high, the new one goes to the very front; std::next must not be
    // applied to end().
    newsList.insert(after == newsList.end() ? newsList.begin() : std::next(after), news);
    // An idle ticker starts at once instead of waiting for a line to scroll out.
    if (!current) {
        LoadNextEntry();
        textChange = true;
    }
}

// Leaves the new line transparent and unplaced, so a caller must also raise textChange or the line
// stays invisible.
void NewsConsole::LoadNextEntry()
{
    const int32_t turn = Simulator::gameturn();
    // Looks at the front entry at most once per waiting line and removes it if stale. On turn 30 a
    // line of turn 12 has waited 18 turns and stays, one of turn 11 goes. Stale lines behind a
    // fresh front are left until they reach it.
    for (size_t tries = newsList.size(); tries > 0 && !newsList.empty(); --tries)
        if (turn - newsList.front().gameturn > kStaleTurns) newsList.pop_front();
    eng::Label* line = text.Get();
    if (newsList.empty()) {
        current.reset();
        if (line != nullptr) line->SetText("");
        return;
    }
    current = std::move(newsList.front());
    newsList.pop_front();
    if (line == nullptr) return;
    line->SetText(korvun::engine::Locale::Text(current->title));
    // Zero alpha hides the new text while it still sits where the previous line ended.
    line->color = eng::Color { textColor.r, textColor.g, textColor.b, 0.0f };
    // The strip needs the line's width before it can start it at the right edge.
    if (eng::UiRect* moving = texttransform.Get())
        moving->SetSizeDelta({ line->PreferredWidth(), moving->SizeDelta().y });
}

void NewsConsole::OnFrame()
{
    eng::UiRect* moving = texttransform.Get();
    eng::UiRect* strip = mask.Get();
    if (!current || moving == nullptr || strip == nullptr) return;
    // Both rectangles are brought up to date before they are read, since the text width may just
    // have changed.
    moving->ForceUpdate();
    strip->ForceUpdate();
    const eng::Rect shown = strip->GetRect();
    eng::Vector2 at = moving->AnchoredPosition();
    if (textChange) {
        textChange = false;
        moving->SetPivot({ 0.5f, 0.5f });
        if (eng::Label* line = text.Get()) line->color = textColor;
        at.x = shown.width + shown.x + moving->GetRect().width / 2;
        moving->SetAnchoredPosition(at);
    }
    // The step follows elapsed time, not frames: at the default speed it is 137.5 units a second,
    // or 275 at the two fast speeds.
    float step = korvun::engine::FoundationSimulator::realTime() * speed;
    const WorldController* running = gameView.Get() != nullptr ? gameView.Get()->world() : nullptr;
    const Simulator* turns = running != nullptr ? running->simulator : nullptr;
    if (turns != nullptr
        && (turns->IsSpeed(Simulator::GameSpeed::Fast) || turns->IsSpeed(Simulator::GameSpeed::Faster)))
        step *= speedMultiplier;
    const eng::Rect line_rect = moving->GetRect();
    // True once the line's right edge would pass the strip's left edge. In the example above
    // line_rect.x is -50, so the line leaves when its position falls below -250. The next line is
    // placed on the following frame.
    if (shown.x > (at.x - step) + line_rect.width + line_rect.x) {
        textChange = true;
        LoadNextEntry();
        return;
    }
    moving->SetAnchoredPosition({ at.x - step, at.y });
}

void NewsConsole::LoadDummyNews()
{
    Log::Info("Loading hardcoded dummy news.");
    // The samples go through Add, so they are sorted and thinned like real news.
    for (int i = 0; i < 3; ++i) {
        Add(NewsEntry("Brisel was here.", NewsEntry::Low, -1));
        Add(NewsEntry("A strong and stable operation.", NewsEntry::Medium, -1));
        Add(NewsEntry("To space and beyond.", NewsEntry::High, -1));
    }
}

void NewsConsole::Reflect(eng::Fields& f)
{
    CenterConsole::Reflect(f);
    f.Add("text", text);
    f.Add("texttransform", texttransform);
    f.Add("mask", mask);
    f.Add("speed", speed);
    f.Add("speedMultiplier", speedMultiplier);
    f.Add("maxmessages", maxmessages);
}

} // namespace korvun::game
