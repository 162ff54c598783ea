// The desktop terrain, and what lies on it under the zones' ground, with that ground laid over it in the same
// pass: "_GroundPicture" holds the zones' tints and marks seen from above, as premultiplied colour over a clear
// picture, over the map's area "_GroundArea" (its corner, then one over its size). A second see-through layer
// over the map would shade every pixel of it again. WITH_PICTURE: a see-through picture on the ground (the
// decals), which the ground's tint covered as it covers the terrain.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _GroundPicture;
uniform vec4 _GroundArea;
#if defined(WITH_PICTURE)
uniform sampler2D _MainTex;
#endif

void main()
{
    vec4 land = v_colour * _Color;
#if defined(WITH_PICTURE)
    land *= texture(_MainTex, v_uv0);
#endif
    vec4 ground = texture(_GroundPicture, (v_world.xy - _GroundArea.xy) * _GroundArea.zw);
    o_colour = vec4(land.rgb * (1.0 - ground.a) + ground.rgb, land.a);
}
