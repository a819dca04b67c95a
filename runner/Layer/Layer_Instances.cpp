// Instances on layers: binding instance elements to live instances, placing
// instances on the layer they ask for or on a dynamic layer of their depth,
// and keeping both consistent when instances change depth or go away.
#include <cmath>
#include <cstring>
#include <vector>

#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"

namespace {

CLayerInstanceElement* ElementFor(CLayer* layer, const CInstance* instance) {
    for (CLayerElement* e = layer->elements.head; e; e = e->next)
        if (e->kind == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(e)->instance == instance)
            return static_cast<CLayerInstanceElement*>(e);
    return nullptr;
}

void DropElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    Layer_UnlinkElement(room, element);
    Layer_FreeElement(element);
    if (layer->dynamic && layer->elements.count == 0) Layer_Destroy(room, layer->id);
}

}  // namespace

void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    if (!element || !layer) return;
    CInstance* instance = Instance_FindById(element->instanceId);
    if (!instance) return;
    if (instance->on_layer && instance->layer_id != -1) {
        CRoomLayers* data = Layer_RoomData(room);
        for (CLayer* other = data ? data->head : nullptr; other; other = other->next) {
            if (other->id != instance->layer_id) continue;
            CLayerInstanceElement* old = ElementFor(other, instance);
            if (old && old != element) {
                Layer_UnlinkElement(room, old);
                Layer_FreeElement(old);
            }
            break;
        }
    }
    element->instance = instance;
    instance->layer_id = layer->id;
    instance->on_layer = 1;
    element->active = true;
}

void Layer_UnbindInstanceElement(CLayerInstanceElement* element) {
    if (!element) return;
    // Only the instance this element is bound to loses its link: an unbound
    // element of another room (a room asset) may carry the id of an instance
    // that lives on a layer of the current room.
    CInstance* instance = Instance_FindById(element->instanceId);
    if (instance && element->instance == instance) {
        instance->on_layer = 0;
        instance->layer_id = -1;
    }
    element->instance = nullptr;
}

CLayerInstanceElement* Layer_AddInstanceElement(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || instance->on_layer) return nullptr;
    auto* element = static_cast<CLayerInstanceElement*>(Layer_NewElement(LAYER_ELEMENT_INSTANCE));
    element->instanceId = instance->id;
    element->instance = instance;
    element->active = true;
    instance->layer_id = layer->id;
    instance->on_layer = 1;
    element->id = NextLayerElementId++;
    Layer_AppendElement(room, layer, element);
    return element;
}

CLayerInstanceElement* Layer_AddInstance(CRoom* room, CInstance* instance) {
    if (!RoomLayerMode || !room || !instance || instance->on_layer) return nullptr;
    CLayer* layer;
    if (instance->layer_id == -1) {
        const int32_t depth = int32_t(std::trunc(instance->depth));
        layer = Layer_FindByDepth(room, depth, true);
        if (!layer) layer = Layer_CreateDynamic(room, depth);
    } else {
        layer = Layer_FindById(room, instance->layer_id);
        if (!layer) return nullptr;
    }
    return Layer_AddInstanceElement(room, layer, instance);
}

void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!layer || !instance || !instance->on_layer) return;
    CLayerInstanceElement* element = ElementFor(layer, instance);
    if (!element) return;
    instance->on_layer = 0;
    instance->layer_id = -1;
    DropElement(room, layer, element);
}

void Layer_RemoveInstanceIdFromLayer(CRoom* room, CLayer* layer, int32_t instanceId) {
    if (!layer) return;
    for (CLayerElement* e = layer->elements.head; e; e = e->next)
        if (e->kind == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(e)->instanceId == instanceId) {
            DropElement(room, layer, e);
            return;
        }
}

void Layer_RemoveInstance(CRoom* room, CInstance* instance) {
    if (!instance || !instance->on_layer) return;
    if (CLayer* layer = Layer_FindById(room, instance->layer_id)) {
        Layer_RemoveInstanceFromLayer(room, layer, instance);
    } else {
        instance->on_layer = 0;
        instance->layer_id = -1;
    }
}

void Layer_RemoveDeactivatedInstance(CRoom* room, CInstance* instance) {
    if (!instance || !instance->on_layer) return;
    const CLayer* layer = Layer_FindById(room, instance->layer_id);
    const int32_t kept = layer && !layer->dynamic ? layer->id : -1;
    Layer_RemoveInstance(room, instance);
    instance->layer_id = kept;
}

void Layer_OnInstanceDepthChanged(CRoom* room, CInstance* instance) {
    if (!instance || !instance->on_layer) return;
    CLayer* layer = Layer_FindById(room, instance->layer_id);
    const int32_t depth = int32_t(std::trunc(instance->depth));
    if (!layer || layer->depth == depth) return;
    CLayerElement* only = layer->elements.head;
    if (layer->elements.count == 1 && only->kind == LAYER_ELEMENT_INSTANCE &&
        static_cast<CLayerInstanceElement*>(only)->instance == instance) {
        Layer_SetDepth(room, layer, depth, true);
        return;
    }
    Layer_RemoveInstance(room, instance);
    instance->layer_id = -1;
    Layer_AddInstance(room, instance);
}

