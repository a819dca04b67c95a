#include "Layer/Layer_Main.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"

bool RoomLayerMode = false;
int32_t LayerTargetRoom = -1;
bool LayerDrawDepthForced = false;
int32_t LayerForcedDrawDepth = 0;
int32_t LastLayerId = 0;
int32_t MaxLoadedLayerId = 0;
int32_t NextLayerElementId = 0;
uint32_t TilemapGlobalMask = TILEMAP_MASK_DEFAULT;

namespace {

// Records circulate between the pool and the rooms, so scripts can make and
// destroy many elements per step without allocator traffic. Records live
// for the process.
template <typename T>
class FreeListPool {
public:
    explicit FreeListPool(size_t growth) : m_growth(growth) { Fill(); }
    T* Take() {
        if (m_free.empty()) Fill();
        T* record = m_free.back();
        m_free.pop_back();
        return record;
    }
    void Give(T* record) {
        *record = T{};
        m_free.push_back(record);
    }

private:
    void Fill() {
        for (size_t i = 0; i < m_growth; ++i) m_free.push_back(new T{});
        m_growth *= 2;
    }
    std::vector<T*> m_free;
    size_t m_growth;
};

struct Pools {
    FreeListPool<CLayer> layers{32};
    FreeListPool<CLayerBackgroundElement> backgrounds{32};
    FreeListPool<CLayerInstanceElement> instances{256};
    FreeListPool<CLayerSpriteElement> sprites{64};
    FreeListPool<CLayerTilemapElement> tilemaps{32};
    FreeListPool<CLayerParticleElement> particles{32};
    FreeListPool<CLayerTileElement> tiles{1024};
};

Pools* g_Pools = nullptr;

Pools& ThePools() {
    Layer_InitPools();
    return *g_Pools;
}

std::unordered_map<const CRoom*, CRoomLayers*>& RoomTable() {
    static auto* table = new std::unordered_map<const CRoom*, CRoomLayers*>();
    return *table;
}

bool NameEquals(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

void LinkAfter(CRoomLayers* data, CLayer* layer, CLayer* after) {
    layer->prev = after;
    layer->next = after ? after->next : data->head;
    if (layer->next)
        layer->next->prev = layer;
    else
        data->tail = layer;
    if (after)
        after->next = layer;
    else
        data->head = layer;
    ++data->count;
}

void Unlink(CRoomLayers* data, CLayer* layer) {
    if (layer->prev)
        layer->prev->next = layer->next;
    else
        data->head = layer->next;
    if (layer->next)
        layer->next->prev = layer->prev;
    else
        data->tail = layer->prev;
    layer->next = layer->prev = nullptr;
    --data->count;
}

void LinkElementAtTail(CLayer* layer, CLayerElement* element) {
    LayerElementList& list = layer->elements;
    element->prev = list.tail;
    element->next = nullptr;
    if (list.tail)
        list.tail->next = element;
    else
        list.head = element;
    list.tail = element;
    ++list.count;
    element->layer = layer;
}

void UnlinkElementFromList(CLayerElement* element) {
    CLayer* layer = element->layer;
    if (!layer) return;
    LayerElementList& list = layer->elements;
    if (element->prev)
        element->prev->next = element->next;
    else
        list.head = element->next;
    if (element->next)
        element->next->prev = element->prev;
    else
        list.tail = element->prev;
    element->next = element->prev = nullptr;
    --list.count;
}

void SetInstanceLayer(CLayerElement* element, int32_t layerId) {
    if (element->kind != LAYER_ELEMENT_INSTANCE) return;
    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
    if (!instance) return;
    instance->layer_id = layerId;
    instance->on_layer = 1;
}

}  // namespace

void Layer_InitPools() {
    if (!g_Pools) g_Pools = new Pools();
}

CRoomLayers* Layer_RoomData(CRoom* room) {
    if (!room) return nullptr;
    CRoomLayers*& data = RoomTable()[room];
    if (!data) data = new CRoomLayers();
    return data;
}

int32_t Layer_Count(const CRoom* room) {
    const auto& table = RoomTable();
    const auto found = table.find(room);
    return found == table.end() ? 0 : found->second->count;
}

void Layer_ReleaseRoom(CRoom* room) {
    auto& table = RoomTable();
    auto found = table.find(room);
    if (found == table.end()) return;
    Layer_DestroyAll(room);
    delete found->second;
    table.erase(found);
}

CRoom* Layer_GetTargetRoom() {
    if (LayerTargetRoom != -1)
        if (CRoom* room = Room_Get(LayerTargetRoom)) return room;
    return Run_CurrentRoom;
}

CLayer* Layer_FindById(CRoom* room, int32_t id) {
    CRoomLayers* data = Layer_RoomData(room);
    return data ? static_cast<CLayer*>(data->layerMap.Find(id)) : nullptr;
}

CLayer* Layer_FindByName(CRoom* room, const char* name) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data || !name) return nullptr;
    for (CLayer* layer = data->head; layer; layer = layer->next)
        if (NameEquals(layer->name, name)) return layer;
    return nullptr;
}

