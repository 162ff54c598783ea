/*
 * Runs the phone and desktop homes against a local HTTP server playing the news service, and
 * checks what reaches the ticker, the billboard, the popups and the settings; a last test covers
 * the flag rows, which need no news. The fixture points the game's endpoint at the server before
 * each test, and the download then goes over curl while frames are stepped until it ends. A test
 * picks the answer through an atomic that the request handler reads. Popup idents and endpoint
 * settings outlive a rig, so the fixture resets them around each test.
 */
#include "tests/game/menus/MenusRig.h"

#include "game/menus/MenuBillboard.h"
#include "game/menus/MenuFlag.h"
#include "game/menus/NewsBar.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/GameSettings.h"
#include "game/world/GlobalState.h"

#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include "eng/net/CurlTransport.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game::test {
namespace {

/// Three ticker entries (the second pops up once per run, the third once ever) and one news item.
const std::string kNews = R"({"news":[{"id":7,"title":"Wells reopen","content":"Water flows again in the valley.",
    "enabled":true}],"scrollers":[{"scrollbar":"Ceasefire holds in the north","title":"Ceasefire","content":"c1",
    "popup":true},{"scrollbar":"Elections next week","title":"Elections","content":"Vote.","forceshow":"always"},
    {"scrollbar":"New region","title":"Opium Trail","content":"Out now.","forceshow":"opium-1"}]})";

/// The game service on 127.0.0.1 answering the news request as told.
class NewsService {
public:
    enum class Reply { Good, Malformed, Huge, Slow };
    // Written by the test between downloads and read by the handler on the server's side, hence
    // atomic.
    std::atomic<Reply> reply { Reply::Good };

    NewsService()
    {
        // The route is registered before Start, so no request can arrive ahead of it.
        m_http.server().Get("/quellmark/dynamicnews/latest", [this](const httplib::Request&, httplib::Response& out) {
            switch (reply.load()) {
            case Reply::Good:
                out.set_content(kNews, "application/json");
                break;
            case Reply::Malformed:
                // The array and the object in it are opened but never closed, so no JSON parser
                // can finish this text.
                out.set_content(R"({"scrollers": [ {"scrollbar": )", "application/json");
                break;
            case Reply::Huge: {
                // Well-formed, but far more than news ever are.
                std::string huge = R"({"scrollers":[)";
                // The comma is left out for entry 0 alone, which keeps the list valid JSON. One
                // entry is about 86 bytes, so 6000 of them make roughly half a megabyte, and the
                // refusal must come from size, not from syntax.
                for (int i = 0; i < 6000; ++i)
                    huge += std::string(i == 0 ? "" : ",") + R"({"scrollbar":"Padding entry number )"
                        + std::to_string(i) + R"( of a reply that is much too long to be news"})";
                out.set_content(huge + "]}", "application/json");
                break;
            }
            case Reply::Slow:
                // Holds the answer back, so the client has to give up by its own timeout.
                m_http.WaitForRelease();
                out.set_content(kNews, "application/json");
                break;
            }
        });
        m_http.Start();
    }
    std::string BaseUrl() const { return m_http.Url(""); }

private:
    // Declared after the reply, so it is destroyed first and the atomic outlives the server whose
    // handler reads it.
    test_support::LocalHttpServer m_http;
};

/// The menus of a layout whose news come from the local service.
class HomeNewsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The idents of popups already shown are shared by the whole process; one left by an
        // earlier test would keep the once-per-run popup away here.
        GlobalState::PopupIdents().clear();
        GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
        GameServiceEndpointTestAccess::SetTimeout(3.0f);
    }
    void TearDown() override
    {
        // The service dies with the fixture, so a later test must not find its address still set.
        GameServiceEndpointTestAccess::SetBaseUrl("");
        GameServiceEndpointTestAccess::SetTimeout(0);
        GlobalState::PopupIdents().clear();
    }

    /// The menus' download of the news, run to its end.
    void Download(MenusRig& rig)
    {
        // The transport has to be in place before the download begins, since the request goes out
        // through the rig's backend.
        rig.harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        DownloadComms::sharedInstance().BeginDownload(&rig.harness.GetEngine(), 0);
        // Steps alone would run far faster than the network, so each is followed by a short sleep.
        // The bound allows at least 5000 x 4 ms = 20 seconds before a download that never ends is
        // given up.
        for (int frame = 0; frame < 5000 && DownloadComms::sharedInstance().isDownloading(); ++frame) {
            rig.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        // One more frame after the download ends, before a test looks at the menus.
        rig.harness.Step();
    }

    NewsService service;
};

