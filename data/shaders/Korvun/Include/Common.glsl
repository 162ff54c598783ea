// What every fragment stage of the game's shaders reads: the engine's standard vertex outputs, the tint and the
// clock the map animates by.
in vec2 v_uv0;
in vec2 v_uv1;
in vec4 v_colour;
in vec3 v_world;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _AnimationElapsedTime;

vec3 Grey(vec3 c)
{
    return vec3(dot(c, vec3(0.299, 0.587, 0.114)));
}

#if defined(GRAYSCALE)
uniform float _GrayIntensity;
#endif

// The last step of every game shader: "_GrayIntensity" of 1 leaves no hue. A look with TWO_COATS is laid over
// what lies under it as two coats of its colour would be, in one pass.
vec4 Finish(vec4 c)
{
#if defined(GRAYSCALE)
    c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_GrayIntensity, 0.0, 1.0));
#endif
#if defined(TWO_COATS)
    c.a = c.a * (2.0 - c.a);
#endif
    return c;
}
