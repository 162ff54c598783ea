#pragma once

#include <string>
#include <vector>

namespace com::korvunworks::foundation::sources {

/// A plain ordered list of named options, without values or icons.
class Options {
public:
    struct Option {
        std::string name;
    };

    void Add(const Option& option) { options.push_back(option); }

    std::vector<Option> options;
};

/// The first two days of the week as plain options.
class DayOfWeek : public Options {
public:
    DayOfWeek();

    Option Monday { "Monday" };
    Option Tuesday { "Tuesday" };
};

} // namespace com::korvunworks::foundation::sources
