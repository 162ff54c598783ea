/*
 * Builds the parts of the developer screen that both layouts share, fills its text dump and opens
 * saved games from a typed path. BuildInto has to run first: it sets the handles that RefreshData
 * and AddButton look up later, and it needs the screen's rectTransform already in place.
 * AddDebugScreen then picks the layout, links the screen to the menu root and puts the button that
 * leads to it on the home screen. Click handlers look the root up when pressed, since it is linked
 * only after the widgets exist, and their connections are kept in the screen's m_clicks.
 */
#include "game/debug/MenuDebug.h"

#include "game/app/platform/AppNotifications.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/debug/DebugLog.h"
#include "game/debug/MenuDebug2d.h"
#include "game/debug/MenuDebug3d.h"
#include "game/hud/FeatureToggles.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "platform/LocalNotificationService.h"
#include "platform/NativeTools.h"

#include "foundation/core/Format.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Language.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::menu {

using korvun::engine::Format;
using korvun::game::CloudSettings;

namespace {

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// Height and gap serve twice: for the template's size and the column's spacing in BuildInto, and
// for the scroll height in AddButton. Changing a number in only one of those places would make the
// list scroll too far or too short.
constexpr float kButtonHeight = 36;
constexpr float kButtonGap = 4;

/// The id the weekly challenge's status line asks the platform about.
constexpr int32_t kChallengeNotificationId = 1234;

// Gives a text in every case the dump can meet: no service reads as the Unknown status, and a
// std::exception from the service becomes Unknown with its message in brackets, so one failing
// query does not cost the rest of the dump.
std::string ChallengeNotificationStatus()
{
    const std::shared_ptr<platform::ILocalNotificationService> service = korvun::game::AppNotifications::Service();
    if (service == nullptr) return platform::NotificationStatusName(platform::NotificationStatus::Unknown);
    try {
        return platform::NotificationStatusName(service->CheckScheduleStatus(kChallengeNotificationId));
    } catch (const std::exception& unreachable) {
        // The platform's own words, where it could not answer.
        return std::string(platform::NotificationStatusName(platform::NotificationStatus::Unknown)) + " ("
            + unreachable.what() + ")";
    }
}

// Both a failed lookup and a lookup that yields a null language end in "None"; the pointer is read
// only after both checks.
std::string DeviceLanguageName()
{
    const korvun::engine::Language* device = nullptr;
    if (com::korvunworks::foundation::FoundationServices::sharedInstance().GetPreferedDeviceLanguage().TryGet(device)
        && device != nullptr)
        return device->englishname;
    return "None";
}

// A template because the three cloud dictionaries hold different value types; the entries come out
// in the dictionary's own iteration order.
template <class Dictionary> void AppendEntries(std::string& text, const Dictionary& dictionary)
{
    for (const auto& [key, value] : dictionary)
        text += Format("  {0}: {1}\n", key, value);
}

} // namespace

void MenuDebug::OnWillBecomeVisible(korvun::game::MenuScreen* previous, bool forward)
{
    static_cast<void>(previous), static_cast<void>(forward);
    RefreshData();
}

// Collects the whole text first and hands it to the label in one go, so the label never shows a
// half-built dump.
void MenuDebug::RefreshData()
{
    std::string text;
    text += std::string("<b>App.IsNewPlayer():</b> ") + TrueFalse(korvun::game::App::IsNewPlayer()) + "\n";
    text += std::string("<b>HasEverReceivedSocialLoginResponse:</b> ")
        + TrueFalse(korvun::game::DoRUV2d::HasEverReceivedSocialLoginResponse()) + "\n";
    text += Format("\n<b>Debug Log ({0} entries):</b>\n", static_cast<int64_t>(DebugLog::Count()));
    text += DebugLog::GetAll() + "\n";
    std::string remote;
    // Lists the keys alone, without their values. The separator is left out while the string is
    // still empty, so keys a and b give "a, b" with no leading comma.
    for (const auto& entry : korvun::game::FeatureToggles::sharedInstance().remote.values)
        remote += (remote.empty() ? "" : ", ") + entry.first;
    text += "<b>Remote toggles:</b> " + remote + "\n";
    const std::array<float, 4> safe = platform::NativeTools::GetSafeArea();
    // The four values are read by position as top, right, bottom, left; the labels have to stay in
    // that order.
    text += Format("Android SafeArea\n \t top:{0}\n \t right:{1}\n \t bottom:{2}\n \t left:{3}\n", safe[0], safe[1],
        safe[2], safe[3]);
    text += Format("<b>challenge Notification status:</b> {0}\n", ChallengeNotificationStatus());
    text += "<b>Desired languages:</b> " + DeviceLanguageName();
    text += Format("\n<b>NumCloudEntries(): </b>{0}\n", korvun::game::NativeCloud::GetCloudNumEntries());
    text += "\n\n<b>Cloud:</b>\n" + LogNativecloud();
    // The label is reached through a handle that may be empty, in which case the text is dropped.
    if (eng::Label* shown = data.Get()) shown->SetText(text);
}

