/*
 * Holds compile-time colour constants in three groups: the general ones directly in the class, the
 * map's in Minimap and the charts' in Graphs. Nothing here has state or needs an instance, and a
 * changed value takes effect only in code that is compiled again. Channels are red, green, blue
 * and alpha as fractions of 1, many of them rounded from steps of 255: 0.321569 is 82/255. Entries
 * built from Named follow the shared base palette, while the others stand on their own literals.
 */
#pragma once

#include "foundation/core/Colors.h"

#include "eng/core/Math.h"

namespace korvun::game {

/// The game's palette: the named colours and two alphas that the in-game interface, the map and the units share,
/// with the region minimap's palette and the chart series' palette beside it. Some channels lie above 1 on purpose;
/// the display clamps them.
class CustomColors {
    using Color = eng::Color;
    using Named = korvun::engine::Colors;

public:
    // The three support arrows share the alpha 0.7 but each spells it out, so a change of their
    // opacity has to be made in all three.
    static constexpr Color IntSoldierSupportArrow { 0.0f, 1.0f, 1.0f, 0.7f };
    static constexpr Color NatSoldierSupportArrow { 0.321569f, 0.952941f, 0.117647f, 0.7f };
    static constexpr Color FortSupportArrow { 0.301961f, 0.878431f, 0.117647f, 0.7f };
    static constexpr Color RebelDot { 1.0f, 1.0f, 1.0f, 1.0f };
    static constexpr Color ArmyDot { 0.0f, 1.0f, 0.0f, 1.0f };
    // A bare alpha without a colour, like the one below it; the code that uses it has to supply
    // red, green and blue.
    static constexpr float SoldierMovementAlpha = 0.75f;
    static constexpr float SoldierWithdrawAlpha = 0.5f;
    // The console colours come in pairs: the background is translucent at 0.4 and the icon opaque.
    // The two differ in their red, green and blue as well, so an icon colour cannot be had by
    // raising its background's alpha.
    static constexpr Color CenterConsoleRedBackground { 0.776471f, 0.019608f, 0.215686f, 0.4f };
    static constexpr Color CenterConsoleRedIcon { 0.528302f, 0.107355f, 0.180392f, 1.0f };
    static constexpr Color CenterConsoleGreenBackground { 0.270588f, 0.94902f, 0.352941f, 0.4f };
    static constexpr Color CenterConsoleGreenIcon { 0.188235f, 0.533333f, 0.101961f, 1.0f };
    static constexpr Color CenterConsoleNeutralBackground { 0.54717f, 0.448623f, 0.276166f, 0.4f };
    static constexpr Color CenterConsoleNeutralIcon { 0.528302f, 0.528302f, 0.221787f, 1.0f };
    static constexpr Color CenterConsoleLessDark { 0.5f, 0.5f, 0.5f, 1.0f };
    static constexpr Color IntelEyeColor1 { 0.0f, 0.52549f, 0.588235f, 1.0f };
    static constexpr Color IntelEyecolor2 { 0.313726f, 0.823529f, 0.886275f, 1.0f };
    // Red lies above 1, which matters if the colour is scaled before it is shown: at half strength
    // red is still about 0.99, while green falls to about 0.25.
    static constexpr Color InflationHigh { 1.983051f, 0.494118f, 0.52549f, 1.0f };
    static constexpr Color InflationMed { 1.0f, 0.368627f, 0.0f, 1.0f };
    static constexpr Color InflationLow { 0.337255f, 0.494118f, 0.290196f, 1.0f };
    // White at three quarters opacity; with ordinary alpha blending a quarter of the map below
    // still shows through.
    static constexpr Color ZoneBorderColor { 1.0f, 1.0f, 1.0f, 0.75f };
    // Backgrounds and texts are matched by priority, four of each. The priority shows in the
    // background alone, since the four texts are the same black; a darker background would need
    // its text changed too.
    static constexpr Color NewsBackgroundLowPriority { 1.0f, 1.0f, 1.0f, 1.0f };
    static constexpr Color NewsBackroundMediumPriority { 1.0f, 0.909804f, 0.439216f, 1.0f };
    static constexpr Color NewsBackgroundHighPriority { 1.0f, 0.211765f, 0.32549f, 1.0f };
    static constexpr Color NewsBackgroundRealPriority { 0.4f, 0.85098f, 1.0f, 1.0f };
    static constexpr Color NewsTextLowPriority { 0.0f, 0.0f, 0.0f, 1.0f };
    static constexpr Color NewsTextMediumPriority { 0.0f, 0.0f, 0.0f, 1.0f };
    static constexpr Color NewsTextHighPriority { 0.0f, 0.0f, 0.0f, 1.0f };
    static constexpr Color NewsTextRealPriority { 0.0f, 0.0f, 0.0f, 1.0f };
    static constexpr Color PeaceIcon { 0.258824f, 0.176471f, 0.101961f, 1.0f };
    static constexpr Color PositivePeace { 1.0f, 0.968627f, 0.901961f, 0.8f };
    // Taken from the base palette, so its alpha comes from there too, unlike PositiveAuthority,
    // which sets its own 0.8.
    static constexpr Color AuthorityIcon = Named::White;
    static constexpr Color PositiveAuthority { 0.219608f, 0.823529f, 0.643137f, 0.8f };
    static constexpr Color NegativePopup = Named::Red;
    static constexpr Color DORuvTextColor { 0.247059f, 0.164706f, 0.090196f, 1.0f };
    static constexpr Color RebelSupport { 0.92549f, 0.223529f, 0.290196f, 1.0f };

