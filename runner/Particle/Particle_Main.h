// Particles: types that describe how particles look and move, systems that
// hold live particles and their emitters, the built-in effects made from
// runner-owned types and systems, and the shape textures they draw with.
//
// Types and systems are named by plain integer ids into growable tables; a
// freed slot is reused by the next creation. Every operation ignores an id
// that is out of range or empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DeviceTexture;

// Particle shapes (textures 0..13) and the plain white texture after them.
constexpr int32_t PARTICLE_SHAPE_COUNT = 14;
constexpr int32_t PARTICLE_WHITE_TEXTURE = 14;
constexpr int32_t PARTICLE_SHAPE_SIZE = 64;

// The depth the depth queries answer when no system is drawn automatically.
constexpr float PARTICLE_NO_DEPTH = -1e9f;

class CParticleType {
public:
    CParticleType() { Reset(); }
    // The defaults; the blend flag is left as it is.
    void Reset();

    int32_t sprite;
    uint8_t animate, stretch, randomFrame;
    int32_t shape;
    float sizeMin, sizeMax, sizeIncrease, sizeWiggle;
    float scaleX, scaleY;
    int32_t lifeMin, lifeMax;
    int32_t deathType, deathNumber;
    int32_t stepType, stepNumber;
    float speedMin, speedMax, speedIncrease, speedWiggle;
    float directionMin, directionMax, directionIncrease, directionWiggle;
    float gravityAmount;
    float gravityDirection;
    float orientationMin, orientationMax, orientationIncrease, orientationWiggle;
    uint8_t orientationRelative;
    int32_t colourMode;
    // Modes 0..2 and 5: colours 1..3 in the first three; mode 3: red, green,
    // blue min/max pairs; mode 4: hue, saturation, value min/max pairs.
    int32_t colour[6] = {};
    float alpha1, alpha2, alpha3;
    uint8_t additive = 0;
};

struct CParticle {
    uint8_t alive;
    int32_t type;
    int32_t age;
    int32_t life;
    float x, y;  // relative to the system's position
    float xprevious, yprevious;
    float speed, direction, angle;
    uint32_t colour;
    float alpha;
    float size;
    int32_t firstFrame;
    int32_t seed;  // 0..99999
};

struct CParticleEmitter {
    uint8_t inUse;
    int32_t streamNumber;
    float xmin, xmax, ymin, ymax;
    int32_t distribution;  // 0 linear, 1 Gaussian, 2 inverse Gaussian
    int32_t shape;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line
    int32_t streamType;
};

class CParticleSystem {
public:
    // Live particles are particles[0 .. count); records beyond the count stay
    // allocated for reuse.
    std::vector<CParticle> particles;
    int32_t count = 0;
    std::vector<CParticleEmitter> emitters;
    uint8_t oldToNew = 1;
    float depth = 0.0f;
    float x = 0.0f, y = 0.0f;
    uint8_t automaticUpdate = 1;
    uint8_t automaticDraw = 1;
    int32_t layerElement = -1;
};

// Room layers place particle systems as layer elements. The layer code
// installs these while room-layer mode is on; null members mean no layers.
struct ParticleLayerHooks {
    int32_t (*addElement)(int32_t system, float depth);  // the element id, or -1
    void (*removeElement)(int32_t elementId);
    void (*moveElement)(int32_t elementId, float depth);
};
extern ParticleLayerHooks g_ParticleLayerHooks;

