/*
 * Fills one reusable row of a zone's project list, in either its phone or its desktop layout. The
 * fills build on each other: both kinds of project start with the shared ZoneAction overload, and
 * a concern is first filled as a news line and then adjusted. Since the row may have stood for
 * something else before, a fill also undoes colours, alphas and visibility that another kind
 * leaves behind. Order matters throughout, because setting a whole colour also replaces the alpha
 * set earlier.
 */
#include "game/view/ProjectRow.h"

#include "game/view/NewsColours.h"

#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneAction.h"

#include "game/world/NewsSystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

namespace {

using korvun::engine::Locale;

// These helpers accept null because each layout lacks some of the parts; the fills can then name a
// part without checking for it.
void Show(eng::Component* part, bool shown)
{
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

// Replaces the alpha along with the colour, so a Fade meant to last has to come after it.
void Tint(eng::Graphic* part, eng::Color colour)
{
    if (part != nullptr) part->color = colour;
}

/// Keeps a graphic's colour but gives it that alpha.
void Fade(eng::Graphic* part, float alpha)
{
    if (part != nullptr) part->color.a = alpha;
}

void Write(eng::Label* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

void StatusState(korvun::engine::StateSprite* status, const char* state)
{
    // Forced, so a look whose picture a completed row replaced comes back.
    if (status != nullptr) status->SwitchState(state, true);
}

} // namespace

// Has to run before the first fill, or a tinted colour would be remembered as the template's. A
// part the layout lacks keeps the white default.
void ProjectRow::OnCreated()
{
    // A news line tints the phone row's plates; the other kinds of row put the template's own looks back.
    if (const eng::Label* name = initiativeName.Get()) m_nameLook = name->color;
    if (const eng::Image* plate = background.Get()) m_backgroundLook = plate->color;
    if (const eng::Image* plate = backgroundCompleted.Get()) m_completedLook = plate->color;
    if (const eng::Image* plate = progressImage.Get()) m_progressLook = plate->color;
}

void ProjectRow::ConfigureWithAction(const projects::ZoneAction& action, bool showAsterisk, int32_t turn)
{
    // The project's own {name} and {zone} only while its name is localised; the set goes with the scope.
    const korvun::engine::SymbolSet symbols = Locale::AddSymbolSet(action.GetLocalisationSymbols(nullptr));
    // The name is localised first and then put into the starred pattern, so "Dam" becomes "Dam*"
    // for a forced project.
    const std::string name = Locale::Text(action.name);
    Write(initiativeName.Get(), showAsterisk ? Locale::Text("{0}*", name) : name);
    // A reused row may still carry a news or destroyed colour.
    Tint(initiativeName.Get(), desktop ? eng::Color::White() : m_nameLook);
    // From here on only desktop parts are touched; the phone's plates and status are left to the
    // calling overload.
    gameturn = turn;
    if (!desktop) return;
    // Takes back the priority colour a news line gave the bar.
    if (ui::ProgressIndicator* bar = progress.Get()) bar->SetFillValueColor(eng::Color::White());
    if (eng::Image* icon = hex.Get()) {
        // Without a sprite the hexagon is hidden, so the icon of an earlier project or concern
        // does not linger.
        icon->sprite = action.tech_icon.empty() ? nullptr : eng::Resources::LoadSprite(action.tech_icon);
        Show(icon, icon->sprite != nullptr);
    }
}

void ProjectRow::ConfigureWithAction(const projects::LocalZoneAction& action, bool showAsterisk)
{
    ConfigureWithAction(*action.action, showAsterisk, action.start_turn);
    // Comes after the shared fill, whose title tint has just overwritten the alpha.
    SetAlpha(1.0f);
    // One fraction, 0 to 1, drives both the bar and the desktop's percentage text.
    const float done = action.progress(Simulator::gameturn());
    ShowProgressBar(true);
    if (ui::ProgressIndicator* bar = progress.Get()) bar->SetValue(done, 0.0f, 1.0f);
    if (!desktop) {
        Show(destroyedLine.Get(), false);
        Show(backgroundCompleted.Get(), false);
        Show(background.Get(), true);
        Tint(background.Get(), m_backgroundLook);
        // A concern tints the status and a news line sets its alpha to 0; plain white undoes both.
        if (status.Get() != nullptr) status->SetColor(eng::Color::White());
        StatusState(status.Get(), "building");
        Show(progressImage.Get(), true);
        Tint(progressImage.Get(), m_progressLook);
        return;
    }
    // The two layouts name their states differently: "building" on the phone, "Ongoing" here.
    StatusState(status.Get(), "Ongoing");
    if (status.Get() != nullptr) status->SetAlpha(1.0f);
    Show(statusText.Get(), true);
    Write(statusText.Get(), Locale::Percent(done, 0, false));
    Tint(statusText.Get(), eng::Color::White());
    // A project under construction has no date to show, but the row may have held a history entry
    // or news line that did.
    Show(date.Get(), false);
    Show(statusPulse.Get(), true);
    Tint(barContent.Get(), DefaultBarColor());
}

void ProjectRow::ConfigureWithAction(const projects::HistoryEntry& record, WorldController& world)
{
    ConfigureWithAction(*record.action, record.forced, record.turn);
    // Applied after the shared fill for the same reason as above: 1.0 for a completed project, 0.6
    // for a destroyed one.
    SetAlpha(record.completed ? 1.0f : kHistoryDestroyedAlpha);
    ShowProgressBar(true);
    // History knows no partial progress: the bar is either full or empty.
    if (ui::ProgressIndicator* bar = progress.Get()) bar->SetValue(record.completed ? 1.0f : 0.0f, 0.0f, 1.0f);
    StatusState(status.Get(), record.completed ? "complete" : "destroyed");
    if (status.Get() != nullptr) status->SetAlpha(1.0f);
    if (!desktop) {
        // Both outcomes use the completed plate on the phone; the line across it marks the
        // destroyed one.
        Show(backgroundCompleted.Get(), true);
        Tint(backgroundCompleted.Get(), m_completedLook);
        if (status.Get() != nullptr) status->SetColor(eng::Color::White());
        Show(background.Get(), false);
        Show(progressImage.Get(), false);
        Tint(progressImage.Get(), m_progressLook);
        Show(destroyedLine.Get(), !record.completed);
        // The project's icon replaces the state's own picture. It must follow StatusState, whose
        // forced switch would put that picture back.
        if (record.completed && status.Get() != nullptr && !record.action->tech_icon.empty())
            if (eng::Image* mark = status->image.Get())
                mark->sprite = eng::Resources::LoadSprite(record.action->tech_icon);
        return;
    }
    SetDate(record.turn, world);
    Show(statusPulse.Get(), false);
    Tint(barContent.Get(), DefaultBarColor());
    Show(statusText.Get(), true);
    if (record.completed) {
        // The text stays shown but empty, clearing a percentage or "Destroyed" left by an earlier
        // fill.
        Write(statusText.Get(), "");
        Tint(statusText.Get(), eng::Color::White());
        Tint(initiativeName.Get(), eng::Color::White());
        Tint(date.Get(), eng::Color::White());
        return;
    }
    Write(statusText.Get(), Locale::Text("Destroyed"));
    Tint(statusText.Get(), DestroyedTextColor());
    Tint(date.Get(), DestroyedTextColor());
    // The title stays as faded as the rest of the destroyed row.
    if (eng::Label* name = initiativeName.Get())
        name->color = { DestroyedTextColor().r, DestroyedTextColor().g, DestroyedTextColor().b, name->color.a };
}

// Does not go through the shared project fill, so it sets the title, turn and bar itself.
void ProjectRow::ConfigureWithNewsItem(const NewsEntry& news, WorldController& world)
{
    SetAlpha(1.0f);
    ShowProgressBar(true);
    if (ui::ProgressIndicator* bar = progress.Get()) bar->SetValue(1.0f, 0.0f, 1.0f);
    gameturn = news.gameturn;
    Write(initiativeName.Get(), Locale::Text(news.title));
    if (!desktop) {
        Tint(initiativeName.Get(), GetTextColourForPriority(news));
        // This plate is hidden just below; the project fills give it back its remembered colour
        // before it can be seen again.
        Tint(progressImage.Get(), GetBackgroundColourForPriority(news));
        Tint(backgroundCompleted.Get(), GetBackgroundColourForPriority(news));
        Show(destroyedLine.Get(), false);
        Show(progressImage.Get(), false);
        Show(backgroundCompleted.Get(), true);
        Show(background.Get(), false);
    } else {
        Tint(initiativeName.Get(), eng::Color::White());
        Show(hex.Get(), false);
        Show(statusText.Get(), false);
        Show(statusPulse.Get(), false);
        SetDate(news.gameturn, world);
        if (ui::ProgressIndicator* bar = progress.Get()) {
            bar->SetFillValueColor(GetBackgroundColourForPriority(news));
            // Set again after the fill colour, so the bar stands at full strength whatever alpha
            // the priority colour carries.
            bar->SetAlphaAll(1.0f);
        }
        Tint(barContent.Get(), DefaultBarColor());
    }
    // Hidden by alpha rather than by switching it off, so a concern or project only has to raise
    // the alpha to bring it back.
    if (status.Get() != nullptr) status->SetAlpha(0.0f);
}

void ProjectRow::ConfigureWithConcern(const std::string& concernText, const std::string& image, WorldController& world)
{
    // A concern belongs to no turn, so the row's gameturn becomes -1 and the date written from it
    // is hidden further down.
    const NewsEntry concern(concernText, NewsEntry::High, -1);
    // Must come first: it hides the status and the hexagon and shows the date and bar, which the
    // lines below reverse for a concern.
    ConfigureWithNewsItem(concern, world);
    const std::shared_ptr<eng::Sprite> icon = image.empty() ? nullptr : eng::Resources::LoadSprite(image);
    if (!desktop) {
        if (korvun::engine::StateSprite* mark = status.Get()) {
            // The phone has no hexagon, so the icon goes into the status mark. It is set for all
            // states; the next project's forced switch picks its own look again.
            mark->SetSpriteForAllStates(icon);
            mark->SetColor(GetBackgroundColourForPriority(concern));
            mark->SetAlpha(1.0f);
        }
        return;
    }
    if (eng::Image* picture = hex.Get()) {
        picture->sprite = icon;
        Show(picture, true);
    }
    Tint(barContent.Get(), ConcernBarColor());
    Show(date.Get(), false);
    // A concern has no progress. The construction, history and news fills each show the bar again.
    ShowProgressBar(false);
}

// Sets the alpha outright instead of scaling it, so repeated calls do not add up. The status is
// not included; each fill sets it separately.
void ProjectRow::SetAlpha(float alpha)
{
    if (ui::ProgressIndicator* bar = progress.Get()) bar->SetAlphaAll(alpha);
    Fade(initiativeName.Get(), alpha);
    if (!desktop) Fade(destroyedLine.Get(), alpha);
}

void ProjectRow::SetDate(int32_t turn, WorldController& world)
{
    Show(date.Get(), true);
    // Only the simulator can turn a turn number into a date; without one the label keeps its text.
    if (world.simulator != nullptr) Write(date.Get(), Locale::Date(world.simulator->GetDate(turn)));
}

void ProjectRow::ShowProgressBar(bool shown)
{
    Show(progress.Get(), shown);
}

void ProjectRow::Reflect(eng::Fields& f)
{
    f.Add("gameturn", gameturn);
    // The layout kind comes in as a field like the parts themselves; the fills read it and never
    // work it out from the handles.
    f.Add("desktop", desktop);
    f.Add("progress", progress);
    f.Add("status", status);
    f.Add("initiativeName", initiativeName);
    f.Add("rectangle", rectangle);
    f.Add("destroyedLine", destroyedLine);
    f.Add("background", background);
    f.Add("backgroundCompleted", backgroundCompleted);
    f.Add("progressImage", progressImage);
    f.Add("date", date);
    f.Add("statusText", statusText);
    f.Add("hex", hex);
    f.Add("barContent", barContent);
    f.Add("statusPulse", statusPulse);
}

} // namespace korvun::game
