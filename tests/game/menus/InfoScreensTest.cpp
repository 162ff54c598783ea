// The information screens in the headless front end: the help hub's ways, the credits rolling without end, the
// legal pages' texts, and the contact form posting to a server on 127.0.0.1 only after the player confirms.
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuAbout.h"
#include "game/menus/MenuContactUs3d.h"
#include "game/menus/MenuHelpInfo3d.h"

#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/menus/MenusRig.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include "eng/net/CurlTransport.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game::test {
namespace {

// Compares the credit lines with a fixed list first, then opens the phone's about screen, which
// joins the same headings into one marked-up text.
TEST(InfoScreens, TheCreditsNameEveryTeamInOrderAndThePhoneEndsOnItsLink)
{
    const std::vector<InfoTexts::CreditLine> lines = InfoTexts::Credits();
    const std::vector<std::string> headings { "Determined Design", "Powerful Programming", "Gorgeous Graphics",
        "Plucky Production", "Sublime Sound", "Additional Team", "Localisation Team" };
    // Stops the test on a mismatch, because the loop below indexes both vectors with one counter.
    ASSERT_EQ(lines.size(), headings.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].heading, headings[i]);
        // The last heading, the localisation team, is exempt from having names; on the phone "Tap
        // here" follows it instead.
        if (i + 1 < lines.size()) {
            EXPECT_FALSE(lines[i].names.empty()) << lines[i].heading;
        }
    }
    MenusRig rig;
    rig.Root().GoForward(*rig.screens.about);
    rig.Settle();
    const std::string shown = rig.screens.about->creditText->Text();
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this heading and a later occurrence gives npos.
    EXPECT_EQ(shown.rfind("<b>Determined Design</b> - ", 0), 0u) << shown;
    EXPECT_NE(shown.find("\n<b>Localisation Team</b> - Tap here"), std::string::npos) << shown;
    EXPECT_EQ(rig.screens.about->title->Text(), "Vesko");
}

TEST(InfoScreens, TheHelpHubLeadsToEachPageAndTheCreditsRollFromBelowWithoutEnd)
{
    MenusRig rig { true };
    MenuHelpInfo3d& help = *rig.screens.help3d;
    struct Case {
        // A pointer to member, so the table can name a button without an object; it is applied to
        // the help screen when the button is pressed.
        eng::Handle<eng::Button> MenuHelpInfo3d::*button;
        MenuScreen* expected;
    };
    for (const Case& c : { Case { &MenuHelpInfo3d::contactButton, rig.screens.contact3d },
             Case { &MenuHelpInfo3d::creditsButton, rig.screens.credits3d },
             Case { &MenuHelpInfo3d::privacyButton, rig.screens.privacyPolicy3d },
             Case { &MenuHelpInfo3d::licencesButton, rig.screens.licences3d } }) {
        // Every round opens the hub afresh and returns to the root at its end, so one page's way
        // cannot depend on the page visited before.
        rig.Root().GoForward(help);
        rig.Settle();
        rig.Press(*(help.*c.button));
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), c.expected);
        rig.Root().GoBackToRoot();
        rig.Settle();
    }
    EXPECT_NE(rig.screens.privacyPolicy3d->legalText->Text().find("<b>Privacy Policy</b>"), std::string::npos);
    EXPECT_NE(rig.screens.licences3d->legalText->Text().find("<b>Licences</b>"), std::string::npos);

    MenuCredits3d& credits = *rig.screens.credits3d;
    rig.Root().GoForward(credits);
    // One frame instead of Settle: the text has then moved a little, which the check against the
    // start needs, and is nowhere near a restart.
    rig.harness.Step();
    const float start = credits.StartPosition();
    // Heights count upwards, so a window 400 high needs a start below -400.
    EXPECT_LT(start, -credits.mask->Size().y) << "the text starts below the window";
    EXPECT_GT(credits.textTransform->AnchoredPosition().y, start) << "and moves up";
    bool restarted = false;
    float last = credits.textTransform->AnchoredPosition().y;
    // The text only climbs while it rolls, so a position lower than the frame before marks the
    // restart: 900 followed by -450 ends the loop. The frame limit turns a roll that never
    // restarts into a failure instead of a hang.
    for (int frame = 0; frame < 20000 && !restarted; ++frame) {
        rig.harness.Step();
        const float now = credits.textTransform->AnchoredPosition().y;
        restarted = now < last;
        last = now;
    }
    EXPECT_TRUE(restarted) << "the credits start again once they have passed";
    rig.Root().GoBackward();
    rig.Settle();
    // No frame is stepped before the check, so the showing itself has to put the text back at its
    // start.
    rig.Root().GoForward(credits);
    EXPECT_FLOAT_EQ(credits.textTransform->AnchoredPosition().y, start) << "each showing starts below again";
}

