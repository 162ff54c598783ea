// A zone's fill on the map: its vertex colours and tint with the zone looks. With WITH_COAT the selection pulse and
// the hex lattice are laid over the rest as a white coat, as a second see-through layer over it would be, in one
// pass: the desktop's ground draws its zones once rather than twice.
#include "shaders/Korvun/Include/Common"
#include "shaders/Korvun/Include/ZoneEffects"

void main()
{
#if defined(WITH_COAT)
    vec4 coat = Finish(vec4(1.0, 1.0, 1.0, ZoneCoat()));
    o_colour = CoatOver(Finish(ZoneDesaturated(ZoneMarks(v_colour * _Color))), coat.a);
#else
    o_colour = Finish(ZoneEffects(v_colour * _Color));
#endif
}