CLayer* Layer_FindByDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return nullptr;
    for (CLayer* layer = data->head; layer; layer = layer->next)
        if (layer->depth == depth && (!dynamicOnly || layer->dynamic)) return layer;
    return nullptr;
}

CLayerElement* Layer_FindElementById(CRoom* room, int32_t id, CLayer** outLayer) {
    CRoomLayers* data = Layer_RoomData(room);
    CLayerElement* element = nullptr;
    if (data) {
        if (data->cache && data->cache->id == id) {
            element = data->cache;
        } else {
            element = static_cast<CLayerElement*>(data->elementMap.Find(id));
            if (element) data->cache = element;
        }
    }
    if (outLayer) *outLayer = element ? element->layer : nullptr;
    return element;
}

CLayerElement* Layer_FindElementByName(CLayer* layer, const char* name) {
    if (!layer || !name) return nullptr;
    for (CLayerElement* e = layer->elements.head; e; e = e->next)
        if (NameEquals(e->name, name)) return e;
    return nullptr;
}

CLayerElement* Layer_FindElementInLayer(CLayer* layer, int32_t id) {
    if (!layer) return nullptr;
    for (CLayerElement* e = layer->elements.head; e; e = e->next)
        if (e->id == id) return e;
    return nullptr;
}

int32_t Layer_FindInstanceLayer(CRoom* room, int32_t instanceId) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return -1;
    for (CLayer* layer = data->head; layer; layer = layer->next)
        for (CLayerElement* e = layer->elements.head; e; e = e->next)
            if (e->kind == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(e)->instanceId == instanceId)
                return layer->id;
    return -1;
}

CLayer* Layer_NewLayer() {
    CLayer* layer = ThePools().layers.Take();
    layer->timing.Reset();
    return layer;
}

CLayerElement* Layer_NewElement(uint32_t kind) {
    Pools& pools = ThePools();
    switch (kind) {
    case LAYER_ELEMENT_BACKGROUND: return pools.backgrounds.Take();
    case LAYER_ELEMENT_INSTANCE: return pools.instances.Take();
    case LAYER_ELEMENT_SPRITE: return pools.sprites.Take();
    case LAYER_ELEMENT_TILEMAP: return pools.tilemaps.Take();
    case LAYER_ELEMENT_PARTICLES: return pools.particles.Take();
    case LAYER_ELEMENT_TILE: return pools.tiles.Take();
    default: return nullptr;
    }
}

CLayerParticleElement* Layer_NewParticleElement() { return ThePools().particles.Take(); }

void Layer_FreeLayer(CLayer* layer) {
    if (!layer) return;
    if (layer->ownsName) delete[] const_cast<char*>(layer->name);
    ThePools().layers.Give(layer);
}

void Layer_FreeElement(CLayerElement* element) {
    if (!element) return;
    Pools& pools = ThePools();
    switch (element->kind) {
    case LAYER_ELEMENT_BACKGROUND: {
        auto* bg = static_cast<CLayerBackgroundElement*>(element);
        delete bg->data;
        pools.backgrounds.Give(bg);
        break;
    }
    case LAYER_ELEMENT_INSTANCE: pools.instances.Give(static_cast<CLayerInstanceElement*>(element)); break;
    case LAYER_ELEMENT_SPRITE: pools.sprites.Give(static_cast<CLayerSpriteElement*>(element)); break;
    case LAYER_ELEMENT_TILEMAP: {
        auto* map = static_cast<CLayerTilemapElement*>(element);
        if (map->ownsCells) delete[] map->cells;
        pools.tilemaps.Give(map);
        break;
    }
    case LAYER_ELEMENT_PARTICLES: pools.particles.Give(static_cast<CLayerParticleElement*>(element)); break;
    case LAYER_ELEMENT_TILE: pools.tiles.Give(static_cast<CLayerTileElement*>(element)); break;
    default: break;
    }
}

int32_t Layer_NewId() {
    LastLayerId = (LastLayerId > MaxLoadedLayerId ? LastLayerId : MaxLoadedLayerId) + 1;
    return LastLayerId;
}

void Layer_Insert(CRoom* room, CLayer* layer) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data || !layer) return;
    CLayer* before = data->head;
    while (before && before->depth <= layer->depth) before = before->next;
    LinkAfter(data, layer, before ? before->prev : data->tail);
    data->layerMap.Insert(layer->id, layer);
}

void Layer_AppendLayer(CRoom* room, CLayer* layer) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data || !layer) return;
    LinkAfter(data, layer, data->tail);
    data->layerMap.Insert(layer->id, layer);
}

CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name) {
    if (!room) return nullptr;
    CLayer* layer = Layer_NewLayer();
    layer->id = Layer_NewId();
    layer->depth = depth;
    if (name) {
        const size_t n = strlen(name);
        char* copy = new char[n + 1];
        memcpy(copy, name, n + 1);
        layer->name = copy;
        layer->ownsName = true;
    }
    Layer_Insert(room, layer);
    return layer;
}

CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth) {
    CLayer* layer = Layer_Create(room, depth, nullptr);
    if (layer) layer->dynamic = true;
    return layer;
}