// ---- types ------------------------------------------------------------------------------
int32_t ParticleType_Create();
void ParticleType_Destroy(int32_t id);
bool ParticleType_Exists(int32_t id);
CParticleType* ParticleType_Get(int32_t id);
void ParticleType_Reset(int32_t id);
void ParticleType_Shape(int32_t id, int32_t shape);
void ParticleType_Sprite(int32_t id, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Scale(int32_t id, float x, float y);
void ParticleType_Life(int32_t id, int32_t min, int32_t max);
void ParticleType_Step(int32_t id, int32_t number, int32_t type);
void ParticleType_Death(int32_t id, int32_t number, int32_t type);
void ParticleType_Speed(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Direction(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Orientation(int32_t id, float min, float max, float increase, float wiggle, bool relative);
void ParticleType_Gravity(int32_t id, float amount, float direction);
void ParticleType_Colour1(int32_t id, int32_t c);
void ParticleType_Colour2(int32_t id, int32_t c1, int32_t c2);
void ParticleType_Colour3(int32_t id, int32_t c1, int32_t c2, int32_t c3);
void ParticleType_ColourRGB(int32_t id, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax, int32_t bmin,
                            int32_t bmax);
void ParticleType_ColourHSV(int32_t id, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax, int32_t vmin,
                            int32_t vmax);
void ParticleType_ColourMix(int32_t id, int32_t c1, int32_t c2);
void ParticleType_Alpha1(int32_t id, float a);
void ParticleType_Alpha2(int32_t id, float a, float b);
void ParticleType_Alpha3(int32_t id, float a, float b, float c);
void ParticleType_Blend(int32_t id, bool additive);
// Every type freed; the effect types are made again on the next effect.
void ParticleType_DestroyAll();

// ---- systems ----------------------------------------------------------------------------
int32_t ParticleSystem_Create();
void ParticleSystem_Destroy(int32_t id);
bool ParticleSystem_Exists(int32_t id);
CParticleSystem* ParticleSystem_Get(int32_t id);
// Frees particles and emitters and restores the defaults.
void ParticleSystem_Clear(int32_t id);
void ParticleSystem_DrawOrder(int32_t id, bool oldToNew);
void ParticleSystem_SetDepth(int32_t id, float depth);
void ParticleSystem_Position(int32_t id, float x, float y);
void ParticleSystem_AutoUpdate(int32_t id, bool on);
void ParticleSystem_AutoDraw(int32_t id, bool on);
void ParticleSystem_Update(int32_t id);
void ParticleSystem_Draw(int32_t id);
void ParticleSystem_DrawIfAutomatic(int32_t id);
void ParticleSystem_ClearParticles(int32_t id);
int32_t ParticleSystem_Count(int32_t id);
void ParticleSystem_CreateParticles(int32_t id, float x, float y, int32_t type, int32_t number);
void ParticleSystem_CreateParticlesColour(int32_t id, float x, float y, int32_t type, uint32_t colour,
                                          int32_t number);
int32_t ParticleSystem_GetLayerElement(int32_t id);
void ParticleSystem_SetLayerElement(int32_t id, int32_t elementId);
// The number of slots of the system table (for walking it).
int32_t ParticleSystem_TableSize();

// Depth queries of the room drawing, over the automatically drawn systems.
float ParticleSystem_MaxDepth();
float ParticleSystem_NextDepthBelow(float depth);
void ParticleSystem_DrawAtDepth(float depth);

// A random value between min and max: distribution 0 linear, 1 Gaussian,
// 2 inverse Gaussian.
float Particle_RandomInRange(float min, float max, int32_t distribution);

// ---- emitters ---------------------------------------------------------------------------
int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t index);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t index);
void ParticleEmitter_Clear(int32_t system, int32_t index);
void ParticleEmitter_Region(int32_t system, int32_t index, float xmin, float xmax, float ymin, float ymax,
                            int32_t shape, int32_t distribution);
void ParticleEmitter_Stream(int32_t system, int32_t index, int32_t type, int32_t number);
void ParticleEmitter_Burst(int32_t system, int32_t index, int32_t type, int32_t number);

// ---- effects ----------------------------------------------------------------------------
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Removes the particles of both effect systems.
void Effect_Clear();
// The ids of the effect systems (-1 before the first effect).
int32_t Effect_SystemBelow();
int32_t Effect_SystemAbove();
// Forgets that the effect types exist (all types were destroyed).
void Effect_ForgetTypes();
// Forgets the effect systems (all systems were destroyed).
void Effect_ForgetSystems();
// The factor effect times are divided by and speeds multiplied by.
float Effect_SpeedFactor(int32_t roomSpeed, int32_t frameRate);

// ---- the built-in image bundle ----------------------------------------------------------
// The runner's own bundle: uint32 count, then per image a uint32 size and a
// uint32 offset from the bundle's start, then the images.
const std::vector<uint8_t>& BuiltinImages_Bundle();
// Remembers a bundle (not copied; it must outlive its use). False when its
// table does not fit the data.
bool BuiltinImages_Init(const uint8_t* bundle, size_t length);
int32_t BuiltinImages_Count();
// A new device texture of image k; null when k is not below the count or
// the image does not decode.
DeviceTexture* BuiltinImages_Get(int32_t k);

// ---- whole module -----------------------------------------------------------------------
void Particle_CreateShapeTextures();
DeviceTexture* Particle_ShapeTexture(int32_t shape);
void Particle_UpdateAll();
void Particle_DeleteAll();
void Particle_Shutdown();
