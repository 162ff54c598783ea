#include "game/app/VeskoUtils.h"

#include "eng/io/Folders.h"

namespace korvun::game {

std::unique_ptr<korvun::engine::FileStreamStrategy> VeskoUtils::GetSaveLocationFileStrategy(std::string_view filename)
{
    return std::make_unique<korvun::engine::FileStreamStrategy>(
        std::string(filename), eng::PersistentFolder().string());
}

} // namespace korvun::game
