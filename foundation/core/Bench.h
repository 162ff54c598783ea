#pragma once

#include "foundation/core/Stopwatch.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::engine {

/// Five named suites of stopwatch measurements that the world, the map and the simulation fill as they run.
/// Main thread only.
class Bench {
public:
    class Suite {
    public:
        class Measurements {
        public:
            Stopwatch timer;
        };

        /// Begins a measurement on construction and ends it on destruction.
        class ScopedBench {
        public:
            ScopedBench(Suite& suite, std::string name);
            ScopedBench(const ScopedBench&) = delete;
            ScopedBench& operator=(const ScopedBench&) = delete;
            ~ScopedBench();

        private:
            Suite& suite;
            std::string name;
        };

        Suite(std::string title, bool resetOnWrite);
        Suite(const Suite&) = delete;
        Suite& operator=(const Suite&) = delete;

        /// Starts the ident's measurement (made when missing). With resetOnWrite the stopwatch first returns to
        /// zero, so only the latest interval counts; otherwise repeated intervals add up.
        void Begin(std::string_view ident);
        /// Stops the ident's measurement; an unknown ident is a warning.
        void End(std::string_view ident);
        [[nodiscard]] ScopedBench Scoped(std::string ident) { return ScopedBench(*this, std::move(ident)); }
        /// Empties the suite unless it is a resetOnWrite suite (the frame suite thus holds one frame's times).
        void Tick();
        /// Prints the heading and one line per measurement, in the order they were first begun, to the engine
        /// console as one text.
        void LogToConsole() const;

        /// Draws the measurements on the immediate-mode overlay, one row each below topoffset + 100 in interface
        /// units from the top of the screen (the ident, and the time as "{0:0.000} ms"), white at size 30; answers
        /// where the last row ends, minus 50.
        float LogToGUI(float topoffset) const;

        /// The measurement of an ident, or nullptr.
        const Measurements* Find(std::string_view ident) const;
        const std::vector<std::pair<std::string, Measurements>>& results() const { return m_results; }
        const std::string& title() const { return m_title; }
        bool resetOnWrite() const { return m_reset_on_write; }

    private:
        Measurements* FindMutable(std::string_view ident);

        std::string m_title;
        std::vector<std::pair<std::string, Measurements>> m_results; ///< In the order first begun.
        bool m_reset_on_write;
    };

    static Suite& Frame(); ///< "Frame"
    static Suite& Sim(); ///< "Simulation"
    static Suite& Single(); ///< "Singles", latest interval only
    static Suite& Load(); ///< "Loading times"
    static Suite& Hex(); ///< "Hex Contours"
};

} // namespace korvun::engine
