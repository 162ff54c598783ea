/*
 * Runs the naming step beside a dossier that sums up the launch being prepared, and ends a single
 * game's set-up with a stamped seal. Each showing resets the stamp, picks the seal for the chosen
 * difficulty and sets the texts for a campaign or a single game. Going on stores the name, then
 * leads to the difficulty screen, the arcade choice or the stamp sequence, whose callback opens
 * the preloader. OnFrame drives the sequence and rebuilds the dossier when the draft's name
 * changes.
 */
#include "game/menus/MenuOperationName3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/menus/MenuDifficulty3d.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

namespace {

// Starts inactive, so a seal stays out of sight until the sequence needs it. Its anchors, 0.62 to
// 0.92 across and 0.3 to 0.62 up, lie within the dossier's 0.6 to 0.94 and 0.22 to 0.8, provided
// the screen fills the canvas.
eng::Image& AddSeal(eng::Transform& parent, const std::string& name, const std::string& text, eng::Color color)
{
    eng::Image& seal = AddStamp(parent, name, { 0.62f, 0.3f }, { 0.92f, 0.62f }, text, 40, color);
    seal.GetEntity().SetActive(false);
    return seal;
}

/// Ink on the dossier's card.
constexpr eng::Color kDossierInk { 0.22f, 0.18f, 0.12f, 1 };

} // namespace

