// SVG path drawings: any text through the path reader, and every accepted path drawn as a polyline.

#include "fuzz/FuzzSupport.h"

#include "foundation/view/SvgPath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using korvun::engine::SvgPath;
    vesko_fuzz::Environment::Get();
    const auto paths = SvgPath::ParseFromXml(vesko_fuzz::Text(data, size));
    if (paths.HasError()) {
        if (paths.ErrorText().empty()) vesko_fuzz::Broken("a refused drawing gives no reason");
        return 0;
    }
    for (const SvgPath& path : paths.GetValue()) {
        for (const SvgPath::Command& command : path.commands) {
            const int per = SvgPath::NumbersPerUse(command.c);
            if (per < 0) vesko_fuzz::Broken("an accepted path holds a letter that is no command");
            if (per == 0 ? !command.numbers.empty()
                         : command.numbers.empty() || command.numbers.size() % static_cast<size_t>(per) != 0)
                vesko_fuzz::Broken("an accepted command holds a broken group of numbers");
            for (float number : command.numbers)
                if (!std::isfinite(number)) vesko_fuzz::Broken("an accepted number is not finite");
        }
        // Each drawn point is one more than the commands' groups can give at most (a sample per step).
        size_t most = 0;
        for (const SvgPath::Command& command : path.commands)
            most += command.numbers.empty() ? 1 : command.numbers.size() * 3;
        for (int quality : { 0, 3 })
            if (path.ComputePath({ 1200.0f, 800.0f }, quality).size() > most)
                vesko_fuzz::Broken("a path drew more points than its commands hold");
    }
    return 0;
}
