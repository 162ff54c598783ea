/*
 * Fills, stores and reads back the short description at the head of a saved game, so that saves
 * can be listed without loading the games. A meta takes its values from a GameSummary, gets a file
 * name made from a date stamp, and passes through Serialize, which serves saving and loading
 * alike. The calendar helpers convert tick counts to dates and back, for writing such stamps and
 * for parsing them again. Separately, WriteCheck ends a save with a hash over header and body, and
 * VerifyCheck recomputes it on loading and then removes that chapter from the context.
 */
#include "foundation/data/SaveMeta.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Engine.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <span>

namespace korvun::engine {

namespace {

using com::korvunworks::foundation::Error;

// A tick is 100 nanoseconds: 86,400 seconds of 10,000,000 ticks each.
constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
constexpr int64_t DAYS_BEFORE_UNIX_EPOCH = 719'162; ///< From 0001-01-01 to 1970-01-01.

struct CivilDate {
    int64_t year;
    int month; ///< 1 to 12.
    int day; ///< 1 to 31.
};

/// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are moved down by 399 to round down
    // instead: year -1 gives era -1. This keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March counts as month 0 and February as month 11; the 153/5 factor yields the running sum of
    // their 31 and 30 day lengths.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146,097 days. For 1970-01-01 the era is 4 and doe 135,080, so
    // 584,388 + 135,080 - 719,468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras. Day 0 becomes
// 719,468, which splits into era 4 and doe 135,080, then yoe 369, doy 306 and mp 10: 1 January
// 1970.
CivilDate CivilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365, so that the last day of a
    // leap year does not spill into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous year, so the one taken off is added
    // back.
    return { yoe + era * 400 + (month <= 2 ? 1 : 0), month, day };
}

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be within 1 to 12, as it indexes the table directly.
int DaysInMonth(int64_t y, int m)
{
    static constexpr int DAYS[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && IsLeapYear(y) ? 29 : DAYS[m - 1];
}

struct Clock {
    CivilDate date;
    int hour;
    int minute;
    int second;
};

// Ticks count from 0001-01-01, hence the shift to the Unix epoch before the date is worked out.
// Fractions of a second are dropped. Ticks must not be negative, because the remainder would then
// be negative too.
Clock Split(const DateTime& moment)
{
    const int64_t days = moment.ticks / TICKS_PER_DAY;
    const int64_t seconds_of_day = (moment.ticks % TICKS_PER_DAY) / DateTime::TicksPerSecond;
    return { CivilFromDays(days - DAYS_BEFORE_UNIX_EPOCH), static_cast<int>(seconds_of_day / 3600),
        static_cast<int>(seconds_of_day / 60 % 60), static_cast<int>(seconds_of_day % 60) };
}

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FourDigitYear(int64_t year)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(year));
    return text;
}

