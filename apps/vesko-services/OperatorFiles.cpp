/*
 * Answers from four files that may be edited while the service runs. Each public getter takes the
 * mutex, has Refresh look for changed files, and returns a copy or a plain answer, so callers hold
 * no reference into the shared state. New contents are parsed into a local value and replace the
 * held ones only when the whole file was accepted. MakeMissing only writes the starting files;
 * their contents are loaded by the first getter called afterwards.
 */
#include "apps/vesko-services/OperatorFiles.h"

#include "apps/vesko-services/ServiceRequests.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace korvun::services {

using korvun::game::KorvunServerMessage;
namespace fs = std::filesystem;

// These names are the keys in the operator's file, for writing the first one as well as for
// reading it back, so renaming one breaks files already in use.
void BillboardPoll::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("question", question);
    f.Add("choices", choices);
}

void BillboardFile::Reflect(eng::Fields& f)
{
    f.Add("news", news);
    f.Add("poll", poll);
}

namespace {

constexpr const char* kNewsFile = "news.json";
constexpr const char* kBillboardFile = "billboard.json";
constexpr const char* kSettingsFile = "remotesettings.json";
constexpr const char* kBansFile = "banlist.txt";

/// The ticker's first entries: the weekly challenge, then a few of the game's own official scenarios.
KorvunServerMessage DefaultNews(const fs::path& packagedData)
{
    KorvunServerMessage message;
    KorvunServerMessage::Scroller challenge;
    challenge.id = 1;
    challenge.scrollbar = "New weekly challenges every Wednesday at 12:00 UTC";
    challenge.title = "Weekly challenge";
    challenge.content = "This week's two challenges are waiting: the same region and seed for every player.";
    challenge.popup = true;
    challenge.enabled = true;
    challenge.button1 = "Play";
    challenge.button1Action = "weekly-challenge";
    challenge.button2 = "Later";
    message.scrollers.push_back(challenge);
    std::vector<fs::path> folders;
    // With the error code given, a missing scenario folder yields no entries instead of throwing,
    // and the news then holds the challenge alone.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(packagedData / "officialscenarios", error))
        if (entry.is_directory(error)) folders.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the choice of scenarios
    // repeatable.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        // The challenge counts towards the four, which leaves room for three scenarios. A folder
        // that is skipped uses up neither a place nor an id.
        if (message.scrollers.size() >= 4) break;
        auto text = eng::ReadFileText(folder / "meta.json", OperatorFiles::kLargestFileBytes);
        if (text.HasError()) continue;
        std::string refusal;
        const auto meta = eng::ParseJsonText(text.Value(), refusal);
        if (!meta || !meta->is_object() || !(*meta)["title"].is_string()) continue;
        KorvunServerMessage::Scroller scenario;
        // The challenge holds id 1, so the first scenario, added when the list has one entry, gets
        // id 2.
        scenario.id = static_cast<int32_t>(message.scrollers.size() + 1);
        scenario.title = (*meta)["title"].get<std::string>();
        scenario.scrollbar = "Official scenario: " + scenario.title;
        scenario.content = meta->value("description", std::string());
        scenario.popup = true;
        scenario.enabled = true;
        message.scrollers.push_back(scenario);
    }
    return message;
}

BillboardFile DefaultBillboard()
{
    BillboardFile billboard;
    KorvunServerMessage::News welcome;
    welcome.id = 1;
    welcome.title = "Welcome to Vesko";
    welcome.content = "News, the weekly challenges and shared scenarios now come from a game service of your own.";
    welcome.enabled = true;
    billboard.news.push_back(welcome);
    billboard.poll.ident = "next-update";
    billboard.poll.question = "What should we work on next for Vesko?";
    billboard.poll.choices = { "More official regions", "More for the scenario editor", "More two-player modes" };
    return billboard;
}

} // namespace

OperatorFiles::OperatorFiles(fs::path folder, LogLine log)
    : m_folder(std::move(folder))
    , m_log(std::move(log))
{
}

// Stops at the first file that can't be written and returns that error. Files made before it stay,
// and a later run leaves them alone and makes the rest.
eng::IoResult OperatorFiles::MakeMissing(const fs::path& packagedData)
{
    const auto make = [&](const char* name, const std::string& text) -> eng::IoResult {
        std::error_code error;
        if (fs::exists(m_folder / name, error)) return eng::IoResult::Success();
        if (auto written = eng::WriteFileTextAtomic(m_folder / name, text); written.HasError()) return written;
        m_log(std::string("made ") + name + " (edit it to change what players see)");
        return eng::IoResult::Success();
    };
    // All four texts are built before the first file is looked for, so the scenario folder is read
    // even when news.json already exists.
    for (const auto& [name, text] :
        { std::pair<const char*, std::string> {
              kNewsFile, eng::ToJsonText(DefaultNews(packagedData), eng::JsonLayout::Indented) + "\n" },
            std::pair<const char*, std::string> {
                kBillboardFile, eng::ToJsonText(DefaultBillboard(), eng::JsonLayout::Indented) + "\n" },
            std::pair<const char*, std::string> { kSettingsFile, "{\n  \"push_token_version\": 1\n}\n" },
            std::pair<const char*, std::string> {
                kBansFile, "# Store user ids barred from two-player games, one a line.\n" } })
        if (auto made = make(name, text); made.HasError()) return made;
    return eng::IoResult::Success();
}

