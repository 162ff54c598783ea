// A group of zones drawn with the world map picture "_WorldMap" at the first UV set.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _WorldMap;

void main()
{
    vec4 c = v_colour * _Color;
    c *= texture(_WorldMap, v_uv0);
    o_colour = Finish(c);
}