/// Reads one to `max_digits` digits at `at`; false when there are none.
bool ReadNumber(std::string_view text, size_t& at, size_t max_digits, int64_t& value)
{
    // Digits beyond the limit are left in place for the next check to refuse: "123/" read with a
    // limit of 2 gives 12, and the '/' expected next meets '3'.
    const size_t start = at;
    value = 0;
    while (at < text.size() && at - start < max_digits && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    return at > start;
}

// Moves the position only on a match, so a failed call leaves it at the offending character.
bool Expect(std::string_view text, size_t& at, char c)
{
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

} // namespace

// Update does not touch the name, so GenerateNewFileName has to run as well to set the file name
// and the display time.
SaveMeta::SaveMeta(const GameSummary& game, bool autosave_save)
{
    Update(game);
    autosave = autosave_save;
    GenerateNewFileName(autosave_save);
}

// No RunPass surrounds this, so the DataFormatError for a missing header chapter reaches the
// caller; Read answers with an Error instead.
SaveMeta::SaveMeta(LoadContext& context)
{
    context.Serialize(*this);
}

Error<SaveMeta> SaveMeta::Read(LoadContext& context)
{
    SaveMeta meta;
    Error<> pass = Context::RunPass([&] {
        context.Serialize(meta);
        // A header read at the wrong version still fills every field; only its length shows the misreading.
        context.RequireCurrentChapterEnded();
    });
    if (pass.HasError()) return Error<SaveMeta>::Promote(pass);
    return meta;
}

Error<SaveMeta> SaveMeta::ReadFromFile(std::string_view filename)
{
    // A list of saves shows a file whose later chapters are cut short; loading the game still refuses it.
    LoadContext context(filename, false, LoadContext::ChapterCheck::ChaptersAsOpened);
    Error<SaveMeta> meta = Read(context);
    // Only the header is wanted; the rest of the file stays unread on purpose.
    context.SeekEOF();
    context.Dispose();
    // Read's error does not name the file, so the name is added here for the caller to show.
    if (meta.HasError())
        return Error<SaveMeta>::Failure(
            "Could not read the header of '" + std::string(filename) + "': " + meta.ErrorText());
    return meta;
}

namespace {

// Passing an earlier result as the hash continues it, so hashing two spans in turn equals hashing
// them joined. The arithmetic is unsigned and wraps at 32 bits by design.
uint32_t Fnv1a(std::span<const uint8_t> bytes, uint32_t hash = 2166136261u)
{
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

/// The check over the header and the body up to the value itself, the check chapter's marker included.
uint32_t SaveCheckValue(std::span<const uint8_t> header, std::span<const uint8_t> body, int64_t valueAt)
{
    return Fnv1a(body.first(static_cast<size_t>(valueAt)), Fnv1a(header));
}

} // namespace

// Call this after all other chapters and just before the save is written. The hash covers the
// chapter table and everything ahead of the value, so a chapter added later would make the check
// fail on loading.
void SaveMeta::WriteCheck(SaveContext& context)
{
    context.Chapter(CHECK_CHAPTER);
    Context::ChapterBundle& check = context.chapters.back();
    // The header lists this chapter with the end it will have once the value is written.
    int32_t value = 0;
    // Set before the header is built, as the hashed header must equal the one written later. With
    // 1,000 bytes in the body after the marker, the end is 1,004; left at -1, it would be hashed
    // as 1,000 and written as 1,004.
    check.end = static_cast<int32_t>(context.BodyLength() + static_cast<int64_t>(sizeof value));
    const MemoryStream header = context.GetMetaData();
    value = static_cast<int32_t>(SaveCheckValue(header.Bytes(), context.Body().Bytes(), context.BodyLength()));
    context.Serialize(value);
}

com::korvunworks::foundation::Error<> SaveMeta::VerifyCheck(LoadContext& context)
{
    using com::korvunworks::foundation::Error;
    // Saves made without a check chapter are accepted as they are.
    if (!context.HasChapter(CHECK_CHAPTER)) return Error<>::none();
    const Context::ChapterBundle check = context.chapters.back();
    if (check.name != CHECK_CHAPTER)
        return Error<>("its check value is not its last record, as the game writes it: the file is damaged");
    const std::vector<uint8_t>& file = context.Stream().Bytes();
    // Chapter offsets count from the start of the body; adding chapterOffset turns them into file
    // positions.
    const int64_t end = context.chapterOffset + check.end;
    const int64_t valueAt = static_cast<int64_t>(check.end) - static_cast<int64_t>(sizeof(int32_t));
    // These bounds must hold before the spans below are cut and the value is read. The second test
    // also refuses a chapter too short to hold the four bytes.
    if (check.start < 0 || valueAt < check.start || end > static_cast<int64_t>(file.size()))
        return Error<>("its check value lies outside the file: the file is damaged");
    if (end < static_cast<int64_t>(file.size()))
        return Error<>("it holds " + std::to_string(static_cast<int64_t>(file.size()) - end)
            + " bytes after its check value, where the game's saves end: the file is damaged");
    const std::span<const uint8_t> bytes(file);
    const std::span<const uint8_t> body = bytes.subspan(static_cast<size_t>(context.chapterOffset));
    // The chapter's marker lies in what the value covers; the value itself is the chapter's last four bytes.
    const uint32_t computed = SaveCheckValue(bytes.first(static_cast<size_t>(context.chapterOffset)), body, valueAt);
    // The value is put together from its lowest byte up, whatever the machine's byte order: bytes
    // 78 56 34 12 give 0x12345678.
    uint32_t stored = 0;
    for (size_t i = 0; i < sizeof stored; ++i)
        stored |= static_cast<uint32_t>(body[static_cast<size_t>(valueAt) + i]) << (8 * i);
    if (stored != computed) return Error<>("its check value does not match its contents: the file is damaged");
    // The check is kept no further: the records then read as those of a file saved before saves had one, to
    // its end.
    const int64_t position = context.Stream().Position();
    // The shortened copy is complete before it replaces the stream. From here on file, bytes and
    // body refer to the old contents and must not be used.
    context.Stream()
        = MemoryStream(std::vector<uint8_t>(file.begin(), file.begin() + (context.chapterOffset + check.start)));
    // The new stream replaces the old one together with its position, so the reader is put back
    // where it stood.
    context.Stream().SetPosition(position);
    context.chapters.pop_back();
    return Error<>::none();
}

void SaveMeta::Update(const GameSummary& game)
{
    operationName = game.operationName;
    mapIdent = game.mapIdent;
    partnerIdent = game.partnerIdent;
    difficulty = game.difficulty;
    if (game.scenario) {
        scenarioDir = game.scenario->uniqueDir;
        scenarioVersion = game.scenario->ticksLastSaved;
        custom_region_name = game.scenario->customMapName;
        custom_partner_name = game.scenario->customGovernorName;
    } else {
        // Empty texts and zero overwrite what an earlier Update left, so a reused meta does not
        // keep these values from a previous scenario.
        scenarioDir = "";
        scenarioVersion = 0;
        custom_region_name = "";
        custom_partner_name = "";
    }
    reputation = game.authority;
    // A progress of 0.75 is kept as 75.
    stability = game.averageZoneStabilityProgress * 100.0f;
    peaceProgress = game.negotiationPeacePercent;
    startdate = game.startDate;
    gamedate = game.currentDate;
    thumbnail = game.picture;
    isSpeedrun = game.isSpeedrun;
    turn = game.gameturn;
}

std::string SaveMeta::GenerateNewFileName(bool autosave_save)
{
    return GenerateNewFileName(autosave_save, CurrentUtcDateTime(), CurrentLocalDateTime());
}

// Takes both moments as arguments, so the result depends on no clock. The name is stamped from
// utc, while the display time comes from local.
std::string SaveMeta::GenerateNewFileName(bool autosave_save, const DateTime& utc, const DateTime& local)
{
    // A slash would split the name into folders, so "05/03/2024 14:07:09" becomes "05,03,2024
    // 14_07_09". ParseSaveName turns the same two characters back, so both must change together.
    std::string stamp = FormatGeneralDateTime(utc);
    for (char& c : stamp) {
        if (c == '/')
            c = ',';
        else if (c == ':')
            c = '_';
    }
    filename = (autosave_save ? std::string(AUTOSAVE_MARK) : std::string()) + stamp + std::string(EXTENSION);
    const Clock local_clock = Split(local);
    time = TwoDigits(local_clock.hour) + ":" + TwoDigits(local_clock.minute) + ":" + TwoDigits(local_clock.second);
    realdate = FormatShortDate(utc);
    return filename;
}

std::optional<DateTime> SaveMeta::ParseSaveName(std::string_view name)
{
    std::string text(name);
    if (text.find(AUTOSAVE_MARK) != std::string::npos)
        text.erase(0, std::min<size_t>(AUTOSAVE_MARK.size(), text.size()));
    // Cuts from the last dot, whatever the extension is; a name without a dot is used whole.
    if (size_t dot = text.rfind('.'); dot != std::string::npos) text.erase(dot);
    for (char& c : text) {
        if (c == ',')
            c = '/';
        else if (c == '_')
            c = ':';
    }
    // The British form the names are written in: day/month/year, then hours:minutes[:seconds].
    std::string_view view(text);
    while (!view.empty() && view.front() == ' ')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    size_t at = 0;
    int64_t day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(view, at, 2, day) || !Expect(view, at, '/') || !ReadNumber(view, at, 2, month)
        || !Expect(view, at, '/') || !ReadNumber(view, at, 4, year))
        return std::nullopt;
    // The time may be missing altogether, which means midnight, and so may the seconds: "5,3,2024
    // 9_07" is accepted. Once a time begins, nothing may follow it.
    if (at < view.size()) {
        if (!Expect(view, at, ' ') || !ReadNumber(view, at, 2, hour) || !Expect(view, at, ':')
            || !ReadNumber(view, at, 2, minute))
            return std::nullopt;
        if (at < view.size() && (!Expect(view, at, ':') || !ReadNumber(view, at, 2, second))) return std::nullopt;
        if (at != view.size()) return std::nullopt;
    }
    // The month is tested before the day, because DaysInMonth would otherwise index outside its
    // table. This also refuses dates such as 29 February 2023.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    // DaysFromCivil counts from 1970, ticks from year 1. For 01/01/0001 it gives -719,162, so the
    // sum is day 0.
    const int64_t days = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) + DAYS_BEFORE_UNIX_EPOCH;
    return DateTime { days * TICKS_PER_DAY + (hour * 3600 + minute * 60 + second) * DateTime::TicksPerSecond,
        DateTimeKind::Unspecified };
}

