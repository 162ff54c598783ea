/*
 * Checks the age gate from the service's answer to the splash screen's callback. Answers are
 * queued on a dispatcher and run when the harness steps, so the tests look at the queue or the
 * lists before the step and at the results after it. The gate, its service and its handlers are
 * reached through static calls, which is why the fixture registers and clears them around each
 * test.
 */
#include "game/app/platform/AgeCompliance.h"

#include "eng/core/Console.h"
#include "eng/test/Harness.h"
#include "platform/AgeComplianceService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <tuple>

namespace korvun::agecompliance {
namespace {

using Answer = platform::ConfiguredAgeComplianceService::Answer;

/// A splash screen's view of the gate: the decision it was given and the resolved reports.
class AgeGateTest : public ::testing::Test {
protected:
    AgeGateTest()
    {
        handler
            = AgeCompliance::AddAgeGateResolved([this](const std::string& outcome, const std::string& detail,
                                                    bool blocked) { resolved.emplace_back(outcome, detail, blocked); });
    }
    ~AgeGateTest() override
    {
        // The handler captures this fixture, so it has to be gone before the fixture's members are
        // destroyed.
        AgeCompliance::RemoveAgeGateResolved(handler);
        AgeCompliance::SetService(nullptr);
    }

    // Returns the service as well, so that a test can ask it afterwards which names it was started
    // with.
    std::shared_ptr<platform::ConfiguredAgeComplianceService> Configure(Answer answer)
    {
        auto service = std::make_shared<platform::ConfiguredAgeComplianceService>(std::move(answer));
        AgeCompliance::SetService(service);
        return service;
    }
    void Start()
    {
        AgeCompliance::Start("Vesko", [this](bool blocked) { decisions.push_back(blocked); });
    }

    eng::test::Harness harness;
    eng::ConsoleCapture console;
    int32_t handler = 0;
    std::vector<bool> decisions;
    std::vector<std::tuple<std::string, std::string, bool>> resolved;
};

TEST_F(AgeGateTest, AServiceThatCannotStartLetsThePlayerInAtTheNextStepAndReportsAnError)
{
    Configure({ .reachable = false });
    Start();
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> {
            "[AgeCompliance] start failed, allowing access: the age-compliance service is not installed" }));
    EXPECT_TRUE(decisions.empty()) << "answers run on the main thread, at the dispatcher's step";
    harness.Step();
    // False means not blocked: a failed start opens the gate, while the report still says error.
    EXPECT_EQ(decisions, (std::vector<bool> { false }));
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(
        resolved[0], std::make_tuple(std::string("error"), std::string(AgeCompliance::kStartFailedDetail), false));
}

TEST_F(AgeGateTest, TheDesktopsStandInLetsThePlayerInAsConfigured)
{
    AgeCompliance::SetService(nullptr);
    Start();
    harness.Step();
    EXPECT_EQ(decisions, (std::vector<bool> { false }));
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(std::get<0>(resolved[0]), "allowed");
}

TEST_F(AgeGateTest, TheServicesAnswersFromItsOwnThreadReachTheMainThreadInOrder)
{
    struct Case {
        bool blocked;
        const char* outcome;
    } cases[] = { { true, "blocked_under_age" }, { false, "allowed" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Both cases share one fixture, so the lists are emptied to keep the first answer out of
        // the second comparison.
        decisions.clear();
        resolved.clear();
        auto service = Configure({ .blocked = c.blocked, .outcome = c.outcome, .fromAnotherThread = true });
        Start();
        EXPECT_EQ(service->Starts(), (std::vector<std::string> { "Vesko" }));
        // The decision and the report are both queued by the time Start returns, although another
        // thread posted them. Neither has run yet.
        EXPECT_EQ(AgeComplianceDispatcher::PendingCount(), 2u);
        harness.Step();
        EXPECT_EQ(decisions, (std::vector<bool> { c.blocked }));
        ASSERT_EQ(resolved.size(), 1u);
        EXPECT_EQ(std::get<0>(resolved[0]), c.outcome);
        EXPECT_EQ(std::get<2>(resolved[0]), c.blocked);
    }
}

TEST_F(AgeGateTest, AnActionThatThrowsIsPrintedAndTheOthersOfTheFrameStillRunInPostingOrder)
{
    AgeComplianceDispatcher::EnsureExists();
    std::vector<int> ran;
    // The worker only posts. The lambdas touch ran during the step on the main thread, so the
    // vector needs no lock.
    std::thread service([&] {
        AgeComplianceDispatcher::Post([&] { ran.push_back(1); });
        AgeComplianceDispatcher::Post([] { throw std::runtime_error("menu scene missing"); });
        AgeComplianceDispatcher::Post([&] {
            ran.push_back(3);
            AgeComplianceDispatcher::Post([&] { ran.push_back(4); }); // posted during the step: runs in it
        });
    });
    // Joining first makes sure all three actions are queued before the step.
    service.join();
    // A null action is accepted and leaves no trace in the order or the console.
    AgeComplianceDispatcher::Post(nullptr);
    harness.Step();
    // The second action throws in place of adding a number, and 4 comes last because it was queued
    // while 3 ran.
    EXPECT_EQ(ran, (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(
        console.Texts(), (std::vector<std::string> { "[AgeCompliance] dispatched action threw: menu scene missing" }));
}

TEST_F(AgeGateTest, AHandlerThatThrowsIsPrintedAndAnEventWithoutHandlersDoesNothing)
{
    int32_t throwing = AgeCompliance::AddAgeGateResolved(
        [](const std::string&, const std::string&, bool) { throw std::runtime_error("analytics down"); });
    // Handlers run inside this call, so no harness step is needed before the checks.
    AgeCompliance::RaiseResolved("allowed", "adult", false);
    AgeCompliance::RemoveAgeGateResolved(throwing);
    EXPECT_EQ(resolved.size(), 1u) << "the other handler still ran";
    EXPECT_EQ(
        console.Texts(), (std::vector<std::string> { "[AgeCompliance] analytics handler threw: analytics down" }));
    // The fixture's destructor removes this same handler again, so removing one that is already
    // gone must stay harmless.
    AgeCompliance::RemoveAgeGateResolved(handler);
    console.Clear();
    AgeCompliance::RaiseResolved("allowed", "adult", false);
    EXPECT_EQ(resolved.size(), 1u);
    EXPECT_TRUE(console.Texts().empty());
}

} // namespace
} // namespace korvun::agecompliance
