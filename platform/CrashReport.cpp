/*
 * Turns a crash report into one line of JSON and back. Rendering is split so that a crash can
 * finish it without building JSON: the head stops inside the still open string of the fault, and
 * the fault's text and a fixed tail complete it. Reading goes the other way and refuses the text
 * at the first rule it breaks, with the cause in words. The line cleaning brings text within the
 * limits that reading checks for log lines.
 */
#include "platform/CrashReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Without the replacing handler, dump throws on bytes that are not UTF-8; with it they become
// U+FFFD. The indent of -1 keeps the report on one line.
std::string Dumped(const Json& json)
{
    // A line cut inside a character, or a log of bytes that are not UTF-8, must still make a readable report.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Printable text: no control character but the tab.
bool IsPlainText(std::string_view text, size_t largest)
{
    // The cast matters where char is signed: a byte of a UTF-8 character would otherwise be
    // negative and count as below 0x20.
    return text.size() <= largest && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

bool IsKeyName(std::string_view name)
{
    // The check for an empty name is needed because all_of holds for an empty range.
    return !name.empty() && name.size() <= CrashReport::kLargestKeyName
        && std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

} // namespace

std::string CrashReport::RenderHead(std::string_view build, const Keys& keys, const std::vector<std::string>& log)
{
    // The ordered JSON type writes fields in the order they are set here. The fault must stay the
    // last one, since the cut below takes the end of the text for the end of the fault.
    Json report = Json::object();
    report["format"] = kFormat;
    report["build"] = std::string(build);
    Json keyTexts = Json::object();
    // A key without a value is written as null, which Read turns back into a key without a value.
    for (const auto& [name, value] : keys)
        keyTexts[name] = value ? Json(*value) : Json(nullptr);
    report["keys"] = std::move(keyTexts);
    report["log"] = log;
    report["fault"] = "";
    std::string text = Dumped(report);
    // The empty fault's closing quote and the object's brace: the fault's own text goes in their place.
    text.resize(text.size() - 2);
    return text;
}

std::string CrashReport::Render() const
{
    std::string text = RenderHead(build, keys, log);
    std::string quoted = Dumped(Json(fault));
    // The head already holds the opening quote and kTail brings the closing one, so both are taken
    // off here. A fault of a"b is dumped as the six bytes "a\"b" and goes in as a\"b, its escape
    // kept.
    text += quoted.substr(1, quoted.size() - 2);
    text += kTail;
    return text;
}

std::string CrashReport::CleanLine(std::string_view line)
{
    // One byte past the limit is enough for the cut to find where the last whole character ends.
    std::string clean(line.substr(0, std::min(line.size(), kLargestLogLine + 1)));
    CleanLineInPlace(clean);
    return clean;
}

void CrashReport::CleanLineInPlace(std::string& line)
{
    // Back to the start of a character when the cut fell inside one.
    if (line.size() > kLargestLogLine) {
        // With a two-byte character starting at index 511, the loop finds no continuation byte
        // before the limit, then the lead byte itself is dropped and 511 bytes stay.
        size_t end = kLargestLogLine;
        while (end > 0 && (static_cast<unsigned char>(line[end - 1]) & 0xC0) == 0x80)
            --end;
        if (end > 0 && static_cast<unsigned char>(line[end - 1]) >= 0xC0) --end;
        line.resize(end);
    }
    // One byte is exchanged for one space, so the length stays as cut, and bytes from 0x80 up are
    // left alone as parts of UTF-8 characters.
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) c = ' ';
    }
}

eng::IoValue<CrashReport> CrashReport::Read(std::string_view text)
{
    using Result = eng::IoValue<CrashReport>;
    // The size is checked first, so that an oversized text is refused before any parsing.
    if (text.size() > kLargestBytes)
        return Result::Failure("the report is " + std::to_string(text.size()) + " bytes, more than the "
            + std::to_string(kLargestBytes) + " a report may hold");
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Result::Failure("the report is not a JSON object");
    for (const auto& [name, value] : json.items())
        if (name != "format" && name != "build" && name != "keys" && name != "log" && name != "fault")
            return Result::Failure("the report holds a field '" + CleanLine(name.substr(0, 32)) + "' it should not");
    const auto format = json.find("format");
    if (format == json.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
        return Result::Failure("the report's format is not " + std::to_string(kFormat));
    CrashReport report;
    // Build and fault follow the same rule: both must be there and neither may be empty, so a head
    // closed without a fault is refused.
    for (const auto& [name, target] :
        { std::pair<const char*, std::string*> { "build", &report.build }, { "fault", &report.fault } }) {
        const auto field = json.find(name);
        if (field == json.end() || !field->is_string() || field->get_ref<const std::string&>().empty()
            || !IsPlainText(field->get_ref<const std::string&>(), kLargestText))
            return Result::Failure(std::string("the report's ") + name + " must be a line of text of 1 to "
                + std::to_string(kLargestText) + " bytes");
        *target = field->get<std::string>();
    }
    const auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_object() || keys->size() > kLargestKeys)
        return Result::Failure("the report's keys must be an object of at most " + std::to_string(kLargestKeys));
    for (const auto& [name, value] : keys->items()) {
        if (!IsKeyName(name)) return Result::Failure("the report's keys are named in small letters and '_'");
        // Null and "" are both taken but stay different: null is a key without a value, "" a key
        // whose value is empty.
        if (!value.is_null() && (!value.is_string() || !IsPlainText(value.get_ref<const std::string&>(), kLargestText)))
            return Result::Failure("the report's key '" + name + "' is neither a line of text nor empty");
        report.keys.emplace_back(
            name, value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>()));
    }
    const auto log = json.find("log");
    if (log == json.end() || !log->is_array() || log->size() > kLogLinesKept)
        return Result::Failure(
            "the report's log must be a list of at most " + std::to_string(kLogLinesKept) + " lines");
    for (const Json& line : *log) {
        if (!line.is_string() || !IsPlainText(line.get_ref<const std::string&>(), kLargestLogLine))
            return Result::Failure("the report's log lines must be lines of text of at most "
                + std::to_string(kLargestLogLine) + " bytes");
        report.log.push_back(line.get<std::string>());
    }
    return report;
}

} // namespace platform
