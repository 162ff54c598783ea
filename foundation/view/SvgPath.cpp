// Path elements of SVG drawings: the commands of each "d" attribute, and the polyline they draw. Path data
// comes from outside files, so every token is checked against the text's end and every command's numbers
// are counted before anything is drawn from them.

#include "foundation/view/SvgPath.h"

#include "foundation/core/Log.h"
#include "foundation/core/SvgText.h"
#include "foundation/core/Utils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>

namespace korvun::engine {

using com::korvunworks::foundation::Error;
using eng::Vector2;

namespace {

bool IsSeparator(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

char16_t Lower(char16_t c)
{
    return IsUpper(c) ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

/// A character of outside text as it can be shown in a message: printable ASCII as itself, else its byte.
std::string Shown(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) return std::string(1, c);
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf];
}

std::string Letter(char16_t c)
{
    return c < 0x80 ? std::string(1, static_cast<char>(c)) : "?";
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSeparator(text.front()) && text.front() != ',')
        text.remove_prefix(1);
    while (!text.empty() && IsSeparator(text.back()) && text.back() != ',')
        text.remove_suffix(1);
    return text;
}

/// The end of the number token starting at begin: an optional sign, digits and points, and an exponent
/// only where a digit follows it (so "1e" is the number 1 and a stray letter).
size_t NumberEnd(std::string_view data, size_t begin)
{
    size_t end = begin;
    if (end < data.size() && (data[end] == '-' || data[end] == '+')) ++end;
    while (end < data.size() && (IsDigit(data[end]) || data[end] == '.'))
        ++end;
    if (end > begin && end < data.size() && (data[end] == 'e' || data[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < data.size() && (data[exponent] == '-' || data[exponent] == '+')) ++exponent;
        if (exponent < data.size() && IsDigit(data[exponent])) {
            while (exponent < data.size() && IsDigit(data[exponent]))
                ++exponent;
            end = exponent;
        }
    }
    return end;
}

/// The drawing's state while a path is turned into points.
struct Pen {
    Vector2 point; ///< The current point.
    Vector2 control; ///< The last control point of the last curve, for reflections.
    Vector2 start; ///< Where the current sub-path began, for closing it.
    bool started = false; ///< Whether a start point has been added to the result.
    Vector2 startWorld;
};

} // namespace

int SvgPath::NumbersPerUse(char16_t letter)
{
    switch (Lower(letter)) {
    case u'm':
    case u'l':
    case u't':
        return 2;
    case u'h':
    case u'v':
        return 1;
    case u'c':
        return 6;
    case u's':
    case u'q':
        return 4;
    case u'a':
        return 7;
    case u'z':
        return 0;
    default:
        return -1;
    }
}

Error<std::vector<SvgPath::Command>> SvgPath::ParsePathData(std::string_view data)
{
    using Result = Error<std::vector<Command>>;
    // Positions in messages count from the first character of the attribute as written.
    const std::string_view trimmed = Trim(data);
    const size_t offset = static_cast<size_t>(trimmed.data() - data.data());
    std::vector<Command> commands;
    std::vector<size_t> positions;
    size_t i = 0;
    while (i < trimmed.size()) {
        const char c = trimmed[i];
        if (IsSeparator(c)) {
            ++i;
            continue;
        }
        if (NumbersPerUse(static_cast<char16_t>(static_cast<unsigned char>(c))) >= 0
            && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            commands.push_back({ static_cast<char16_t>(c), {} });
            positions.push_back(offset + i + 1);
            ++i;
            continue;
        }
        const size_t end = NumberEnd(trimmed, i);
        const std::string where = " at character " + std::to_string(offset + i + 1);
        if (end == i) return Result("Parsing SvgPath: unknown character '" + Shown(c) + "'" + where);
        const std::string_view token = trimmed.substr(i, end - i);
        const std::optional<float> value = svg_text::ReadNumber(token);
        if (!value) return Result("Parsing SvgPath: could not parse '" + std::string(token) + "' into a float" + where);
        if (commands.empty())
            return Result("Parsing SvgPath: found a number, but there is no command" + where
                + ". SvgPaths must start with a character indicating the command.");
        commands.back().numbers.push_back(*value);
        i = end;
    }
    for (size_t k = 0; k < commands.size(); ++k) {
        const Command& command = commands[k];
        const int per = NumbersPerUse(command.c);
        const size_t count = command.numbers.size();
        const std::string where = " at character " + std::to_string(positions[k]);
        if (per == 0 && count > 0)
            return Result("Parsing SvgPath: command '" + Letter(command.c) + "'" + where + " takes no numbers, has "
                + std::to_string(count));
        if (per > 0 && (count == 0 || count % static_cast<size_t>(per) != 0))
            return Result("Parsing SvgPath: command '" + Letter(command.c) + "'" + where
                + " takes numbers in groups of " + std::to_string(per) + ", has " + std::to_string(count));
    }
    return commands;
}

Error<SvgPath::List> SvgPath::ParseFromXml(std::string_view xmldata)
{
    pugi::xml_document document;
    // The default mode expands no external entity and fetches nothing: only the text given is read.
    const pugi::xml_parse_result parsed = document.load_buffer(xmldata.data(), xmldata.size(), pugi::parse_default);
    if (!parsed)
        return Error<List>("not well-formed XML at line " + std::to_string(svg_text::LineOf(xmldata, parsed.offset))
            + ": " + parsed.description());
    const pugi::xml_node svg = document.find_node([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && svg_text::LocalName(node.name()) == "svg";
    });
    if (!svg) return Error<List>("no svg element in the document");

    List paths;
    std::deque<std::pair<pugi::xml_node, std::string>> queue;
    if (svg.first_child()) queue.emplace_back(svg.first_child(), std::string());
    while (!queue.empty()) {
        const auto [first, layer] = queue.front();
        queue.pop_front();
        for (pugi::xml_node node = first; node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = svg_text::LocalName(node.name());
            if (name == "g") {
                const pugi::xml_attribute id = node.attribute("id");
                if (node.first_child()) queue.emplace_back(node.first_child(), id ? std::string(id.value()) : layer);
            } else if (name == "switch") {
                if (node.first_child()) queue.emplace_back(node.first_child(), layer);
            } else if (name == "path") {
                const pugi::xml_attribute data = node.attribute("d");
                if (!data) {
                    Log::Warning("Parsing SvgPath: 'path' XML node has no 'd' attribute.");
                    continue;
                }
                const std::string ident = node.attribute("id").value();
                const auto commands = ParsePathData(data.value());
                if (commands.HasError())
                    return Error<List>("path '" + ident + "' at line "
                        + std::to_string(svg_text::LineOf(xmldata, node.offset_debug())) + ": " + commands.ErrorText());
                paths.emplace_back(ident, commands.GetValue(), layer);
            }
        }
    }
    return paths;
}

void SvgPath::AddVertex(std::vector<Vector2>& res, Vector2 coordinate, Vector2 hs)
{
    const Vector2 world { coordinate.x - hs.x, -(coordinate.y - hs.y) };
    if (std::find(res.begin(), res.end(), world) == res.end()) res.push_back(world);
}

Vector2 SvgPath::DrawBezier(std::vector<Vector2>& res, std::span<const Vector2> points, Vector2 hs, int quality)
{
    if (points.empty()) return {};
    if (quality > 0) {
        // Each step's t is computed afresh, so the curve always ends on its last point.
        for (int step = 1; step <= quality; ++step)
            AddVertex(res, Utils::BezierCurve(points, static_cast<double>(step) / quality), hs);
    } else {
        AddVertex(res, points.front(), hs);
        AddVertex(res, points.back(), hs);
    }
    return points.back();
}

std::vector<Vector2> SvgPath::ComputePath(Vector2 worldsize, int quality) const
{
    const Vector2 hs = worldsize / 2.0f;
    std::vector<Vector2> res;
    Pen pen;
    char16_t previous = u' ';
    bool firstCommand = true;
    auto add = [&](Vector2 point) {
        if (!pen.started) {
            pen.started = true;
            pen.startWorld = { point.x - hs.x, -(point.y - hs.y) };
        }
        AddVertex(res, point, hs);
    };
    for (const Command& command : commands) {
        const char16_t letter = command.c == u' ' ? previous : command.c;
        const char16_t kind = Lower(letter);
        const bool relative = !IsUpper(letter);
        const int per = NumbersPerUse(letter);
        const std::vector<float>& n = command.numbers;
        if (per < 0) {
            Log::Warning("No drawing intructions available for command: '{0}'", Letter(letter));
            previous = letter;
            firstCommand = false;
            continue;
        }
        // Commands built by hand may carry a broken group at the end; only whole groups are drawn.
        const size_t uses = per == 0 ? 1 : n.size() / static_cast<size_t>(per);
        if (per > 0 && n.size() % static_cast<size_t>(per) != 0)
            Log::Warning("Parsing SvgPath: command '{0}' has {1} numbers, not a multiple of {2}; the rest is left out.",
                Letter(letter), n.size(), per);
        if (kind == u'q' || kind == u't')
            Log::Warning("Command '{0}' for SVG paths isn't tested, but is implemented. Double check that things look "
                         "visually OK and the remove this warning from code.",
                Letter(letter));
        char16_t segmentPrevious = previous;
        for (size_t use = 0; use < uses; ++use) {
            const size_t at = use * static_cast<size_t>(std::max(per, 0));
            const Vector2 base = relative ? pen.point : Vector2 {};
            switch (kind) {
            case u'm':
                // A move's first pair starts a sub-path; the pairs after it draw lines, as in any SVG reader.
                if (use == 0) {
                    pen.point = firstCommand || !relative ? Vector2 { n[at], n[at + 1] }
                                                          : pen.point + Vector2 { n[at], n[at + 1] };
                    pen.start = pen.point;
                    pen.started = false;
                } else {
                    pen.point = base + Vector2 { n[at], n[at + 1] };
                }
                add(pen.point);
                break;
            case u'l':
                pen.point = base + Vector2 { n[at], n[at + 1] };
                add(pen.point);
                break;
            case u'h':
                pen.point.x = (relative ? pen.point.x : 0.0f) + n[at];
                add(pen.point);
                break;
            case u'v':
                pen.point.y = (relative ? pen.point.y : 0.0f) + n[at];
                add(pen.point);
                break;
            case u'z':
                if (res.empty()) {
                    Log::Warning("Cannot close path, there is no first coordinate.");
                    break;
                }
                res.push_back(pen.started ? pen.startWorld : res.front());
                // The next sub-path starts where this one began.
                pen.point = pen.start;
                break;
            case u'a':
                // Arcs are not sampled: the path goes straight to the arc's end, so what follows stays in place.
                if (use == 0) Log::Warning("No drawing intructions available for command: '{0}'", Letter(letter));
                pen.point = base + Vector2 { n[at + 5], n[at + 6] };
                add(pen.point);
                break;
            default: {
                std::vector<Vector2> control { pen.point };
                for (int k = 0; k < per; k += 2)
                    control.push_back(
                        base + Vector2 { n[at + static_cast<size_t>(k)], n[at + static_cast<size_t>(k) + 1] });
                if (kind == u's' || kind == u't') {
                    const char16_t before = Lower(segmentPrevious);
                    const bool reflects
                        = kind == u's' ? (before == u'c' || before == u's') : (before == u'q' || before == u't');
                    control.insert(control.begin() + 1, reflects ? pen.point * 2.0f - pen.control : pen.point);
                }
                pen.control = control.size() >= 3 ? control[control.size() - 2] : control.back();
                if (!pen.started) {
                    pen.started = true;
                    pen.startWorld = { pen.point.x - hs.x, -(pen.point.y - hs.y) };
                }
                pen.point = DrawBezier(res, control, hs, quality);
                break;
            }
            }
            segmentPrevious = letter;
        }
        previous = letter;
        firstCommand = false;
    }
    return res;
}

} // namespace korvun::engine