// Compares the file's time and size with those of the last look. Either one differing is enough,
// so a quick edit that leaves the time the same is still noticed if the length changed.
bool OperatorFiles::Changed(const fs::path& file, Watched& watched)
{
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    // The size is asked for only when the time was read, because a successful second call would
    // clear the first error.
    const std::uintmax_t size = error ? 0 : fs::file_size(file, error);
    if (error) {
        // A file taken away: what was served last stays served.
        if (watched.known) m_log(file.filename().string() + " is gone; the last version read is served");
        // Forgetting the file keeps the message above to one per disappearance, and makes a file
        // put back count as changed even with its old time and size.
        watched.known = false;
        watched.size = static_cast<std::uintmax_t>(-1);
        return false;
    }
    if (watched.known && written == watched.written && size == watched.size) return false;
    // Noted before the contents are read, so a file with a mistake in it is parsed and logged
    // once, not on every request, until it is edited again.
    watched = { written, size, true };
    return true;
}

// The caller must hold m_mutex. The getters must not be called from here, since they would lock
// the same mutex again.
void OperatorFiles::Refresh()
{
    // The take function parses the text and stores the result; it returns an empty string on
    // success and otherwise the problem to log, having changed nothing.
    const auto read = [&](const char* name, Watched& watched, const auto& take) {
        const fs::path file = m_folder / name;
        if (!Changed(file, watched)) return;
        auto text = eng::ReadFileText(file, kLargestFileBytes);
        if (text.HasError()) {
            m_log(std::string(name) + ": " + text.ErrorText() + "; the last good version is served");
            return;
        }
        if (const std::string problem = take(text.Value()); !problem.empty())
            m_log(std::string(name) + ": " + problem + "; the last good version is served");
    };
    read(kNewsFile, m_news_seen, [&](const std::string& text) -> std::string {
        KorvunServerMessage message;
        if (auto parsed = eng::FromJsonText(message, text); parsed.HasError()) return parsed.ErrorText();
        m_news = std::move(message);
        return {};
    });
    read(kBillboardFile, m_billboard_seen, [&](const std::string& text) -> std::string {
        BillboardFile billboard;
        if (auto parsed = eng::FromJsonText(billboard, text); parsed.HasError()) return parsed.ErrorText();
        if (billboard.poll.choices.size() > 20) return "a poll has at most 20 choices";
        m_billboard = std::move(billboard);
        return {};
    });
    read(kSettingsFile, m_settings_seen, [&](const std::string& text) -> std::string {
        std::string refusal;
        const auto document = eng::ParseJsonText(text, refusal);
        if (!document) return refusal;
        if (!document->is_object()) return "it must hold one JSON object of whole numbers";
        // What is served is the parsed object written out again, without the operator's spacing.
        m_settings = document->dump();
        return {};
    });
    read(kBansFile, m_bans_seen, [&](const std::string& text) -> std::string {
        // The list is gathered apart from m_bans, so one bad line rejects the whole edit and the
        // earlier bans stay in force.
        std::set<uint64_t> bans;
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            // Blank and comment lines are counted too, so the number in the message matches the
            // one in the operator's editor.
            ++number;
            // Without a "#" the whole line is kept. "  123 # note" is cut to "  123 " here and to
            // "123" by the next step, which also drops the carriage return of Windows line ends.
            line = line.substr(0, line.find('#'));
            line.erase(
                std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                line.end());
            if (line.empty()) continue;
            const auto id = requests::ReadStoreId(line);
            if (!id) return "line " + std::to_string(number) + " is not a store user id";
            bans.insert(*id);
        }
        m_bans = std::move(bans);
        return {};
    });
}

KorvunServerMessage OperatorFiles::News()
{
    std::lock_guard lock(m_mutex);
    Refresh();
    // The billboard's news is added to a copy, after any news that news.json holds itself; adding
    // it to m_news would repeat it on each request.
    KorvunServerMessage message = m_news;
    message.news.insert(message.news.end(), m_billboard.news.begin(), m_billboard.news.end());
    return message;
}

BillboardPoll OperatorFiles::Poll()
{
    std::lock_guard lock(m_mutex);
    Refresh();
    return m_billboard.poll;
}

std::string OperatorFiles::RemoteSettings()
{
    std::lock_guard lock(m_mutex);
    Refresh();
    return m_settings;
}

bool OperatorFiles::IsBanned(uint64_t storeUserId)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    return m_bans.count(storeUserId) != 0;
}

} // namespace korvun::services
