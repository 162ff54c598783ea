// The looks of a map zone over its fill: the scanner grid (SHOWSCANNER) scrolling with the map's clock and faded
// by "_AlphaGrid", the diagonal bars (SHOWBARS) faded by "_AlphaBars", the selected look (ZONESELECTED), the
// selection pulse "_Selected" x "_SelectionValue", the hex lattice faded by "_HexBlend" and "_Desaturate". Each
// look also raises the alpha, so a see-through decoration over the desktop terrain shows it as well as a fill.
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

vec4 ZoneEffects(vec4 c)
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
    float selection = clamp(_Selected * _SelectionValue, 0.0, 1.0);
    if (selection > 0.0) {
        c.rgb = mix(c.rgb, vec3(1.0), selection);
        c.a = max(c.a, selection);
    }
    if (_HexBlend > 0.0) {
        float hex = HexEdge(v_world.xy / max(_HexSize, 1.0)) * clamp(_HexBlend, 0.0, 1.0);
        c.rgb = mix(c.rgb, vec3(1.0), hex * 0.5);
        c.a = max(c.a, hex * 0.5);
    }
    if (_Desaturate > 0.0) c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_Desaturate, 0.0, 1.0));
    return c;
}
