// The headless runner's orders file: refused with a reason, or read into orders in turn order, within their
// bounds and the file's caps, that write out and read back the same.

#include "fuzz/FuzzSupport.h"

#include "apps/korvun-sim/OrdersFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Refused and accepted text both end in 0; a check that fails goes through Broken, which aborts,
// so later checks can rely on the earlier ones having held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using korvun::sim::SimOrder;
    using korvun::sim::SimOrders;
    // Comes before the reader runs, since the first call is what silences the console and swaps
    // the services.
    vesko_fuzz::Environment::Get();
    const std::string text(vesko_fuzz::Text(data, size));

    std::string error;
    const std::optional<SimOrders> script = SimOrders::FromJsonText(text, error);
    if (!script) {
        if (error.empty()) vesko_fuzz::Broken("orders refused without a reason");
    } else {
        if (!error.empty()) vesko_fuzz::Broken("orders read with an error left behind");
        // Equal turns pass: 3, 3, 5 is in order, 5, 3 is not. Starting at 1 skips empty and
        // single-order lists.
        for (size_t i = 1; i < script->orders.size(); ++i)
            if (script->orders[i - 1].turn > script->orders[i].turn) vesko_fuzz::Broken("orders out of turn order");
        if (script->orders.size() > SimOrders::kMaxOrders) vesko_fuzz::Broken("more orders than a file may hold");
        int64_t units = 0;
        for (const SimOrder& order : script->orders) {
            if (order.turn < 0) vesko_fuzz::Broken("an order before the first turn");
            if (order.turn > SimOrders::kLastTurn) vesko_fuzz::Broken("an order after the last turn a run reaches");
            // Only Train orders add to the sum. A negative count would lower it, but the range
            // check below stops the run in the same pass.
            if (order.kind == SimOrder::Kind::Train) units += order.count;
            if (units > SimOrders::kMaxUnits) vesko_fuzz::Broken("more units than a file may train");
            if (order.count < 1 || order.count > 100) vesko_fuzz::Broken("a unit count outside 1 to 100");
            if (order.trainingTurns && (*order.trainingTurns < 0 || *order.trainingTurns > 1000))
                vesko_fuzz::Broken("training turns outside 0 to 1000");
            // A Train order may leave its zone empty; a Move needs both its zone and, by the next
            // check, its origin.
            if (order.kind != SimOrder::Kind::Train && order.zone.empty())
                vesko_fuzz::Broken("an order without a zone");
            if (order.kind == SimOrder::Kind::Move && order.from.empty()) vesko_fuzz::Broken("a move from nowhere");
        }
        std::string again;
        // Values are compared rather than texts, so an input whose spacing differs from the
        // writer's still passes.
        const std::optional<SimOrders> reread = SimOrders::FromJsonText(script->ToJsonText(), again);
        if (!reread) vesko_fuzz::Broken("written orders do not read back");
        if (*reread != *script) vesko_fuzz::Broken("orders read back differently");
    }

    return 0;
}
