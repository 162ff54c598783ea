// A zone's fill on the map: its vertex colours and tint with the zone looks.
#include "shaders/Korvun/Include/Common"
#include "shaders/Korvun/Include/ZoneEffects"

void main()
{
    o_colour = Finish(ZoneEffects(v_colour * _Color));
}
