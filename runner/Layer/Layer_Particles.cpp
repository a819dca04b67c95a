// Particle systems as layer elements: the hooks the particle code calls
// while room-layer mode is on. They work on the current room.
#include <cmath>

#include "Layer/Layer_Main.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"

namespace {

int32_t AddElement(int32_t system, float depth) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return -1;
    CLayerParticleElement* element = Layer_NewParticleElement();
    element->systemId = system;
    const int32_t id = Layer_AddElementAtDepth(room, int32_t(std::trunc(depth)), element, true, true);
    if (id < 0) Layer_FreeElement(element);
    return id;
}

void RemoveElement(int32_t elementId) { Layer_DestroyElementById(Run_CurrentRoom, elementId, true); }

void MoveElement(int32_t elementId, float depth) {
    CRoom* room = Run_CurrentRoom;
    CLayerElement* element = Layer_FindElementById(room, elementId);
    if (!element) return;
    const int32_t d = int32_t(std::trunc(depth));
    CLayer* target = Layer_FindByDepth(room, d, true);
    if (!target) target = Layer_CreateDynamic(room, d);
    CLayer* old = element->layer;
    Layer_MoveElement(room, element, target);
    // A system leaving its own dynamic layer leaves nothing behind.
    if (old && old != target && old->dynamic && old->elements.count == 0) Layer_Destroy(room, old->id);
}

}  // namespace

void Layer_SetRoomLayerMode(bool on) {
    RoomLayerMode = on;
    g_ParticleLayerHooks = on ? ParticleLayerHooks{AddElement, RemoveElement, MoveElement} : ParticleLayerHooks{};
}