std::vector<std::string> Titles(MenusRig& rig)
{
    std::vector<std::string> titles;
    for (const MenuPopup* popup : rig.Popups())
        titles.push_back(MenusRig::Title(*popup));
    return titles;
}

// Each case gets a new rig in the layout under test. Two kinds of failure are told apart: a reply
// that came but was refused leaves the home without news, while one that never came puts up the
// offline notice.
TEST_P(HomeNewsTest, AReplyThatIsMalformedHugeOrSlowIsRefusedAndTheHomeShowsItsDefaults)
{
    const bool desktop = GetParam();
    struct Case {
        const char* what;
        NewsService::Reply reply;
        const char* logged; ///< A fragment of the warning that refuses it; none for a good reply.
    };
    const std::vector<Case> cases {
        { "a good reply", NewsService::Reply::Good, nullptr },
        { "a malformed reply", NewsService::Reply::Malformed, "Failed to parse JSON" },
        { "a huge reply", NewsService::Reply::Huge, "news may have" },
        { "a reply that does not come in time", NewsService::Reply::Slow, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalState::PopupIdents().clear();
        service.reply = c.reply;
        MenusRig rig(desktop);
        // Capture begins after the rig is built, so warnings from building the menus do not enter
        // the count of exactly one.
        test_support::LogCapture log;
        Download(rig);
        const bool good = c.reply == NewsService::Reply::Good;
        // A reply that never comes is to the player what no service is: the home says the game is offline.
        const bool offline = c.reply == NewsService::Reply::Slow;
        if (c.logged != nullptr) {
            EXPECT_EQ(log.CountContaining("Warning", c.logged), 1);
        }
        // The good case comes first and stores three entries, so the zeros expected afterwards
        // also show that nothing of it remains.
        EXPECT_EQ(App::sharedSettings().serverMessages.scrollers.size(), good ? 3u : 0u) << "only news are stored";
        // The entries that pop up by themselves: the once-per-run one and the once-ever one.
        const std::vector<std::string> popups
            = good ? std::vector<std::string> { "Elections", "Opium Trail" } : std::vector<std::string> {};
        // "Ceasefire" is absent even for the good reply: its popup field lets a touch open it,
        // while the forceshow field makes the other two appear unasked.
        EXPECT_EQ(Titles(rig), popups);
        if (desktop) {
            const MenuBillboardManager& billboard = *rig.screens.desktopHome->billboardManager;
            // One entry either way for good and offline, the news item or the notice; a malformed
            // or huge reply leaves none.
            EXPECT_EQ(billboard.billboardEntries.size(), good || offline ? 1u : 0u);
            if (good) {
                EXPECT_EQ(billboard.currentEntry->title, "Wells reopen");
            }
            if (offline) {
                EXPECT_EQ(billboard.currentEntry->title, "Offline");
            }
            EXPECT_EQ(billboard.currentInstance->GetEntity().ActiveSelf(), good || offline) << "no news, no billboard";
        } else {
            const NewsBar& bar = *rig.screens.phoneHome->newsBar;
            EXPECT_EQ(bar.text->Text(),
                good          ? "Ceasefire holds in the north"
                    : offline ? "You are currently offline."
                              : "");
        }
    }
}

TEST_F(HomeNewsTest, TheTickerScrollsEachEntryAcrossTheStripInTurnAndOpensItsPopup)
{
    MenusRig rig(false);
    Download(rig);
    // Closes the popups the download raised, so that the titles compared further down come from
    // touching the strip alone.
    rig.PressFirstOfEach();
    rig.PressFirstOfEach();
    NewsBar& bar = *rig.screens.phoneHome->newsBar;
    std::vector<std::string> shown { bar.text->Text() };
    float last = bar.texttransform->AnchoredPosition().x;
    bool moved_left = false;
    // Ends after the fourth text, or after 4000 steps of 1/30, about 133 seconds of ticker time.
    for (int frame = 0; frame < 4000 && shown.size() < 4; ++frame) {
        bar.Step(1.0f / 30);
        const float x = bar.texttransform->AnchoredPosition().x;
        if (x < last) moved_left = true;
        last = x;
        // Compared with the last text only, so the first entry is recorded again when the ticker
        // wraps round, giving four texts from three entries.
        if (bar.text->Text() != shown.back()) shown.push_back(bar.text->Text());
    }
    EXPECT_TRUE(moved_left);
    EXPECT_EQ(shown,
        (std::vector<std::string> {
            "Ceasefire holds in the north", "Elections next week", "New region", "Ceasefire holds in the north" }));
    // The first entry opens its popup when the strip is touched; the second has none to open.
    bar.OnClick();
    EXPECT_EQ(Titles(rig), std::vector<std::string> { "Ceasefire" });
    rig.PressFirstOfEach();
    // The loop stopped on the first entry again, so this moves to the second; its popup field is
    // then switched off, and the touch must open nothing.
    bar.Next();
    bar.current->popup = false;
    bar.OnClick();
    EXPECT_TRUE(rig.Popups().empty());
}

TEST_F(HomeNewsTest, PopupsOnceEverStayShownAfterARestartAndOncePerRunComeBack)
{
    struct Visit {
        const char* what;
        bool restart; ///< A new run of the application begins first.
        std::vector<std::string> popups;
    };
    // The once-ever entry was shown before; the once-per-run one shows again only in a new run.
    for (const Visit& visit : { Visit { "first start", true, { "Elections" } }, Visit { "same run", false, {} },
             Visit { "restarted", true, { "Elections" } } }) {
        SCOPED_TRACE(visit.what);
        // Clearing the idents is what stands for a new run; the second visit keeps those of the
        // first and therefore expects no popup.
        if (visit.restart) GlobalState::PopupIdents().clear();
        MenusRig rig(false);
        // Matches the forceshow word of the third entry, so "Opium Trail" counts as shown. It must
        // be set before the download, which decides on the popups.
        App::sharedSettings().displayOnceMessages = { "opium-1" };
        Download(rig);
        EXPECT_EQ(Titles(rig), visit.popups);
    }
}

TEST_F(HomeNewsTest, ThePhoneHomeDrawsFourDifferentFlagsEachTimeItShowsAndTheDesktopItsEight)
{
    MenusRig phone(false);
    // Collects the flags in child order, passing over children that carry no flag or are inactive.
    auto flags = [](const eng::UiRect& row) {
        std::vector<MenuFlag*> shown;
        for (size_t i = 0; i < row.GetTransform().ChildCount(); ++i)
            if (MenuFlag* flag = row.GetTransform().GetChild(i).GetEntity().Get<MenuFlag>();
                flag != nullptr && flag->GetEntity().ActiveSelf())
                shown.push_back(flag);
        return shown;
    };
    const std::vector<MenuFlag*> first = flags(*phone.screens.phoneHome->flagContainer);
    ASSERT_EQ(first.size(), 4u);
    std::set<std::string> titles;
    for (const MenuFlag* flag : first)
        titles.insert(flag->title);
    EXPECT_EQ(titles.size(), 4u) << "no flag twice in one drawing";
    first.front()->GoClick();
    EXPECT_EQ(Titles(phone), std::vector<std::string> { first.front()->title });
    phone.PressFirstOfEach();
    phone.Settle();

    MenusRig desktop(true);
    const std::vector<MenuFlag*> desk = flags(*desktop.screens.desktopHome->flagContainer);
    ASSERT_EQ(desk.size(), 8u);
    // The first popup is left open before the second click, so two equal titles are expected.
    for (const int click : { 1, 2 }) {
        SCOPED_TRACE(click);
        desk.front()->GoClick();
    }
    EXPECT_EQ(Titles(desktop), (std::vector<std::string> { "Vesko", "Vesko" })) << "each click builds its own popup";
}

// The layout parameter is true for the desktop. The TEST_P case runs once per layout; the TEST_F
// cases run once each and choose their layout themselves.
INSTANTIATE_TEST_SUITE_P(Layouts, HomeNewsTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
