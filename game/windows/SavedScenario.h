#pragma once

#include "foundation/core/Error.h"

#include <functional>
#include <memory>

namespace com::korvunworks::foundation {
class Scenario;
} // namespace com::korvunworks::foundation

namespace korvun::engine {
class SaveMeta;
} // namespace korvun::engine

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

/// The scenario a saved game was played in, for resuming it: its custom folder first, then the official
/// scenario of that name. False, with the error logged and the popup over `popupRoot`, when neither exists (or
/// the folder lies outside the scenarios folder); otherwise `onLoaded` receives the loading's result later.
bool LocateSavedScenario(eng::Transform* popupRoot, const korvun::engine::SaveMeta& meta,
    std::function<void(com::korvunworks::foundation::Error<com::korvunworks::foundation::Scenario>)> onLoaded);

/// A located scenario compared with the version the save was played with: an error ends in its popup; the same
/// version loads at once; another asks first ("Continue Anyway" loads, "Cancel" does nothing).
void ConfirmSavedScenario(eng::Transform* popupRoot,
    com::korvunworks::foundation::Error<com::korvunworks::foundation::Scenario> scenario,
    const korvun::engine::SaveMeta& meta,
    std::function<void(std::shared_ptr<const com::korvunworks::foundation::Scenario>)> load);

} // namespace korvun::game