    /// The region minimap and its shading profiles. The colours of zones and their looks carry the table's own
    /// `alpha`.
    class Minimap {
    public:
        // Declared ahead of the colours that use it as their fourth channel. Lowering it to 0.5
        // would make urban, highway and rebelZone half transparent, but not highTravel,
        // hinterlands, border, water or noIntel, which write 1.0f themselves.
        static constexpr float alpha = 1.0f;
        static constexpr Color highTravel { 0.223529f, 0.67451f, 0.67451f, 1.0f };
        static constexpr Color insurgentTakeover { 0.945098f, 0.27451f, 0.172549f, alpha };
        static constexpr Color insurgentTakeoverHigh { 0.764706f, 0.145098f, 0.05098f, alpha };
        static constexpr Color urban { 0.858824f, 0.439216f, 0.513726f, alpha };
        static constexpr Color rural { 0.858824f, 0.576471f, 0.439216f, alpha };
        static constexpr Color remote { 0.858824f, 0.788235f, 0.439216f, alpha };
        static constexpr Color highway { 0.4f, 0.6f, 0.8f, alpha };
        static constexpr Color hinterlands { 0.670588f, 0.560784f, 0.372549f, 1.0f };
        static constexpr Color border { 0.827451f, 0.686275f, 0.513726f, 1.0f };
        // Blue lies above 1, so darkening the water by half leaves blue at about 0.62 rather than
        // 0.5.
        static constexpr Color water { 0.286275f, 0.792157f, 1.236364f, 1.0f };
        static constexpr Color neutralZone { 0.937255f, 0.909804f, 0.901961f, alpha };
        static constexpr Color urbanZone { 0.509804f, 0.560784f, 0.568627f, alpha };
        static constexpr Color ruralzone { 0.313726f, 0.537255f, 0.176471f, alpha };
        static constexpr Color desertZone { 0.956863f, 0.686275f, 0.0f, alpha };
        static constexpr Color remoteZone { 0.478431f, 0.305882f, 0.0f, alpha };
        static constexpr Color rebelZone { 0.94902f, 0.32549f, 0.313726f, alpha };
        static constexpr Color playerZone { 0.607843f, 0.823529f, 0.333333f, alpha };
        // Only the red, green and blue of the base black are taken; the alpha is fixed at 1
        // whatever the base palette gives.
        static constexpr Color noIntel { Named::Black.r, Named::Black.g, Named::Black.b, 1.0f };
        static constexpr Color negativeZone { 0.858824f, 0.164706f, 0.294118f, alpha };
        static constexpr Color positiveZone { 0.309804f, 0.698039f, 0.172549f, alpha };
        // This and the next three are plain base colours and do not follow the table's alpha.
        // trail and populationLevel are the same green, so the two cannot be told apart by colour
        // alone.
        static constexpr Color road = Named::Red;
        static constexpr Color tarmac = Named::Yellow;
        static constexpr Color trail = Named::Green;
        static constexpr Color populationLevel = Named::Green;
    };

    /// The statistics card's chart series and the reputation-change bundles.
    class Graphs {
    public:
        // The series colours in this class are all opaque, so where two lines cross the one drawn
        // later hides the other.
        static constexpr Color authLossInsurgent { 0.85f, 0.0f, 0.11f, 1.0f };
        static constexpr Color authLossDeployment { 0.0f, 0.8f, 0.8f, 1.0f };
        static constexpr Color authLossCorruption { 0.5f, 0.08f, 0.0f, 1.0f };
        static constexpr Color authLossStability { 0.81f, 0.81f, 0.0f, 1.0f };
        static constexpr Color authLossGov { 0.07f, 0.24f, 0.0f, 1.0f };
        static constexpr Color authLossPerkTechs { 1.0f, 0.75f, 0.27f, 1.0f };
        static constexpr Color authGainGov { 0.67f, 0.94f, 0.0f, 1.0f };
        static constexpr Color authGainZone { 0.73f, 0.93f, 0.2f, 1.0f };
        static constexpr Color defaultLine { 0.219608f, 0.85098f, 0.768627f, 1.0f };
        // The same values as Minimap's border, but a separate literal: changing one leaves the
        // other as it is.
        static constexpr Color neutralSupporter { 0.827451f, 0.686275f, 0.513726f, 1.0f };
        static constexpr Color rebelSupporter { 1.0f, 0.329412f, 0.0f, 1.0f };
        static constexpr Color govSupporter { 0.498039f, 0.843137f, 0.47451f, 1.0f };
        static constexpr Color corruption { 0.588235f, 0.023529f, 0.05098f, 1.0f };
        // Close to PositiveAuthority but not equal to it, and opaque where that one has alpha 0.8.
        static constexpr Color authority { 0.188235f, 0.823529f, 0.635294f, 1.0f };
        static constexpr Color stabilityProgress { 0.623529f, 0.866667f, 0.545098f, 1.0f };
        static constexpr Color stability { 0.262745f, 0.556863f, 0.160784f, 1.0f };
        static constexpr Color money { 0.886275f, 0.776471f, 0.164706f, 1.0f };
        static constexpr Color corruptionRisk { 1.0f, 0.517647f, 0.541176f, 1.0f };
        static constexpr Color annualBudget { 0.952941f, 0.980392f, 0.639216f, 1.0f };
        static constexpr Color inflation { 0.87451f, 0.360784f, 0.078431f, 1.0f };
        static constexpr Color peaceprogress { 0.505882f, 0.94902f, 0.282353f, 1.0f };
        static constexpr Color support { 0.8f, 0.68f, 0.04f, 1.0f };
    };
};

} // namespace korvun::game
