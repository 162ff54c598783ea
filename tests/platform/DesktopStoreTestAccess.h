#pragma once

#include "platform/DesktopStore.h"

#include <memory>
#include <utility>

namespace platform {

/// What a test may do to the shared store: keep it in a folder of its own.
struct DesktopStoreTestAccess {
    /// Replaces the shared store; null makes a new one at the next use.
    static void SetShared(std::shared_ptr<DesktopStore> store) { DesktopStore::SharedSlot() = std::move(store); }
};

} // namespace platform
