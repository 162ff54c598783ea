// The looks of a map zone over its fill: the scanner grid (SHOWSCANNER) scrolling with the map's clock and faded
// by "_AlphaGrid", the diagonal bars (SHOWBARS) faded by "_AlphaBars", the selected look (ZONESELECTED), the
// selection pulse "_Selected" x "_SelectionValue", and "_Desaturate".
uniform float _AlphaGrid;
uniform float _AlphaBars;
uniform float _Selected;
uniform float _SelectionValue;
uniform float _Desaturate;

vec4 ZoneEffects(vec4 c)
{
#if defined(SHOWSCANNER) || defined(_SHOWSCANNER_ON)
    float grid = max(step(0.92, fract(v_world.x * 4.0)), step(0.92, fract(v_world.y * 4.0 + _AnimationElapsedTime * 0.5)));
    c.rgb = mix(c.rgb, vec3(1.0), grid * clamp(_AlphaGrid, 0.0, 1.0) * 0.5);
#endif
#if defined(SHOWBARS) || defined(_SHOWBARS_ON)
    float bars = step(0.5, fract((v_world.x + v_world.y) * 2.0 - _AnimationElapsedTime));
    c.rgb = mix(c.rgb, c.rgb * 0.6, bars * clamp(_AlphaBars, 0.0, 1.0));
#endif
#if defined(ZONESELECTED)
    c.rgb = mix(c.rgb, vec3(1.0), 0.35);
#endif
    c.rgb = mix(c.rgb, vec3(1.0), clamp(_Selected * _SelectionValue, 0.0, 1.0));
    c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_Desaturate, 0.0, 1.0));
    return c;
}
