/*
 * Gives each site one marking colour and turns a name from a level scene back into a site, so that
 * whatever draws a site starts from the same enum value.
 */
#include "tools/mapgen/SiteLook.h"

namespace korvun::mapgen {

eng::Color SiteColour(ZoneSite site)
{
    switch (site) {
    case ZoneSite::Cave:
        return { 0.3f, 0.22f, 0.4f, 1.0f };
    case ZoneSite::Lip:
    case ZoneSite::Dam:
        return { 0.93f, 0.93f, 0.96f, 1.0f };
    case ZoneSite::OpiumField:
        return { 0.86f, 0.18f, 0.28f, 1.0f };
    case ZoneSite::ConvoyEntry:
        return { 0.96f, 0.74f, 0.1f, 1.0f };
    case ZoneSite::OilDerrick:
        return { 0.05f, 0.05f, 0.05f, 1.0f };
    case ZoneSite::Crater:
        return { 0.93f, 0.33f, 0.05f, 1.0f };
    case ZoneSite::SulfurMine:
        return { 0.95f, 0.9f, 0.2f, 1.0f };
    case ZoneSite::Lamp:
        return { 0.55f, 0.85f, 0.95f, 1.0f };
    }
    // Magenta stands out for a value that no case handles.
    return { 1, 0, 1, 1 };
}

std::optional<ZoneSite> SiteNamed(std::string_view name)
{
    // This spelling is matched by hand; other names are compared with SiteName's text. A site left
    // out of the list below is not found that way.
    if (name == "opiumField") return ZoneSite::OpiumField;
    for (ZoneSite site : { ZoneSite::Cave, ZoneSite::Lip, ZoneSite::OpiumField, ZoneSite::Dam, ZoneSite::ConvoyEntry,
             ZoneSite::OilDerrick, ZoneSite::Crater, ZoneSite::SulfurMine, ZoneSite::Lamp })
        if (name == SiteName(site)) return site;
    return std::nullopt;
}

} // namespace korvun::mapgen