std::string MenuDebug::LogNativecloud()
{
    const CloudSettings& cloud = CloudSettings::Current();
    std::string text = "<b>intDict</b>\n";
    AppendEntries(text, cloud.intDict);
    text += "<b>floatDict</b>\n";
    AppendEntries(text, cloud.floatDict);
    text += "<b>stringDict</b>\n";
    AppendEntries(text, cloud.stringDict);
    return text;
}

std::string MenuDebug::LogLaunchers()
{
    std::string text;
    // The extra line break after the last field leaves a blank line between one entry and the
    // next.
    for (const korvun::game::Launcher* map : korvun::game::Launcher::All())
        text += Format("<b>{0}</b>\n", map->ident)
            + Format("  highestCompletedDifficulty: {0}\n", map->highestCompletedDifficultyAnySimulation())
            + Format("  gamesLost: {0}\n", map->gamesLost()) + Format("  gamesWon: {0}\n", map->gamesWon()) + "\n";
    return text;
}

std::string MenuDebug::LogPartners()
{
    std::string text;
    for (const korvun::game::Partner* governor : korvun::game::Partner::All())
        text += Format("<b>{0}</b>\n", governor->ident)
            + Format("  highestCompletedDifficulty: {0}\n", governor->highestCompletedDifficultyAnySimulation()) + "\n";
    return text;
}

std::string MenuDebug::LogCheats()
{
    std::string text;
    for (const korvun::game::Cheat* cheat : korvun::game::Cheat::All())
        text += Format("<b>{0}</b>\n", cheat->ident)
            + Format("highestCompletedDifficulty(): {0}\n", cheat->highestCompletedDifficulty());
    return text;
}

// Answers null and drops the action when the template or the list is not set, so callers must not
// rely on getting a button.
eng::Button* MenuDebug::AddButton(const std::string& title, std::function<void()> action)
{
    eng::Button* pattern = templateButton.Get();
    eng::Transform* under = buttons.Get();
    if (pattern == nullptr || under == nullptr) return nullptr;
    // The screen may still be hidden while it makes its buttons.
    eng::Button* button = &korvun::game::CopyButton(*pattern, *under, title, title);
    m_clicks.push_back(button->onClick.Connect(std::move(action)));
    // The list scrolls over every button made so far.
    if (auto* content = under->GetEntity().Get<eng::UiRect>()) {
        // Counts by each child's own active flag, which stays true while the screen around it is
        // hidden; the inactive template is left out. Three active buttons give 3 x (36 + 4) = 120,
        // a gap after the last one included.
        const auto shown = static_cast<float>(std::count_if(under->Children().begin(), under->Children().end(),
            [](const eng::Transform* child) { return child->GetEntity().ActiveSelf(); }));
        content->SetSizeDelta({ 0, shown * (kButtonHeight + kButtonGap) });
    }
    return button;
}

std::string MenuDebug::TestOldSave(const std::string& rpath)
{
    // The file is opened before the root is checked, so an unreadable save is reported even when
    // there is no menu to start it from.
    auto opened = korvun::game::App::OpenSavedGame(rpath, nullptr, nullptr, nullptr, korvun::game::App::SavePath::Full);
    korvun::game::DoRUV* root = mainMenu.Get();
    if (opened.HasError()) {
        // The error goes in as an argument rather than as the format, so braces in a path or
        // message are not read as placeholders.
        DebugLog::Add("Debug", "{0}", opened.ErrorText());
        korvun::game::MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr,
            korvun::engine::Locale::Text("Loading failure"), opened.ErrorText(), std::string("OK"));
        return opened.ErrorText();
    }
    if (root == nullptr) return "no menu root to start the game from";
    // The launcher is set before the move forward, so the root already holds the opened game when
    // the preloader comes up. An empty answer says that the file opened, not that a preloader was
    // there to show.
    root->launcher = opened.GetValue();
    if (korvun::game::MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
    return "";
}

