// The map's component types, kept in every program that links the map so levels can name them.

#include "game/map/AnimationMachine.h"
#include "game/map/Birds.h"
#include "game/map/Brisel.h"
#include "game/map/City.h"
#include "game/map/CityDot.h"
#include "game/map/Clouds2d.h"
#include "game/map/Clouds3d.h"
#include "game/map/DotSprites.h"
#include "game/map/DumbDot.h"
#include "game/map/Field.h"
#include "game/map/Field3d.h"
#include "game/map/FieldOverlays.h"
#include "game/map/GlitchEffect.h"
#include "game/map/Goats.h"
#include "game/map/Grayscale.h"
#include "game/map/Hinterlands.h"
#include "game/map/MapDecals.h"
#include "game/map/MapEffects.h"
#include "game/map/MapGround.h"
#include "game/map/MapWidgets.h"
#include "game/map/ParticleTimeScaler.h"
#include "game/map/PeaceBar.h"
#include "game/map/ScreenSpaceFootprint.h"
#include "game/map/SoundMachine.h"
#include "game/map/ZoneEffects3d.h"
#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneNames.h"
#include "game/map/ZoneRain.h"
#include "game/map/ZoneRenderer2d.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/map/overlays/AnimatedOverlays.h"
#include "game/map/overlays/BridgeOverlays.h"
#include "game/map/overlays/EruptionOverlay.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/Overlay.h"
#include "game/map/overlays/ProjectOverlays.h"
#include "game/map/overlays/TownOverlays.h"
#include "game/map/overlays/UrbanOverlay.h"
#include "game/map/overlays/VolcanoOverlays.h"
#include "game/map/overlays/WorldOverlaySystem.h"
#include "game/map/zones/FloodRenderer.h"
#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/Notifications.h"
#include "game/map/zones/RebelSupportLineCap.h"
#include "game/map/zones/Road2d.h"
#include "game/map/zones/Road3d.h"
#include "game/map/zones/SupportArrow2d.h"
#include "game/map/zones/SupportArrow3d.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/map/zones/WaterRenderer2d.h"
#include "game/map/zones/ZoneGroup2d.h"
#include "game/map/zones/ZoneGroup3d.h"
#include "game/map/zones/ZoneGroups.h"

// The list stands at global scope, so every class carries its full namespace: most live in
// korvun::game, but Brisel is in korvun::brisel and ScreenGrabCamera in korvun::engine. A class
// added here also needs its header among the includes above, because its name must be declared
// before this point. Some names, such as DamOverlay and Widget3d, have no header called after them
// and come in through one of the others. MapDot is absent because it has pure virtual methods and
// cannot be created itself. MapEffects, MapDecals and MapGround are listed although code also adds
// them to entities at run time.
ENG_COMPONENT_LIBRARY(game_map, korvun::game::ZoneRenderer2d, korvun::game::ZoneRenderer3d, korvun::game::ZoneEffects3d,
    korvun::game::ZoneEffectsGroup3d, korvun::game::ZoneLooks, korvun::game::ZoneNames, korvun::game::ZoneRain,
    korvun::game::DotSprites, korvun::game::Birds, korvun::game::Goats, korvun::game::City, korvun::game::CityDot,
    korvun::game::DumbDot, korvun::game::MapEffects, korvun::game::MapDecals, korvun::game::Field3d,
    korvun::game::MapWidgets, korvun::game::Field, korvun::game::Fields, korvun::game::FieldOverlays,
    korvun::game::AnimationMachine, korvun::game::SoundMachine, korvun::game::Clouds2d, korvun::game::Clouds3d,
    korvun::game::Hinterlands, korvun::game::PeaceBar, korvun::game::OverlaySystem, korvun::game::OverlaySystem2d,
    korvun::game::OverlaySystem3d, korvun::game::WorldOverlaySystem, korvun::game::MapOverlays, korvun::game::Overlay,
    korvun::game::Bridge, korvun::game::BridgeOverlays, korvun::game::ProjectOverlays, korvun::game::VolcanoOverlays,
    korvun::game::DamOverlay, korvun::game::UrbanOverlay, korvun::game::UrbanOverlay3d, korvun::game::Widget3d,
    korvun::game::DamOverlay3d, korvun::game::EruptionOverlay, korvun::game::TownOverlays, korvun::game::Road2d,
    korvun::game::Road3d, korvun::game::Notifications2d, korvun::game::Notifications3d,
    korvun::game::VerticalNotifications2d, korvun::game::VerticalNotifications3d, korvun::game::SupportArrows,
    korvun::game::SupportArrow2d, korvun::game::FloodRenderer, korvun::game::WaterAnimator, korvun::game::GlitchEffect,
    korvun::brisel::Brisel, korvun::game::SupportArrow3d, korvun::game::WaterController, korvun::game::WaterRenderer2d,
    korvun::game::ZoneGroup, korvun::game::ZoneGroup2d, korvun::game::ZoneGroup3d, korvun::game::ZoneGroups,
    korvun::game::MultiplayerPingZoneGroup, korvun::game::MapGround, korvun::game::Grayscale,
    korvun::game::ScreenSpaceFootprint, korvun::game::RebelSupportLineCap, korvun::engine::ScreenGrabCamera)
