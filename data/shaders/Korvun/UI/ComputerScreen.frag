// The desk's computer screen: the chosen map's picture ("_MapTexture") fades to the dark tube as "_Fade" goes to 1,
// and the screen's frame and grid show as "_InfoGraphics" goes to 1 (a locked map's screen shows neither).
#include "shaders/Korvun/Include/Common"

uniform sampler2D _MapTexture;
uniform float _Fade;
uniform float _InfoGraphics;

void main()
{
    vec2 uv = v_uv0;
    vec3 picture = texture(_MapTexture, uv).rgb;
    vec3 tube = vec3(0.024, 0.07, 0.047);
    vec3 c = mix(picture, tube, clamp(_Fade, 0.0, 1.0));
    float info = clamp(_InfoGraphics, 0.0, 1.0);
    vec2 cell = abs(fract(uv * vec2(12.0, 8.0)) - 0.5);
    float grid = step(0.47, max(cell.x, cell.y));
    vec2 edge = min(uv, 1.0 - uv);
    float frame = step(min(edge.x, edge.y), 0.012);
    c = mix(c, vec3(0.45, 0.95, 0.55), info * (0.10 * grid + 0.85 * frame));
    o_colour = Finish(vec4(c, 1.0) * v_colour * _Color);
}
