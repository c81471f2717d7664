VARYING vec2 uv;

// Map imagery looks washed out under the scene's lights: raise its saturation.
void MAIN()
{
    vec3 color = texture(someTextureMap, uv).rgb;
    float luminance = dot(color, vec3(0.2125, 0.7154, 0.0721));
    FRAGCOLOR = vec4(mix(vec3(luminance), color, 1.5), 1.0);
}
