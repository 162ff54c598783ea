#pragma once

#include "eng/io/Folders.h"
#include "tests/support/TempFolder.h"

#include <string_view>

namespace test_support {

/// A TempFolder made the persistent data folder when it is made, so that saves and settings land in it.
class PersistentTempFolder : public TempFolder {
public:
    explicit PersistentTempFolder(std::string_view prefix = "vesko-persistent")
        : TempFolder(prefix)
    {
        eng::SetPersistentFolder(Path());
    }
};

} // namespace test_support
