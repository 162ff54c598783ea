// A support arrow's strip: chevrons of "_Texture" repeated "_Norm" times from its start (second texture
// coordinate 0) to its end (1). The background line shows every chevron in "_Color"; with PULSE only the
// chevrons near "_Offset" (a sweep from -1 to "_Norm") light up, so a pulse runs along the arrow.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _Texture;
uniform float _Norm;
uniform float _Offset;

void main()
{
    float along = v_uv0.y * _Norm;
    vec4 chevron = texture(_Texture, vec2(v_uv0.x, fract(along)));
    float a = chevron.a;
#if defined(PULSE)
    a *= clamp(1.0 - abs(along - _Offset) / 1.5, 0.0, 1.0);
#endif
    o_colour = Finish(vec4(_Color.rgb, _Color.a * a));
}
