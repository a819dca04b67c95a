// Immediate-mode 2D shapes and the script primitive builder. Shapes go
// straight into the open vertex batch with the white texture, so long runs
// of one primitive type become one draw call; only clearing flushes.
// Colours are 0xBBGGRR taken with the current alpha unless named ARGB.
#pragma once

#include <cstdint>

// Added to the far coordinates of shapes so that they cover their last
// pixel; 1.0 each.
extern float GR_PrimitiveOffsetX;
extern float GR_PrimitiveOffsetY;

// Start-up: circle precision 24.
void GR_Draw_Primitives_Init();
// Clamped to 4..64, then down to a multiple of 4; rebuilds the tables.
void GR_Draw_SetCirclePrecision(int32_t precision);
int32_t GR_Draw_GetCirclePrecision();

// Colours 0xAABBGGRR.
void GR_Draw_Clear(uint32_t colour);
void GR_Draw_Clear_Alpha(uint32_t colour, float alpha);

void GR_Draw_Point(float x, float y);
void GR_Draw_Point_Colour(float x, float y, uint32_t colour);
void GR_Draw_Line(float x1, float y1, float x2, float y2);
void GR_Draw_Line_Colour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void GR_Draw_Line_Width(float x1, float y1, float x2, float y2, float width);
void GR_Draw_Line_Width_Colour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                               uint32_t colour2);
void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
// Corners top-left, top-right, bottom-right, bottom-left.
void GR_Draw_Rectangle_Colour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                              uint32_t colour3, uint32_t colour4, bool outline);
void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void GR_Draw_Triangle_Colour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                             uint32_t colour2, uint32_t colour3, bool outline);
void GR_Draw_EllipseARGB(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_Circle(float x, float y, float radius, bool outline);
void GR_Draw_Circle_Colour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void GR_Draw_Ellipse_Colour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_RoundRectARGB(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                           uint32_t edge, bool outline);
void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, bool outline);
void GR_Draw_RoundRect_Colour(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                              uint32_t edge, bool outline);
void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up);
// Direction 0 grows right, 1 left, 2 down, 3 up; amount 0..100.
void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                       uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder);

// The script primitive builder: at most GR_PRIMITIVE_MAX_VERTS vertices;
// later ones are dropped. The handle is -1 (untextured), a texture id, or a
// texture-page entry handle; anything else is a fatal runtime error.
constexpr int32_t GR_PRIMITIVE_MAX_VERTS = 1001;
void GR_Primitive_Begin(int32_t type, int64_t handle);
void GR_Primitive_Vertex(float x, float y);
void GR_Primitive_Vertex_Colour(float x, float y, uint32_t colour, float alpha);
void GR_Primitive_Vertex_Texture(float x, float y, float u, float v);
void GR_Primitive_Vertex_Texture_Colour(float x, float y, float u, float v, uint32_t colour, float alpha);
void GR_Primitive_End();
int32_t GR_Primitive_VertexCount();