// Gives a usable moment in every case: a name that does not parse is logged and answered with the
// current local time.
DateTime SaveMeta::ParseFilename() const
{
    if (std::optional<DateTime> moment = ParseSaveName(filename)) return *moment;
    Log::Error("Unable to parse filename into DateTime, using current time");
    return CurrentLocalDateTime();
}

// Either sign is enough: a scenario folder that is present and not empty, or a nonzero workshop
// id.
bool SaveMeta::isScenario() const
{
    return (scenarioDir && !scenarioDir->empty()) || scenarioWorkshopID != 0;
}

DateTime SaveMeta::CurrentUtcDateTime()
{
    const auto since_epoch = eng::Engine::CurrentClock().NowUtc().time_since_epoch();
    // Nanoseconds divided by 100 are ticks; the remainder below one tick is dropped.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count() / 100;
    return { DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc };
}

DateTime SaveMeta::CurrentLocalDateTime()
{
    DateTime utc = CurrentUtcDateTime();
    const std::time_t now = std::chrono::system_clock::to_time_t(eng::Engine::CurrentClock().NowUtc());
    std::tm local {};
    localtime_r(&now, &local);
    // tm_gmtoff is the offset in seconds east of UTC, daylight saving included. Two hours ahead,
    // 7,200 seconds add 72,000,000,000 ticks, and the fraction of a second from utc is kept.
    return { utc.ticks + static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond, DateTimeKind::Local };
}

