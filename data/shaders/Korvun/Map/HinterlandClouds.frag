// The ring of clouds over the map's edges: the "_Clouds" picture, clear over the map and thick at the rim.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _Clouds;

void main()
{
    o_colour = Finish(texture(_Clouds, v_uv0) * v_colour * _Color);
}
