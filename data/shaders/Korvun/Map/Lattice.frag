// The hex lattice of a zone: each cell's colour is a pixel of "_Lookup", read at the second UV set, under the zone
// looks.
#include "shaders/Korvun/Include/Common"
#include "shaders/Korvun/Include/ZoneEffects"

uniform sampler2D _Lookup;

void main()
{
    vec4 c = v_colour * _Color;
    c *= texture(_Lookup, v_uv1);
    o_colour = Finish(ZoneEffects(c));
}
