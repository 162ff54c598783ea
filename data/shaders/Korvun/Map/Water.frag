// A lake or river, and a river's flood: its vertex colour and tint with ripples drifting on the map's water clock
// "_AnimTime" (RIPPLES; one cycle of five seconds), a flood's muddy water ("_Flood"), a drought's dry bed
// ("_DroughtIntensity"), faded by "_Alpha" and greyed by "_Desaturate" and the GRAYSCALE intensity.
#include "shaders/Korvun/Include/Common"

uniform float _AnimTime;
uniform float _FlowSpeed;
uniform float _Flood;
uniform float _DroughtIntensity;
uniform float _Alpha;
uniform float _Desaturate;

void main()
{
    vec4 c = v_colour * _Color;
#if defined(RIPPLES)
    // Whole turns of the wave per cycle, so the ripples run on seamlessly when the clock starts again.
    float turns = max(1.0, floor(_FlowSpeed * 20.0 + 0.5));
    float phase = _AnimTime * 1.2566371 * turns;
    float wave = sin(v_world.x * 0.11 + v_world.y * 0.07 - phase) * sin(v_world.y * 0.13 - v_world.x * 0.05 + phase * 0.5);
    float crest = smoothstep(0.55, 0.95, wave);
    c.rgb = mix(c.rgb, vec3(0.9, 0.95, 1.0), crest * mix(0.22, 0.1, clamp(_Flood, 0.0, 1.0)));
#endif
    c.rgb = mix(c.rgb, vec3(0.62, 0.55, 0.40), clamp(_DroughtIntensity, 0.0, 1.0) * 0.75);
    c.a *= clamp(_Alpha, 0.0, 1.0);
    if (_Desaturate > 0.0) c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_Desaturate, 0.0, 1.0));
    o_colour = Finish(c);
}
