// The looks of a map zone over its fill: the scanner grid (SHOWSCANNER) scrolling with the map's clock and faded
// by "_AlphaGrid", the diagonal bars (SHOWBARS) faded by "_AlphaBars", the selected look (ZONESELECTED), the
// selection pulse "_Selected" x "_SelectionValue", the hex lattice (HEX_LATTICE) faded by "_HexBlend" and
// "_Desaturate". Each look also raises the alpha, so a see-through decoration over the desktop terrain shows it as
// well as a fill.
uniform float _AlphaGrid;
uniform float _AlphaBars;
uniform float _Selected;
uniform float _SelectionValue;
uniform float _Desaturate;
uniform float _HexBlend;
uniform float _HexSize;

// 1 on the edges of the hexes of the map's lattice, 0 inside them.
float HexEdge(vec2 p)
{
    const vec2 s = vec2(1.0, 1.7320508);
    vec4 centres = floor(vec4(p, p - vec2(0.5, 1.0)) / s.xyxy) + 0.5;
    vec4 offsets = vec4(p - centres.xy * s, p - (centres.zw + 0.5) * s);
    vec2 q = abs(dot(offsets.xy, offsets.xy) < dot(offsets.zw, offsets.zw) ? offsets.xy : offsets.zw);
    return smoothstep(0.44, 0.5, max(dot(q, s * 0.5), q.x));
}

// The zone's own marks: the scanner grid, the bars and the selected look.
vec4 ZoneMarks(vec4 c)
{
// Each look is skipped while faded out: at rest it changes nothing, and the software rasteriser then spares its
// per-pixel work.
#if defined(SHOWSCANNER) || defined(_SHOWSCANNER_ON)
    if (_AlphaGrid > 0.0) {
        float grid = max(step(0.92, fract(v_world.x * 0.05)), step(0.92, fract(v_world.y * 0.05 + _AnimationElapsedTime * 0.5)));
        float gridAlpha = grid * clamp(_AlphaGrid, 0.0, 1.0);
        c.rgb = mix(c.rgb, vec3(1.0), gridAlpha * 0.6);
        c.a = max(c.a, gridAlpha * 0.6);
    }
#endif
#if defined(SHOWBARS) || defined(_SHOWBARS_ON)
    if (_AlphaBars > 0.0) {
        float bars = step(0.5, fract((v_world.x + v_world.y) * 0.04 - _AnimationElapsedTime));
        float barsAlpha = bars * clamp(_AlphaBars, 0.0, 1.0);
        c.rgb = mix(c.rgb, c.rgb * 0.55, barsAlpha);
        c.a = max(c.a, barsAlpha * 0.45);
    }
#endif
#if defined(ZONESELECTED)
    c.rgb = mix(c.rgb, vec3(1.0), 0.35);
#endif
    return c;
}

float ZoneSelection()
{
    return clamp(_Selected * _SelectionValue, 0.0, 1.0);
}

// How much of the hex lattice's white shows: none while it is faded out, or without HEX_LATTICE, the program of
// the looks that show it (the software rasteriser still works out a branch that all its pixels skip).
float ZoneLattice()
{
    float hex = 0.0;
#if defined(HEX_LATTICE)
    if (_HexBlend > 0.0) hex = HexEdge(v_world.xy / max(_HexSize, 1.0)) * clamp(_HexBlend, 0.0, 1.0) * 0.5;
#endif
    return hex;
}

vec4 ZoneDesaturated(vec4 c)
{
    if (_Desaturate > 0.0) c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_Desaturate, 0.0, 1.0));
    return c;
}

vec4 ZoneEffects(vec4 c)
{
    c = ZoneMarks(c);
    float selection = ZoneSelection();
    if (selection > 0.0) {
        c.rgb = mix(c.rgb, vec3(1.0), selection);
        c.a = max(c.a, selection);
    }
    float hex = ZoneLattice();
    c.rgb = mix(c.rgb, vec3(1.0), hex);
    c.a = max(c.a, hex);
    return ZoneDesaturated(c);
}

// The selection pulse and the hex lattice alone, as a white coat laid over a look: the coat's alpha.
float ZoneCoat()
{
    return max(ZoneSelection(), ZoneLattice());
}

// A coat of white with alpha `coat` laid over `under`, as blending the one over the other would give.
vec4 CoatOver(vec4 under, float coat)
{
    float alpha = 1.0 - (1.0 - under.a) * (1.0 - coat);
    vec3 colour = alpha > 0.0 ? (under.rgb * under.a * (1.0 - coat) + vec3(coat)) / alpha : under.rgb;
    return vec4(colour, alpha);
}
