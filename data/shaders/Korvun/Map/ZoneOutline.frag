// A zone's highlight outline on the map: drawn only while "ZONESELECTED" is on (the zone may take what the player
// drags), in its vertex colours and tint.
#include "shaders/Korvun/Include/Common"

void main()
{
#if defined(ZONESELECTED)
    o_colour = Finish(v_colour * _Color);
#else
    discard;
#endif
}
