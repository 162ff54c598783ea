// Interface pictures and sprites that fill from one look to another: the from-look is "_MainTex" x "_From", the
// to-look "_SecondTex" (with USE_SECOND_TEXTURE, else "_MainTex") x "_To". "_Fill" splits them horizontally,
// vertically or around "_Pivot" (radially), FLIP turning the direction, or blends them (_FILLMODE_TRANSPARENCY).
#include "shaders/Korvun/Include/Common"

uniform sampler2D _MainTex;
uniform sampler2D _SecondTex;
uniform vec4 _From;
uniform vec4 _To;
uniform float _Fill;
uniform vec4 _Pivot;

float FillCoordinate(vec2 uv)
{
#if defined(_FILLMODE_VERTICAL)
    float t = uv.y;
#elif defined(_FILLMODE_RADIAL)
    vec2 d = uv - _Pivot.xy;
    float t = (atan(d.x, d.y) + 3.14159265) / 6.28318531;
#else
    float t = uv.x;
#endif
#if defined(FLIP)
    t = 1.0 - t;
#endif
    return t;
}

void main()
{
    vec4 c = v_colour * _Color;
    vec4 from_look = texture(_MainTex, v_uv0) * _From;
#if defined(USE_SECOND_TEXTURE)
    vec4 to_look = texture(_SecondTex, v_uv0) * _To;
#else
    vec4 to_look = texture(_MainTex, v_uv0) * _To;
#endif
#if defined(_FILLMODE_TRANSPARENCY)
    c *= mix(from_look, to_look, clamp(_Fill, 0.0, 1.0));
#else
    c *= FillCoordinate(v_uv0) <= _Fill ? to_look : from_look;
#endif
    o_colour = Finish(c);
}
