// Passes the quad through: position by the world-view-projection matrix,
// colour and texture coordinate unchanged.
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform mat4 lf_Matrices[5];
void main() {
    gl_Position = lf_Matrices[4] * vec4(in_Position, 1.0);
    v_vColour = in_Colour;
    v_vTexcoord = in_TextureCoord;
}
