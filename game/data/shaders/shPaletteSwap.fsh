// The palette swap: a texel equal to a colour of the palette's first
// column takes the colour in the same row of column palette_index. The
// first matching row from the top wins; other texels stay as they are.
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D lf_BaseTexture;
uniform sampler2D palette_texture;
uniform vec2 texel_size;
uniform vec4 palette_UVs;
uniform float palette_index;
void main() {
    vec4 texel = texture2D(lf_BaseTexture, v_vTexcoord);
    // A palette without rows (no texel height) would never end the scan.
    for (float v = palette_UVs.y; texel_size.y > 0.0 && v < palette_UVs.w; v += texel_size.y) {
        if (distance(texel, texture2D(palette_texture, vec2(palette_UVs.x, v))) <= 0.004) {
            texel = texture2D(palette_texture, vec2(palette_UVs.x + texel_size.x * palette_index, v));
            break;
        }
    }
    gl_FragColor = texel * v_vColour;
}
