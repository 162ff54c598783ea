/*
 * Checks that console prints reach listeners and captures. A listener hears a message with its
 * kind, while the innermost live capture collects the texts, an exception's text being its type
 * name, a colon and its message.
 */
#include "eng/core/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(Console, EveryPrintIsAnnouncedWithItsKind)
{
    ConsoleCapture capture;
    std::vector<ConsoleMessage> heard;
    Connection listening = Console::MessagePrinted().Connect([&](const ConsoleMessage& m) { heard.push_back(m); });
    Console::PrintInfo("info line");
    Console::PrintError("error line");
    Console::PrintException(std::out_of_range("index 7"));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].kind, ConsoleMessageKind::Info);
    EXPECT_EQ(heard[1].kind, ConsoleMessageKind::Error);
    EXPECT_EQ(heard[2].kind, ConsoleMessageKind::Exception);
    EXPECT_EQ(heard[2].text, "std::out_of_range: index 7");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "info line", "error line", "std::out_of_range: index 7" }));
}

TEST(Console, AListenerMayPrintFromItsNotification)
{
    ConsoleCapture capture;
    Connection echo = Console::MessagePrinted().Connect([](const ConsoleMessage& m) {
        // Answering exceptions alone keeps this from running forever: the line printed here is
        // announced to the same listener again, but as Info, so it stops there.
        if (m.kind == ConsoleMessageKind::Exception) Console::PrintInfo("saw: " + m.text);
    });
    Console::PrintException(std::runtime_error("boom"));
    EXPECT_EQ(
        capture.Texts(), (std::vector<std::string> { "std::runtime_error: boom", "saw: std::runtime_error: boom" }));
}

TEST(Console, CapturesNestAndRestoreTheOuterOne)
{
    ConsoleCapture outer;
    {
        ConsoleCapture inner;
        Console::PrintInfo("inner");
        EXPECT_EQ(inner.Texts(), (std::vector<std::string> { "inner" }));
    }
    // The inner capture ended with its block, so this line goes to the outer one, which holds
    // nothing of what was printed meanwhile.
    Console::PrintInfo("outer");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string> { "outer" }));
}

} // namespace
} // namespace eng
