#pragma once

#include "foundation/data/Serializable.h"

#include <functional>
#include <string_view>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

namespace korvun::game {

class WorldController;

/// What a game under way carries from one turn to the next that the world's other records leave out, so that a
/// game loaded from its save goes on exactly as the saved game would have. Each part is a chapter of its own,
/// written after all the others: a build that does not know a chapter skips it, and a file saved before it had
/// the chapter loads as it always did, the part starting afresh.
class ICourseRecord {
public:
    virtual ~ICourseRecord() = default;

    /// Writes or reads the system's course chapters, each through SerializeCourseChapter.
    virtual void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) = 0;
};

/// Runs `body` in the chapter `chapter`: saving begins it; loading moves to it, or runs nothing when the file has
/// no such chapter. Answers whether the body ran.
bool SerializeCourseChapter(
    korvun::engine::Context& context, std::string_view chapter, const std::function<void()>& body);

/// The world's course chapters, in their fixed order after every other chapter of the world.
void SerializeWorldCourse(WorldController& world, korvun::engine::Context& context, korvun::engine::Phase phase);

} // namespace korvun::game