MenuDebug& MenuDebug::BuildInto(MenuDebug& screen, bool desktop)
{
    // The caller must have set rectTransform by now, as it is dereferenced unchecked. On the phone
    // the rows stack by height: buttons from 0.1 to 0.36, path field from 0.38 to 0.43, dump from
    // 0.45 to 0.84; moving one edge means checking its neighbour.
    eng::Transform& root = screen.rectTransform->GetTransform();
    eng::ScrollRect& dumpArea = korvun::game::AddScrollArea(
        root, "Dump", { 0.04f, desktop ? 0.3f : 0.45f }, { desktop ? 0.62f : 0.96f, desktop ? 0.86f : 0.84f });
    eng::Transform& dumpContent = dumpArea.content->GetTransform();
    eng::Label& dump = korvun::game::AddLabel(dumpContent, "Data", "", 14, { 0, 0 }, { 1, 1 });
    dump.alignment = eng::TextAlignment::UpperLeft;
    screen.data = &dump;
    // The label stretches over this content, so the fixed height, and not the length of the text,
    // decides how far the dump scrolls.
    dumpArea.content->SetSizeDelta({ 0, 2400 });
    // The path of an old save, opened as the game it holds.
    eng::TextField& path = korvun::game::AddTextField(root, "Save Path", "/full/path/to/a saved game", 16,
        { 0.04f, desktop ? 0.2f : 0.38f }, { desktop ? 0.46f : 0.7f, desktop ? 0.26f : 0.43f });
    screen.pathField = &path.GetTransform();
    eng::Button& open = korvun::game::AddButton(
        root, "Test Old Save", "Test Old Save", { desktop ? 0.54f : 0.83f, desktop ? 0.23f : 0.405f }, { 150, 40 }, 16);
    // The path is read at the click, not now. The handler holds references to the screen and the
    // field, so both must live as long as the connection.
    screen.m_clicks.push_back(open.onClick.Connect([&screen, &path] { screen.TestOldSave(path.text()); }));
    eng::ScrollRect& list = korvun::game::AddScrollArea(root, "Buttons", { 0.04f, 0.1f }, { 0.96f, 0.36f });
    // On the desktop the list is hidden but still built, so `buttons` and `templateButton` are set
    // in both layouts and AddButton finds them.
    if (desktop) list.GetEntity().SetActive(false);
    eng::VerticalLayoutGroup& column = list.content->GetEntity().Add<eng::VerticalLayoutGroup>();
    column.spacing = kButtonGap;
    screen.buttons = &list.content->GetTransform();
    eng::Button& pattern = korvun::game::AddButton(
        list.content->GetTransform(), "Template", "", { 0.5f, 1 }, { 440, kButtonHeight }, 15);
    // Inactive so that the pattern itself does not show as a button and is not counted in
    // AddButton's height.
    pattern.GetEntity().SetActive(false);
    screen.templateButton = &pattern;
    eng::Button& back
        = korvun::game::AddButton(root, "Back", korvun::engine::Locale::Text("Back"), { 0.5f, 0.04f }, { 200, 48 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (korvun::game::DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    return screen;
}

MenuDebug& AddDebugScreen(korvun::game::FrontEndScreens& screens, bool desktop)
{
    // The screen becomes a sibling of the home screen. Home must therefore exist and already have
    // a parent, as neither is checked.
    eng::Transform& canvas = *screens.home->GetEntity().GetTransform().Parent();
    MenuDebug& screen = desktop ? static_cast<MenuDebug&>(MenuDebug3d::Build(canvas))
                                : static_cast<MenuDebug&>(MenuDebug2d::Build(canvas));
    // Both handles get the same root: the Back button goes through doRUV, while TestOldSave starts
    // the game through mainMenu.
    screen.doRUV = screens.root;
    screen.mainMenu = screens.root;
    eng::Button& open = korvun::game::AddButton(
        screens.home->GetEntity().GetTransform(), "Debug", "Debug", { 1, 1 }, { 110, 40 }, 16);
    // Anchored to the home screen's top right corner, so both offsets are negative to bring it
    // inside.
    open.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ -64, -28 });
    korvun::game::MenuScreen* home = screens.home;
    // The button belongs to the home screen, but its connection is kept with the debug screen it
    // opens, which the handler refers to.
    screen.m_clicks.push_back(open.onClick.Connect([home, &screen] {
        if (korvun::game::DoRUV* root = home->doRUV.Get()) root->GoForwardWithSound(screen);
    }));
    return screen;
}

} // namespace korvun::menu