void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data || !layer || layer->depth == depth) return;
    const int32_t old = layer->depth;
    layer->depth = depth;
    if (depth < old) {
        CLayer* at = layer->prev;
        while (at && at->depth >= depth) at = at->prev;
        if (at == layer->prev) return;
        Unlink(data, layer);
        LinkAfter(data, layer, at);
        return;
    }
    for (CLayer* at = layer->next; at; at = at->next) {
        if (at->depth > depth) {
            if (at == layer->next) return;
            Unlink(data, layer);
            LinkAfter(data, layer, at->prev);
            return;
        }
        if (at->depth == depth && mergeDynamic && at->dynamic && layer->dynamic) {
            for (CLayerElement* e = layer->elements.head; e; e = e->next) {
                e->layer = at;
                SetInstanceLayer(e, at->id);
            }
            LayerElementList& into = at->elements;
            LayerElementList& from = layer->elements;
            if (from.head) {
                from.head->prev = into.tail;
                if (into.tail)
                    into.tail->next = from.head;
                else
                    into.head = from.head;
                into.tail = from.tail;
                into.count += from.count;
            }
            from = LayerElementList{};
            Unlink(data, layer);
            data->layerMap.Erase(layer->id);
            Layer_FreeLayer(layer);
            return;
        }
    }
    if (layer == data->tail) return;
    Unlink(data, layer);
    LinkAfter(data, layer, data->tail);
}

void Layer_Destroy(CRoom* room, int32_t layerId) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    auto* layer = static_cast<CLayer*>(data->layerMap.Find(layerId));
    if (!layer) return;
    while (layer->elements.head) Layer_DestroyElement(room, layer, layer->elements.head);
    Unlink(data, layer);
    data->layerMap.Erase(layerId);
    Layer_FreeLayer(layer);
}

void Layer_DestroyAll(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    while (data->head) {
        CLayer* layer = data->head;
        while (layer->elements.head) Layer_DestroyElement(room, layer, layer->elements.head);
        Unlink(data, layer);
        data->layerMap.Erase(layer->id);
        Layer_FreeLayer(layer);
    }
    data->layerMap.Clear();
}

void Layer_AppendElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data || !layer || !element) return;
    LinkElementAtTail(layer, element);
    data->elementMap.Insert(element->id, element);
}

int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool activate) {
    if (!room || !layer || !element) return -1;
    element->id = NextLayerElementId++;
    Layer_AppendElement(room, layer, element);
    if (activate) Layer_ActivateElement(room, layer, element);
    return element->id;
}

int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool activate,
                                bool dynamicOnly) {
    if (!room || !element) return -1;
    CLayer* layer = Layer_FindByDepth(room, depth, dynamicOnly);
    if (!layer) {
        if (!dynamicOnly) return -1;
        layer = Layer_CreateDynamic(room, depth);
    }
    return Layer_AddElement(room, layer, element, activate);
}

void Layer_ActivateElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    if (!element || element->active) return;
    if (element->kind < LAYER_ELEMENT_BACKGROUND || element->kind > LAYER_ELEMENT_TILE ||
        element->kind == LAYER_ELEMENT_RESERVED)
        return;
    if (element->kind == LAYER_ELEMENT_INSTANCE)
        Layer_BindInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
    else
        element->active = true;
}

void Layer_DeactivateElement(CLayerElement* element) {
    if (!element) return;
    if (element->kind == LAYER_ELEMENT_INSTANCE)
        Layer_UnbindInstanceElement(static_cast<CLayerInstanceElement*>(element));
    element->active = false;
}

void Layer_UnlinkElement(CRoom* room, CLayerElement* element) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!element) return;
    if (data) {
        if (data->elementMap.Find(element->id) == element) data->elementMap.Erase(element->id);
        if (data->cache == element) data->cache = nullptr;
    }
    UnlinkElementFromList(element);
    element->layer = nullptr;
}

void Layer_DestroyElement(CRoom* room, CLayer*, CLayerElement* element) {
    if (!element) return;
    if (element->kind == LAYER_ELEMENT_INSTANCE) {
        auto* held = static_cast<CLayerInstanceElement*>(element);
        CInstance* instance = held->instance;
        // Only a live instance is touched: the pointer may outlive it.
        if (instance && Instance_FindById(held->instanceId) == instance) {
            instance->layer_id = -1;
            instance->on_layer = 0;
        }
    }
    Layer_DeactivateElement(element);
    Layer_UnlinkElement(room, element);
    Layer_FreeElement(element);
}

void Layer_DestroyElementById(CRoom* room, int32_t elementId, bool dropEmptyDynamic) {
    CLayer* layer = nullptr;
    CLayerElement* element = Layer_FindElementById(room, elementId, &layer);
    if (!element) return;
    Layer_DestroyElement(room, layer, element);
    if (dropEmptyDynamic && layer && layer->dynamic && layer->elements.count == 0) Layer_Destroy(room, layer->id);
}

void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target) {
    if (!room || !element || !target || element->layer == target) return;
    UnlinkElementFromList(element);
    SetInstanceLayer(element, target->id);
    LinkElementAtTail(target, element);
}