MenuOperationName3d& MenuOperationName3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Operation Name 3d", "<b>Name your operation</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuOperationName3d& screen = rect.GetEntity().Add<MenuOperationName3d>();
    screen.rectTransform = &rect;
    screen.draft.combinedWord
        = &AddLabel(root, "Combined", "", 34, { 0.04f, 0.7f }, { 0.58f, 0.8f }, MenuLook::kShieldOn);
    screen.campaignDescription = &AddLabel(
        root, "Campaign", "The operation's name becomes the campaign's.", 20, { 0.04f, 0.64f }, { 0.58f, 0.7f });

    screen.draft.BuildCards(root, { 0.04f, 0.3f }, { 0.58f, 0.64f }, { 300, 100 }, 32, screen.m_connections);
    screen.modeButton = &korvun::game::AddButton(root, "Mode", "", { 0.31f, 0.22f }, { 300, 52 }, 22);

    // The dossier the seal lands on; the seals stand beside the screen, which fades out under them.
    eng::Image& card = AddPanel(root, "Dossier", { 0.6f, 0.22f }, { 0.94f, 0.8f }, { 0.78f, 0.7f, 0.55f, 1 });
    AddLabel(card.GetTransform(), "Heading", "<b>" + Locale::Text("CONFIDENTIAL") + "</b>", 24, { 0.06f, 0.86f },
        { 0.94f, 0.97f }, kDossierInk);
    eng::Label& lines = AddLabel(card.GetTransform(), "Lines", "", 18, { 0.07f, 0.04f }, { 0.93f, 0.85f }, kDossierInk);
    lines.alignment = eng::TextAlignment::UpperLeft;
    screen.dossier = &lines;
    screen.casualStamp = &AddSeal(canvas, "Casual Stamp", "CASUAL", { 0.2f, 0.45f, 0.25f, 1 });
    screen.normalStamp = &AddSeal(canvas, "Normal Stamp", "APPROVED", { 0.2f, 0.3f, 0.55f, 1 });
    screen.brutalStamp = &AddSeal(canvas, "Brutal Stamp", "BRUTAL", MenuLook::kLocked);
    // A default for launches whose difficulty matches none of the cases in OnWillBecomeVisible,
    // which then leaves activeStamp unchanged.
    screen.activeStamp = screen.normalStamp;

    screen.backButton = &korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", "Next", { 0.86f, 0.07f }, { 220, 56 });
    screen.nextButtonText = screen.nextButton->GetEntity().GetInChildren<eng::Label>();
    screen.m_connections.push_back(screen.modeButton->onClick.Connect([&screen] { screen.GoToggleMode(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.GoStartGame(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.OnBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuOperationName3d::WillShowFirstTime()
{
    // The draft has to be prepared before IsRandomMode is asked, as the mode lives in it.
    draft.WillShowFirstTime(settings(), doRUV.Get());
    ApplyRandomMode(IsRandomMode(), true);
}

void MenuOperationName3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    // Undoes what BeginStampAnimationSequence left behind: the running sequence, the ban on going
    // back, and the group's zero alpha and blocked input. Without this, a return to the screen
    // would show it empty and dead to clicks.
    stamp.Reset();
    allowBack = true;
    if (canvasGroup) {
        canvasGroup->alpha = 1;
        canvasGroup->interactable = true;
    }
    // The seals hang on the canvas and not under this screen, so hiding the screen does not hide
    // them and each is switched off here.
    for (eng::Image* seal : { casualStamp.Get(), normalStamp.Get(), brutalStamp.Get() })
        if (seal != nullptr) seal->GetEntity().SetActive(false);
    const LaunchData* launch = Launch();
    if (launch != nullptr) {
        // MegaBrutal has no seal of its own and shares the brutal one.
        if (launch->difficulty == Difficulty::Brutal || launch->difficulty == Difficulty::MegaBrutal)
            activeStamp = brutalStamp;
        else if (launch->difficulty == Difficulty::Normal)
            activeStamp = normalStamp;
        else if (launch->difficulty == Difficulty::Casual)
            activeStamp = casualStamp;
    }
    const DoRUV* root = doRUV.Get();
    // The campaign object decides the set-up here, not the launch's own isCampaign.
    if (root != nullptr && root->activeCampaign)
        ConfigureForCampaign();
    else
        ConfigureForStandard();
    ReloadGui();
}

void MenuOperationName3d::ReloadGui()
{
    draft.ReloadGui();
    // Noted together with the text, because OnFrame compares against it. Were it not updated,
    // OnFrame would rebuild the dossier on each frame.
    m_dossierName = GetOperationName();
    if (eng::Label* file = dossier.Get()) file->SetText(DossierText());
}

std::string MenuOperationName3d::DossierText() const
{
    const LaunchData* launch = Launch();
    // Translates the heading but not the value, so callers pass values already translated. With an
    // English locale, "Advisors" and "none" give "<b>Advisors:</b> none" and a line break.
    auto line = [](const char* heading, const std::string& value) {
        return Locale::Text("<b>{0}:</b> {1}", Locale::Text(heading), value) + "\n";
    };
    std::string text = line("Operation", GetOperationName());
    // Without a launch the dossier holds just the operation's line.
    if (launch == nullptr) return text;
    if (launch->meta != nullptr) {
        text += line("Region", Locale::Text(launch->meta->region_name));
        text += line("Population", launch->meta->visual_population);
        text += Locale::Text(launch->meta->description) + "\n";
    }
    text += "\n";
    if (launch->partner != nullptr) text += line("Governor", Locale::Text(launch->partner->title));
    // The separator goes before each name but the first, so A and B become "A, B". Ordinals
    // without a staff entry add nothing, and an empty result is shown as "none".
    std::string advisors;
    for (const int32_t ordinal : launch->staff.Members())
        if (const Staff* advisor = Staff::FindByOrdinal(ordinal))
            advisors += (advisors.empty() ? "" : ", ") + Locale::Text(advisor->name);
    text += line("Advisors", advisors.empty() ? Locale::Text("none") : advisors);
    text += line("Difficulty", Locale::Text(Difficulty::ByName(launch->difficulty)));
    // Takes the third of the difficulty's lines, so LinesOf must keep at least three entries with
    // the threat at index 2.
    text += line("Threat", Locale::Text(MenuButtonDifficulty3d::LinesOf(launch->difficulty)[2]));
    return text;
}

void MenuOperationName3d::ConfigureForCampaign()
{
    // Remembered for OnWillBecomeHidden, which drops the campaign only if this showing was set up
    // for one.
    isCampaign = true;
    if (campaignDescription) campaignDescription->GetEntity().SetActive(true);
    if (nextButtonText) nextButtonText->SetText(Locale::Text("Next"));
}

void MenuOperationName3d::ConfigureForStandard()
{
    isCampaign = false;
    if (campaignDescription) campaignDescription->GetEntity().SetActive(false);
    const LaunchData* launch = Launch();
    // The same isArcadeAllowed test steers GoStartGame: "Start Game" stands where the seal comes
    // next, "Next" where the arcade choice does.
    if (nextButtonText)
        nextButtonText->SetText(Locale::Text(launch != nullptr && launch->isArcadeAllowed() ? "Next" : "Start Game"));
    ignoredByBackButton = false;
}

void MenuOperationName3d::OnWillBecomeHidden(MenuScreen*, bool forward)
{
    // Leaving a campaign's naming backwards abandons the campaign's set-up.
    if (!forward && isCampaign)
        if (DoRUV* root = doRUV.Get()) root->activeCampaign.reset();
}

void MenuOperationName3d::ApplyRandomMode(bool showRandomMode, bool firstTime)
{
    // The caption offers the other mode: while words are drawn, it invites to write a name.
    SetCaption(modeButton.Get(), Locale::Text(showRandomMode ? "Write a name" : "Draw a name"));
    draft.ApplyRandomMode(showRandomMode, firstTime, settings().customOperationWord);
}

void MenuOperationName3d::GoToggleMode()
{
    SoundController::Click();
    ApplyRandomMode(!IsRandomMode(), false);
}

void MenuOperationName3d::GoStartGame()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    // The name goes into the launch and the draft's memory before the paths part, so all three of
    // them carry it.
    const std::string name = GetOperationName();
    launch->operationName = name;
    draft.Remember(settings(), name);
    if (root->activeCampaign) {
        root->activeCampaign->campaignName = name;
        SaveSettings();
        if (MenuScreen* difficulty = root->setupScreens.difficulty.Get()) root->GoForwardWithSound(*difficulty);
        return;
    }
    // If the arcade choice is allowed but its screen is not there, the game goes on to the seal as
    // if it were not allowed.
    if (launch->isArcadeAllowed() && root->setupScreens.arcade) {
        root->GoForward(*root->setupScreens.arcade);
        return;
    }
    BeginStampAnimationSequence();
}

void MenuOperationName3d::BeginStampAnimationSequence()
{
    // From here until the callback the player can neither go back nor press a button, so the
    // sequence cannot be started twice by a second click.
    allowBack = false;
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
    }
    // The callback holds a handle and not a bare pointer: if the screen is gone by the time the
    // sequence ends, nothing is called.
    stamp.Begin(activeStamp.Get(), [handle = eng::Handle<MenuOperationName3d>(this)] {
        if (handle) handle->StartGame();
    });
}

void MenuOperationName3d::OnFrame()
{
    stamp.Step(eng::Time::deltaTime());
    // Taps on the cards and typing go straight to the draft, which does not tell this screen, so
    // the name is compared on each frame.
    if (GetOperationName() != m_dossierName) ReloadGui();
}

void MenuOperationName3d::StartGame()
{
    DoRUV* root = doRUV.Get();
    // A campaign does not start from here, as its set-up still has the difficulty screen ahead.
    if (root == nullptr || root->activeCampaign) return;
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

void MenuOperationName3d::OnBack()
{
    SoundController::Click();
    // GoBackward is used without sound, since the click has just been played.
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

} // namespace korvun::game
