// The four-colour display filter: the brightest channel of the picture's
// texel picks one of four shades, given on the scale 0 to 255. The texel's
// alpha and the draw's colour are not used.
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D lf_BaseTexture;
uniform vec3 u_color1;
uniform vec3 u_color2;
uniform vec3 u_color3;
uniform vec3 u_color4;
void main() {
    vec4 texel = texture2D(lf_BaseTexture, v_vTexcoord);
    float intensity = max(texel.r, max(texel.g, texel.b));
    vec3 shade = u_color1;
    if (intensity > 0.165) shade = u_color2;
    if (intensity > 0.495) shade = u_color3;
    if (intensity > 0.825) shade = u_color4;
    gl_FragColor = vec4(shade / 255.0, 1.0);
}