/// The support service on 127.0.0.1: it keeps what it received and answers with the given body.
class ContactFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler answers while the test is still stepping frames, so it shares the received
        // list with the test's thread; each access to that list takes the mutex.
        server.server().Post("/report", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            received.push_back(request.params);
            response.set_content(answer, "text/plain");
        });
        // One request a connection, so the server stops at once when the test ends.
        server.server().set_keep_alive_max_count(1);
        server.Start();
        // Gives the form a real HTTP transport, so its post travels through curl to the local
        // server. Endpoint and product are replaced before the form is first shown.
        rig.harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        form().endpoint = server.Url("/report");
        form().product = "Quellmark. Test Edition";
        rig.Root().GoForward(form());
        rig.Settle();
    }
    MenuContactUs3d& form() { return *rig.screens.contact3d; }
    void Fill(const std::string& address, const std::string& text)
    {
        form().email->SetText(address);
        form().body->SetText(text);
    }
    /// Send, then the confirmation's button; frames until the answer came.
    void SendAndConfirm(const std::string& button = "Send")
    {
        form().Send();
        // A failed ASSERT leaves only this helper, not the test that called it; that test goes on
        // to its own checks.
        ASSERT_FALSE(rig.Popups().empty()) << "the player is asked first";
        eng::Button* confirm = ButtonReading(*rig.Popups().back(), button);
        ASSERT_NE(confirm, nullptr);
        rig.Press(*confirm);
        // Each round sleeps a millisecond, since stepped frames alone would pass too quickly for a
        // real answer to arrive. That allows at least five seconds before giving up; after Cancel
        // nothing is being sent and the loop has nothing to wait for.
        for (int frame = 0; frame < 5000 && form().sendingMail; ++frame) {
            rig.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        rig.Settle();
    }
    size_t Received()
    {
        std::lock_guard lock(mutex);
        return received.size();
    }

    MenusRig rig { true };
    test_support::LocalHttpServer server;
    std::mutex mutex;
    std::vector<httplib::Params> received;
    // The form judges the report by this body: "ok" brings the sent message, while the "no" of the
    // last test brings the error, although the handler sets no status in either case.
    std::string answer = "ok";
};

TEST_F(ContactFormTest, UntouchedOrEmptyFieldsBlockSending)
{
    struct Case {
        const char* what;
        std::string address, text;
    };
    // Each case spoils one field and leaves the other valid, so a block can only come from the
    // field it names.
    for (const Case& c : { Case { "the example address", MenuContactUs3d::kExampleAddress, "It crashed." },
             Case { "no address", "", "It crashed." },
             Case { "the untouched description", "player@mail.test", MenuContactUs3d::bodyPlaceholder },
             Case { "no description", "player@mail.test", "" } }) {
        SCOPED_TRACE(c.what);
        Fill(c.address, c.text);
        EXPECT_FALSE(form().CanSendMail());
        // Called although sending is not allowed: Send must refuse by itself and not rely on a
        // disabled button.
        form().Send();
        EXPECT_TRUE(rig.Popups().empty()) << "nothing to confirm";
    }
    EXPECT_EQ(Received(), 0u);
}

