#pragma once

#include "foundation/core/Format.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::menu {

/// The last debug lines of the run, kept in memory for the front end's debug screen: each line stamped with the
/// local time and its tag, the oldest dropped beyond fifty.
class DebugLog {
public:
    static constexpr size_t MaxLogEntries = 50;

    /// Stores "[HH:mm:ss.fff] [tag] message" and logs "[tag] message" at Debug.
    template <class... A> static void Add(std::string_view tag, std::string_view format, const A&... args)
    {
        Store(tag, korvun::engine::Format(format, args...));
    }
    static void Clear();
    /// Every line joined by line breaks; "(no debug logs yet)" with none.
    static std::string GetAll();
    static size_t Count();
    /// The stored lines, oldest first.
    static const std::vector<std::string>& Lines();

private:
    static void Store(std::string_view tag, const std::string& message);
    static std::vector<std::string>& logs();
};

} // namespace korvun::menu
