// A desktop farm field: bare soil that greens with its second UV set's u and ripens with its v, in furrows across
// the world, shown by its vertex colours' alpha (in the vertices, so that the map's fields draw as one mesh).
#include "shaders/Korvun/Include/Common"

void main()
{
    vec3 soil = vec3(0.55, 0.42, 0.27);
    vec3 green = vec3(0.36, 0.62, 0.26);
    vec3 ripe = vec3(0.86, 0.74, 0.36);
    vec3 crop = mix(mix(soil, green, clamp(v_uv1.x, 0.0, 1.0)), ripe, clamp(v_uv1.y, 0.0, 1.0));
    float furrow = step(0.5, fract((v_world.x + v_world.y) * 0.25));
    vec3 c = mix(soil * 0.85, crop, 0.35 + 0.65 * furrow);
    o_colour = Finish(vec4(c, 1.0) * v_colour * _Color);
}