TEST_F(ContactFormTest, AConfirmedReportIsPostedOnceWithItsFieldsAndTheFormPausesAfterwards)
{
    // Opened before anything is typed, so the search for private words further down covers the
    // cancelled attempt as well as the sent one.
    test_support::LogCapture log;
    Fill("player@mail.test", "The secret words of my report");
    // The form posts the chosen entry's text and not its index: 1 arrives as "Found a Bug" in the
    // field "cat".
    form().subject->SetValue(1);
    SendAndConfirm("Cancel");
    EXPECT_EQ(Received(), 0u) << "Cancel sends nothing";

    form().notifications->SetIsOn(true);
    SendAndConfirm();
    ASSERT_EQ(Received(), 1u);
    const auto field = [this](const char* name) {
        std::lock_guard lock(mutex);
        const auto found = received.front().find(name);
        return found == received.front().end() ? std::string("(absent)") : found->second;
    };
    EXPECT_EQ(field("email"), "player@mail.test");
    EXPECT_EQ(field("news"), "1");
    EXPECT_EQ(field("cat"), "Found a Bug");
    EXPECT_EQ(field("desc"), "The secret words of my report");
    EXPECT_EQ(field("prod"), "Quellmark. Test Edition");
    EXPECT_EQ(field("sysinfo"), "(absent)") << "absent, not empty, while its switch is off";
    ASSERT_FALSE(rig.Popups().empty());
    EXPECT_EQ(MenusRig::Title(*rig.Popups().back()), "Bug Report Sent");
    rig.PressFirstOfEach();
    // The sent form is back at the placeholder, which blocks sending on its own. The fields are
    // therefore filled again below, so that only the pause can be what blocks.
    EXPECT_EQ(form().body->text(), MenuContactUs3d::bodyPlaceholder);
    for (const test_support::CapturedLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret words"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("player@mail.test"), std::string::npos) << line.text;
    }

    // Within the pause nothing goes; leaving and coming back ends it at once.
    Fill("player@mail.test", "A second report");
    EXPECT_TRUE(form().runningCooldown);
    EXPECT_FALSE(form().CanSendMail());
    // 600 frames, ten seconds at 60 frames a second, and still inside the pause.
    rig.harness.Step(60 * 10);
    EXPECT_FALSE(form().CanSendMail()) << "ten seconds in";
    rig.Root().GoBackward();
    rig.Settle();
    rig.Root().GoForward(form());
    rig.Settle();
    EXPECT_FALSE(form().runningCooldown);
    EXPECT_EQ(form().email->text(), MenuContactUs3d::kExampleAddress) << "every visit starts with the example";
    form().systemInfo->SetIsOn(true);
    // Coming back reset the address to the example, so both fields must be filled again before
    // sending is possible.
    Fill("player@mail.test", "A second report");
    EXPECT_TRUE(form().CanSendMail());
    SendAndConfirm();
    ASSERT_EQ(Received(), 2u);
    // Held to the end of the test because the list is read directly from here on. Received() takes
    // the same non-recursive mutex, so it must not be called after this line.
    std::lock_guard lock(mutex);
    EXPECT_EQ(received.back().find("news")->second, "0");
    ASSERT_NE(received.back().find("sysinfo"), received.back().end());
    EXPECT_FALSE(received.back().find("sysinfo")->second.empty());
}

TEST_F(ContactFormTest, ARefusedReportShowsTheErrorAndKeepsWhatWasTyped)
{
    // The handler reads the answer at each request, so changing it after SetUp takes effect for
    // the next report.
    answer = "no";
    Fill("player@mail.test", "Kept text");
    SendAndConfirm();
    // The report did reach the server; the refusal lies in the answer, not in a failed connection.
    EXPECT_EQ(Received(), 1u);
    ASSERT_FALSE(rig.Popups().empty());
    EXPECT_EQ(MenusRig::Title(*rig.Popups().back()), "Error");
    EXPECT_EQ(form().body->text(), "Kept text");
    EXPECT_FALSE(form().runningCooldown);
    rig.PressFirstOfEach();
    EXPECT_TRUE(form().CanSendMail()) << "the player may send again";
}

} // namespace
} // namespace korvun::game::test