void Room_CopyLayers(CRoom* target, const CRoom* source) {
    if (!target) return;
    Layer_DestroyAll(target);
    CRoomLayers* from = source ? Layer_RoomData(const_cast<CRoom*>(source)) : nullptr;
    if (!from) return;
    for (CLayer* src = from->head; src; src = src->next) {
        CLayer* layer = Layer_NewLayer();
        layer->id = src->id;
        layer->depth = src->depth;
        layer->x = src->x;
        layer->y = src->y;
        layer->hspeed = src->hspeed;
        layer->vspeed = src->vspeed;
        layer->visible = src->visible;
        layer->beginScript = src->beginScript;
        layer->endScript = src->endScript;
        layer->shader = src->shader;
        if (src->ownsName) {
            const size_t n = strlen(src->name);
            char* copy = new char[n + 1];
            memcpy(copy, src->name, n + 1);
            layer->name = copy;
            layer->ownsName = true;
        } else {
            layer->name = src->name;
        }
        for (CLayerElement* e = src->elements.head; e; e = e->next) {
            CLayerElement* copy = nullptr;
            switch (e->kind) {
            case LAYER_ELEMENT_BACKGROUND: {
                auto* s = static_cast<CLayerBackgroundElement*>(e);
                if (!s->data) break;
                auto* d = static_cast<CLayerBackgroundElement*>(Layer_NewElement(e->kind));
                d->data = new LayerBackgroundData(*s->data);
                copy = d;
                break;
            }
            case LAYER_ELEMENT_INSTANCE: {
                auto* d = static_cast<CLayerInstanceElement*>(Layer_NewElement(e->kind));
                d->instanceId = static_cast<CLayerInstanceElement*>(e)->instanceId;
                copy = d;
                break;
            }
            case LAYER_ELEMENT_SPRITE: {
                auto* d = static_cast<CLayerSpriteElement*>(Layer_NewElement(e->kind));
                *d = *static_cast<CLayerSpriteElement*>(e);
                copy = d;
                break;
            }
            case LAYER_ELEMENT_TILEMAP: {
                auto* s = static_cast<CLayerTilemapElement*>(e);
                auto* d = static_cast<CLayerTilemapElement*>(Layer_NewElement(e->kind));
                d->tileset = s->tileset;
                d->x = s->x;
                d->y = s->y;
                d->width = s->width;
                d->height = s->height;
                if (s->cells && s->width > 0 && s->height > 0) {
                    const size_t n = size_t(s->width) * size_t(s->height);
                    d->cells = new uint32_t[n];
                    memcpy(d->cells, s->cells, n * sizeof(uint32_t));
                    d->ownsCells = true;
                }
                copy = d;
                break;
            }
            case LAYER_ELEMENT_PARTICLES: {
                auto* d = static_cast<CLayerParticleElement*>(Layer_NewElement(e->kind));
                d->systemId = static_cast<CLayerParticleElement*>(e)->systemId;
                copy = d;
                break;
            }
            case LAYER_ELEMENT_TILE: {
                auto* d = static_cast<CLayerTileElement*>(Layer_NewElement(e->kind));
                *d = *static_cast<CLayerTileElement*>(e);
                copy = d;
                break;
            }
            default: break;
            }
            if (!copy) continue;
            copy->id = e->id;
            copy->name = e->name == src->name ? layer->name : e->name;
            copy->active = false;
            copy->layer = nullptr;
            copy->next = copy->prev = nullptr;
            Layer_AppendElement(target, layer, copy);
        }
        Layer_AppendLayer(target, layer);
    }
}

void Room_ActivateLayers(CRoom* room) {
    if (!RoomLayerMode || !room) return;
    CRoomLayers* data = Layer_RoomData(room);
    // Binding may free the element an instance was on before, so the walk
    // goes by id rather than by links.
    std::vector<int32_t> ids;
    for (CLayer* layer = data->head; layer; layer = layer->next) layer->timing.Reset();
    for (CLayer* layer = data->head; layer; layer = layer->next)
        for (CLayerElement* e = layer->elements.head; e; e = e->next)
            if (!e->active) ids.push_back(e->id);
    for (int32_t id : ids) {
        CLayer* layer = nullptr;
        CLayerElement* e = Layer_FindElementById(room, id, &layer);
        if (e && !e->active) Layer_ActivateElement(room, layer, e);
    }
    for (CInstance* instance = room->active.first; instance; instance = instance->next)
        Layer_AddInstance(room, instance);
    Layer_ScriptInstance();
}

CInstance* LayerScriptInstance = nullptr;

CInstance* Layer_ScriptInstance() {
    if (LayerScriptInstance) return LayerScriptInstance;
    LayerScriptInstance = new CInstance(0.0f, 0.0f, 0, -1, false);
    // The constructor reads -1 as the first object; this one has none.
    LayerScriptInstance->object_index = -1;
    LayerScriptInstance->object = nullptr;
    return LayerScriptInstance;
}

void Room_DeactivateLayers(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    for (CLayer* layer = data->head; layer; layer = layer->next)
        for (CLayerElement* e = layer->elements.head; e; e = e->next) Layer_DeactivateElement(e);
    delete LayerScriptInstance;
    LayerScriptInstance = nullptr;
}
