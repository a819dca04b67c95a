// Moving one instance directly: snapping, moving towards a point, moving to
// contact with or out of other instances, bouncing, wrapping around the
// room, and the straight and potential-field steps and the paths recorded
// from them. Every position change goes through the instance's setters, so
// the bounding box and the spatial index follow.
#pragma once

#include <cstdint>

class CInstance;
class CPath;

// ---- direct moves -------------------------------------------------------------------------

// Up to 100 random candidate places, snapped; the first free of solids wins.
void Motion_Random(CInstance* instance, int32_t hsnap, int32_t vsnap);
bool Motion_PlaceSnapped(const CInstance* instance, float hsnap, float vsnap);
void Motion_Snap(CInstance* instance, float hsnap, float vsnap);
void Motion_TowardsPoint(CInstance* instance, float x, float y, float speed);
// Steps of one pixel in the direction while the next place is free; at most
// maxdist steps (1000 when maxdist <= 0). `all` tests every instance, else
// only solids.
void Motion_Contact(CInstance* instance, float direction, float maxdist, bool all);
// Steps of one pixel while the place is not free, within the same limit.
void Motion_Outside(CInstance* instance, float direction, float maxdist, bool all);
void Motion_Bounce(CInstance* instance, bool advanced, bool all);
// move_wrap: by the room's size plus twice the margin.
void Motion_WrapMargin(CInstance* instance, bool hor, bool vert, float margin);
// The wrap action: by the room's size plus the sprite's scaled size, in the
// direction of motion.
void Motion_Wrap(CInstance* instance, bool hor, bool vert);

// ---- straight and potential-field steps --------------------------------------------------

struct PotentialSettings {
    float maxrot;
    float rotstep;
    float ahead;
    bool onspot;
};
extern PotentialSettings g_PotentialSettings;

// Degrees counter-clockwise with y down; 0 for no offset.
double Motion_PointDirection(double x1, double y1, double x2, double y2);
// The smaller angle between the two, 0 .. 180.
double Motion_AngleDifference(double a, double b);
// Target -3 with checkall tests every instance, -3 without only solids;
// any other target tests instances of that target.
bool Motion_IsPlaceFree(CInstance* instance, float x, float y, int32_t target, bool checkall);
// Each is true once the goal is reached.
bool Motion_LinearStep(CInstance* instance, float x, float y, float stepsize, int32_t target, bool checkall);
bool Motion_PotentialStep(CInstance* instance, float x, float y, float stepsize, int32_t target, bool checkall);
// Values below 1 are stored as 1.
void Motion_PotentialSettings(float maxrot, float rotstep, float ahead, bool onspot);
// The walk recorded into the path; the instance ends where it started,
// facing as it did. 1 when the goal was reached.
int32_t Motion_LinearPath(CInstance* instance, CPath* path, float x, float y, float stepsize, int32_t target,
                          bool checkall);
int32_t Motion_PotentialPath(CInstance* instance, CPath* path, float x, float y, float stepsize, float factor,
                             int32_t target, bool checkall);
