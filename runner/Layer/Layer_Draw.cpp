// The layer update of each step and the drawing of a room by layer.
#include <cmath>

#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_3D.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Script/Script_Main.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

void Layer_UpdateRoom(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    for (CLayer* layer = data->head; layer; layer = layer->next) {
        layer->timing.Update();
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        const float fps = float(layer->timing.GetFPS());
        if (fps <= 0.0f) continue;
        for (CLayerElement* e = layer->elements.head; e; e = e->next) {
            if (e->kind == LAYER_ELEMENT_SPRITE) {
                auto* s = static_cast<CLayerSpriteElement*>(e);
                s->frame += s->speed / fps;
            } else if (e->kind == LAYER_ELEMENT_BACKGROUND) {
                auto* b = static_cast<CLayerBackgroundElement*>(e);
                if (b->data) b->data->frame += b->data->speed / fps;
            }
        }
    }
}

namespace {

void DrawBackground(const CRoom* room, const CLayer* layer, const LayerBackgroundData& d) {
    if (!d.visible) return;
    CSprite* sprite = Sprite_Get(d.sprite);
    if (!sprite) return;
    const int32_t frame = int32_t(std::floor(d.frame));
    if (d.htiled || d.vtiled)
        sprite->DrawTiled(frame, layer->x, layer->y, d.xscale, d.yscale, d.htiled, d.vtiled, 0.0f, 0.0f,
                          float(room->width), float(room->height), d.blend, d.alpha);
    else
        sprite->DrawExt(frame, layer->x, layer->y, d.xscale, d.yscale, 0.0f, d.blend, d.alpha);
}

void DrawElement(const CRoom* room, const CLayer* layer, CLayerElement* e) {
    switch (e->kind) {
    case LAYER_ELEMENT_BACKGROUND:
        if (auto* b = static_cast<CLayerBackgroundElement*>(e); b->data) DrawBackground(room, layer, *b->data);
        break;
    case LAYER_ELEMENT_INSTANCE: {
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
        if (instance && GR_Draw_IsDrawable(instance)) GR_Draw_Instance(instance, true);
        break;
    }
    case LAYER_ELEMENT_SPRITE: {
        auto* s = static_cast<CLayerSpriteElement*>(e);
        if (CSprite* sprite = Sprite_Get(s->sprite))
            sprite->DrawExt(int32_t(std::floor(s->frame)), s->x + layer->x, s->y + layer->y, s->xscale, s->yscale,
                            s->angle, s->blend & 0xFFFFFFu, s->alpha);
        break;
    }
    case LAYER_ELEMENT_TILE: {
        auto* t = static_cast<CLayerTileElement*>(e);
        if (!t->visible) break;
        if (CSprite* sprite = Sprite_Get(t->sprite))
            sprite->DrawPart(0, float(t->left), float(t->top), float(t->width), float(t->height), t->x + layer->x,
                             t->y + layer->y, t->xscale, t->yscale, t->blend & 0xFFFFFFu, t->alpha);
        break;
    }
    case LAYER_ELEMENT_PARTICLES:
        ParticleSystem_DrawIfAutomatic(static_cast<CLayerParticleElement*>(e)->systemId);
        break;
    default: break;
    }
}

void RunLayerScript(int32_t script) {
    if (script < 0) return;
    CInstance* self = Layer_ScriptInstance();
    DynValue result = Value_Undefined();
    Script_Perform(script, self, self, 0, &result, nullptr);
    Value_Release(&result);
}

// Scripts and Draw events may destroy layers and elements, so the walk
// finds the layer and each next element by id again.
void DrawLayer(CRoom* room, int32_t layerId) {
    CLayer* layer = Layer_FindById(room, layerId);
    const int32_t endScript = layer->endScript;
    GR_Set_Depth(float(LayerDrawDepthForced ? LayerForcedDrawDepth : layer->depth));
    RunLayerScript(layer->beginScript);
    layer = Layer_FindById(room, layerId);
    for (CLayerElement* e = layer ? layer->elements.head : nullptr; e;) {
        const int32_t following = e->next ? e->next->id : -1;
        DrawElement(room, layer, e);
        layer = Layer_FindById(room, layerId);
        CLayerElement* next = following < 0 ? nullptr : Layer_FindElementById(room, following);
        e = layer && next && next->layer == layer ? next : nullptr;
    }
    layer = Layer_FindById(room, layerId);
    RunLayerScript(layer ? layer->endScript : endScript);
}

}  // namespace

void Layer_DrawRoom(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    for (CLayer* layer = data->tail; layer;) {
        const int32_t nextId = layer->prev ? layer->prev->id : -1;
        if (layer->visible) DrawLayer(room, layer->id);
        layer = nextId < 0 ? nullptr : Layer_FindById(room, nextId);
    }
}
