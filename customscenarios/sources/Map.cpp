/*
 * Sets up the region dropdown together with a parallel table of map data paths. The options carry
 * the label and preview of a region, while the table gives its data path when indexed by the same
 * MapType value.
 */
#include "customscenarios/sources/Map.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

Map::Map()
{
    // Order matters here, because the position is the enum value: KHOST is 2, so entry 2 must be
    // the Khost path. The leading empty string keeps slot 0 for Any. A new region needs a larger
    // array as well as a new entry.
    mapDataPaths = { "", "maps/data/Floodplains2d_ScenarioData", "maps/data/Khost2d_ScenarioData",
        "maps/data/Herat2d_ScenarioData", "maps/data/Badghis2d_ScenarioData", "maps/data/Nangahar2d_ScenarioData",
        "maps/data/Asadabad2d_ScenarioData", "maps/data/Azuredam2d_ScenarioData", "maps/data/Opium2d_ScenarioData",
        "maps/data/BlackGold2d_ScenarioData", "maps/data/Eruption2d_ScenarioData" };
    AddOption(Type::Any, Locale::T<Tags::Dropdown>("Any Region"), "icons/map_any");
    // Labels and idents are unrelated words for several regions; FLOODPLAINS, for instance, is
    // shown as "Saffron Fields".
    AddOption(Type::FLOODPLAINS, Locale::T<Tags::Dropdown>("Saffron Fields"), "maps/saffronfields_preview");
    AddOption(Type::KHOST, Locale::T<Tags::Dropdown>("Mountain Pass"), "maps/mountainpass_preview");
    AddOption(Type::HERAT, Locale::T<Tags::Dropdown>("Southern Desert"), "maps/southerndesert_preview");
    AddOption(Type::BADGHIS, Locale::T<Tags::Dropdown>("Pistachio Forest"), "maps/pistachioforest_preview");
    AddOption(Type::NANGAHAR, Locale::T<Tags::Dropdown>("Distant Steppe"), "maps/distantsteppe_preview");
    AddOption(Type::ASADABAD, Locale::T<Tags::Dropdown>("Black Caves"), "maps/blackcaves_preview");
    AddOption(Type::AZUREDAM, Locale::T<Tags::Dropdown>("Azure Dam"), "maps/azuredam_preview");
    AddOption(Type::OPIUM, Locale::T<Tags::Dropdown>("Opium Trail"), "maps/opiumtrail_preview");
    AddOption(Type::BLACKGOLD, Locale::T<Tags::Dropdown>("Golden Dedar"), "maps/blackgold_preview");
    AddOption(Type::ERUPTION, Locale::T<Tags::Dropdown>("Devil's Peak"), "maps/eruption_preview");
}

} // namespace com::korvunworks::foundation::sources
