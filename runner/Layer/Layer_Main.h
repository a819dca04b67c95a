// Room layers: the per-room containers, the record pools, id allocation,
// lookups and the layer and element operations. None of these report
// errors: null rooms, layers, elements and unknown ids do nothing.
#pragma once

#include <cstdint>

#include "Layer/Layer_IdHashMap.h"
#include "Layer/Layer_Types.h"

class CRoom;
class CInstance;
class IFF_Reader;
class CBackground;

// What a room holds of layers: the list in ascending depth, the two id maps
// and the element found by the last element lookup.
struct CRoomLayers {
    CLayer* head = nullptr;
    CLayer* tail = nullptr;
    int32_t count = 0;
    IdHashMap layerMap{128};
    IdHashMap elementMap{128};
    CLayerElement* cache = nullptr;
};

// The layers of a room, made empty on first use; null for a null room.
CRoomLayers* Layer_RoomData(CRoom* room);
// How many layers a room has; 0 for a room that never had any.
int32_t Layer_Count(const CRoom* room);
// Frees what a room record held of layers (its destructor).
void Layer_ReleaseRoom(CRoom* room);

extern bool RoomLayerMode;
extern int32_t LayerTargetRoom;
extern bool LayerDrawDepthForced;
extern int32_t LayerForcedDrawDepth;
extern int32_t LastLayerId;
extern int32_t MaxLoadedLayerId;
extern int32_t NextLayerElementId;
extern uint32_t TilemapGlobalMask;
// The hidden instance (id 0, no object) that layers' begin and end scripts
// run as; made by the room start in room-layer mode, deleted at room end.
extern CInstance* LayerScriptInstance;
// Makes LayerScriptInstance when there is none; returns it.
CInstance* Layer_ScriptInstance();

void Layer_InitPools();
// Sets RoomLayerMode; while it is on, particle systems are layer elements.
void Layer_SetRoomLayerMode(bool on);

// Lookups.
CRoom* Layer_GetTargetRoom();
CLayer* Layer_FindById(CRoom* room, int32_t id);
CLayer* Layer_FindByName(CRoom* room, const char* name);
CLayer* Layer_FindByDepth(CRoom* room, int32_t depth, bool dynamicOnly);
CLayerElement* Layer_FindElementById(CRoom* room, int32_t id, CLayer** outLayer = nullptr);
CLayerElement* Layer_FindElementByName(CLayer* layer, const char* name);
CLayerElement* Layer_FindElementInLayer(CLayer* layer, int32_t id);
int32_t Layer_FindInstanceLayer(CRoom* room, int32_t instanceId);

// Layers.
CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name);
CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth);
int32_t Layer_NewId();
void Layer_Insert(CRoom* room, CLayer* layer);
void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic);
void Layer_Destroy(CRoom* room, int32_t layerId);
void Layer_DestroyAll(CRoom* room);
// Appends at the tail of the room's list (a copy of an already sorted list).
void Layer_AppendLayer(CRoom* room, CLayer* layer);

// Records from the pools; every field at its initial value.
CLayer* Layer_NewLayer();
CLayerElement* Layer_NewElement(uint32_t kind);
CLayerParticleElement* Layer_NewParticleElement();
// Returns a record to its pool (an element's owned data is freed first).
void Layer_FreeLayer(CLayer* layer);
void Layer_FreeElement(CLayerElement* element);

// Elements.
void Layer_AppendElement(CRoom* room, CLayer* layer, CLayerElement* element);
int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool activate);
int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool activate,
                                bool dynamicOnly);
void Layer_ActivateElement(CRoom* room, CLayer* layer, CLayerElement* element);
void Layer_DeactivateElement(CLayerElement* element);
void Layer_DestroyElement(CRoom* room, CLayer* layer, CLayerElement* element);
void Layer_DestroyElementById(CRoom* room, int32_t elementId, bool dropEmptyDynamic);
void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target);
// Unlinks an element from its layer's list and forgets it in the room's
// map and cache; the record is the caller's.
void Layer_UnlinkElement(CRoom* room, CLayerElement* element);

// The room's layer update of every step in room-layer mode: timings
// advance, offsets scroll, sprite and background frames animate.
void Layer_UpdateRoom(CRoom* room);
// Draws the room's visible layers from the deepest to the nearest, each
// layer's elements in list order.
void Layer_DrawRoom(CRoom* room);
// One tile of a tile set at (x, y), the frame taken modulo the set's frames
// per tile; the word passes the global tile mask first.
void Layer_DrawTile(const CBackground* set, uint32_t word, int32_t frame, float x, float y);
// A tile map's cells at the current depth: on a layer from the map's
// position plus the layer's offset, without one from (x, y). Each cell word
// passes the map's and the global mask and shows the map's current frame.
void Layer_DrawTilemap(const CLayer* layer, const CLayerTilemapElement* map, float x, float y);

// Rooms and instances.
void Room_LoadLayers(CRoom* room, const IFF_Reader& form, uint32_t list);
void Room_CopyLayers(CRoom* target, const CRoom* source);
void Room_ActivateLayers(CRoom* room);
void Room_DeactivateLayers(CRoom* room);
CLayerInstanceElement* Layer_AddInstanceElement(CRoom* room, CLayer* layer, CInstance* instance);
CLayerInstanceElement* Layer_AddInstance(CRoom* room, CInstance* instance);
void Layer_RemoveInstance(CRoom* room, CInstance* instance);
// Takes a deactivated instance off its layer; a layer that is not dynamic
// stays its layer id, so that Layer_AddInstance puts it back on activation.
void Layer_RemoveDeactivatedInstance(CRoom* room, CInstance* instance);
void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstanceIdFromLayer(CRoom* room, CLayer* layer, int32_t instanceId);
void Layer_OnInstanceDepthChanged(CRoom* room, CInstance* instance);
void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element);
void Layer_UnbindInstanceElement(CLayerInstanceElement* element);
