#pragma once

#include "foundation/core/Error.h"

#include "eng/core/Math.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// One path element of an SVG drawing, read into its drawing commands, and turned into a polyline in world
/// coordinates on request (curves sampled as Bezier curves).
class SvgPath {
public:
    /// One drawing command: its letter and its numbers.
    struct Command {
        char16_t c = u' ';
        std::vector<float> numbers;
        bool operator==(const Command&) const = default;
    };
    using List = std::vector<SvgPath>;

    SvgPath() = default;
    SvgPath(std::string ident, std::vector<Command> path, std::string group)
        : id(std::move(ident))
        , commands(std::move(path))
        , layer(std::move(group))
    {
    }

    /// The path elements of an SVG document, breadth first by group level. A document that is not XML or has
    /// no svg element, and a path whose data is malformed, fail whole, naming the path, its line and the
    /// character of its data; a path without data is skipped with a warning.
    static com::korvunworks::foundation::Error<List> ParseFromXml(std::string_view xmldata);
    /// The commands of one "d" attribute. A failure names the character (from 1) where the data goes wrong.
    static com::korvunworks::foundation::Error<std::vector<Command>> ParsePathData(std::string_view data);

    /// The path as world points for a drawing of worldsize: the drawing's centre becomes the origin and its
    /// y axis is turned to point up; each curve segment is sampled at quality steps (0 or less: its two ends).
    std::vector<eng::Vector2> ComputePath(eng::Vector2 worldsize, int quality) const;
    /// Appends the world point of the drawing coordinate c, unless the result already holds exactly it.
    static void AddVertex(std::vector<eng::Vector2>& res, eng::Vector2 coordinate, eng::Vector2 hs);
    /// Samples the Bezier curve of points into res; answers the last control point (the curve's end).
    static eng::Vector2 DrawBezier(
        std::vector<eng::Vector2>& res, std::span<const eng::Vector2> points, eng::Vector2 hs, int quality);

    /// How many numbers one use of the command takes (0 for a close), or -1 for a letter that is no command.
    static int NumbersPerUse(char16_t letter);

    std::string id; ///< The path element's "id", or empty.
    std::vector<Command> commands;
    std::string layer; ///< The "id" of the nearest enclosing group that has one, or empty.
};

} // namespace korvun::engine