std::string SaveMeta::FormatShortDate(const DateTime& moment)
{
    const Clock clock = Split(moment);
    return TwoDigits(clock.date.day) + "/" + TwoDigits(clock.date.month) + "/" + FourDigitYear(clock.date.year);
}

// Day first, every part padded with zeros, as in "05/03/2024 14:07:09"; GenerateNewFileName builds
// its names from this form.
std::string SaveMeta::FormatGeneralDateTime(const DateTime& moment)
{
    const Clock clock = Split(moment);
    return FormatShortDate(moment) + " " + TwoDigits(clock.hour) + ":" + TwoDigits(clock.minute) + ":"
        + TwoDigits(clock.second);
}

// The order of the calls is the layout in the file, for both directions. Moving a field, or adding
// one without a version test, would make existing saves read wrongly from that point on.
void SaveMeta::Serialize(Context& context, Phase phase)
{
    // A file without a readable header chapter (version 16 and older) must not be read from wherever the
    // reader happens to stand.
    if (!context.Chapter(CHAPTER) && phase == Phase::Loading) {
        // A file that could not be read at all is refused with the reader's own reason, so a save list can say
        // what is wrong with it.
        if (const auto* load = dynamic_cast<const LoadContext*>(&context); load && !load->HasSource())
            throw DataFormatError(load->LoadError().ErrorText());
        throw DataFormatError("The save has no saved-game header chapter 'SaveMeta'");
    }
    context.Serialize(gamedate);
    // Fields behind a version test keep the value they already had when an older file is read.
    if (context.version >= SerializationVersion::V6) context.Serialize(startdate);
    context.Serialize(thumbnail);
    context.Serialize(filename);
    context.Serialize(operationName);
    context.Serialize(mapIdent);
    context.Serialize(partnerIdent);
    context.Serialize(difficulty);
    context.Serialize(reputation);
    context.Serialize(stability);
    context.Serialize(peaceProgress);
    context.Serialize(realdate);
    context.Serialize(time);
    context.Serialize(autosave);
    if (context.version >= SerializationVersion::V18) {
        context.Serialize(isSpeedrun);
        context.Serialize(turn);
    }
    if (context.version >= SerializationVersion::V30) {
        // A header read from an older file has no scenario texts; they are written back as empty texts
        // rather than failing the whole save.
        auto text = [&](std::optional<std::string>& value) {
            if (phase == Phase::Saving) {
                std::string written = value.value_or("");
                context.Serialize(written);
            } else {
                context.Serialize(value);
            }
        };
        text(scenarioDir);
        context.Serialize(scenarioWorkshopID);
        context.Serialize(scenarioVersion);
        text(custom_region_name);
        text(custom_partner_name);
    }
}

} // namespace korvun::engine
