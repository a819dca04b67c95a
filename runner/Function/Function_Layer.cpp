// Layer built-ins: create, find, query and change layers, instances on
// layers, the target room and the forced drawing depth.
#include "Function/Function_Layer.h"

#include <cmath>
#include <vector>

#include "Function/Function_Graphics_Matrix.h"
#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace LayerArgs {

bool WrongCount(int argc, int wanted, const char* message) {
    if (argc == wanted) return false;
    ShowErrorMessage(message, false);
    return true;
}

CLayer* FindLayer(CRoom* room, DynValue* arg) {
    if (Value_Kind(arg) == VALUE_STRING) return Layer_FindByName(room, Arg_GetString(arg, 0));
    return Layer_FindById(room, Arg_GetInt32(arg, 0));
}

void Console(const char* text) {
    if (g_RunnerConsole) g_RunnerConsole->Output("%s", text);
}

}  // namespace LayerArgs

using namespace LayerArgs;

namespace {

// The pattern of the layer property built-ins: preset result, count check,
// target room, layer lookup; `act` runs only on a found layer.
template <typename Act>
void OnLayer(DynValue* result, int argc, DynValue* args, int wanted, double preset, const char* countMessage,
             const char* notFound, Act act) {
    Value_SetReal(result, preset);
    if (WrongCount(argc, wanted, countMessage)) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (!layer) {
        if (notFound) Console(notFound);
        return;
    }
    act(layer);
}

}  // namespace

#define PROPERTY_SET(fn, text, field, conv)                                                             \
    LAYER_BUILTIN(fn) {                                                                                 \
        OnLayer(result, argc, args, 2, -1.0, text "() - wrong number of arguments", nullptr,            \
                [&](CLayer* l) { l->field = conv(args, 1); });                                         \
    }
#define PROPERTY_GET(fn, text, field, preset)                                                           \
    LAYER_BUILTIN(fn) {                                                                                 \
        OnLayer(result, argc, args, 1, preset, text "() - wrong number of arguments", nullptr,          \
                [&](CLayer* l) { Value_SetReal(result, double(l->field)); });                          \
    }

PROPERTY_SET(F_LayerX, "layer_x", x, Arg_GetFloat)
PROPERTY_SET(F_LayerY, "layer_y", y, Arg_GetFloat)
PROPERTY_SET(F_LayerHspeed, "layer_hspeed", hspeed, Arg_GetFloat)
PROPERTY_SET(F_LayerVspeed, "layer_vspeed", vspeed, Arg_GetFloat)
PROPERTY_SET(F_LayerScriptBegin, "layer_script_begin", beginScript, Arg_GetInt32)
PROPERTY_SET(F_LayerScriptEnd, "layer_script_end", endScript, Arg_GetInt32)
PROPERTY_SET(F_LayerShader, "layer_shader", shader, Arg_GetInt32)
PROPERTY_GET(F_LayerGetX, "layer_get_x", x, 0.0)
PROPERTY_GET(F_LayerGetY, "layer_get_y", y, 0.0)
PROPERTY_GET(F_LayerGetHspeed, "layer_get_hspeed", hspeed, 0.0)
PROPERTY_GET(F_LayerGetVspeed, "layer_get_vspeed", vspeed, 0.0)
PROPERTY_GET(F_LayerGetScriptBegin, "layer_get_script_begin", beginScript, -1.0)
PROPERTY_GET(F_LayerGetScriptEnd, "layer_get_script_end", endScript, -1.0)
PROPERTY_GET(F_LayerGetShader, "layer_get_shader", shader, -1.0)

LAYER_BUILTIN(F_LayerExists) {
    OnLayer(result, argc, args, 1, 0.0, "layer_exists() - wrong number of arguments", nullptr,
            [&](CLayer*) { Value_SetReal(result, 1.0); });
}

LAYER_BUILTIN(F_LayerGetId) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 1, "layer_get_id() - wrong number of arguments")) return;
    if (CLayer* layer = Layer_FindByName(Layer_GetTargetRoom(), Arg_GetString(args, 0)))
        Value_SetReal(result, double(layer->id));
}

LAYER_BUILTIN(F_LayerGetName) {
    OnLayer(result, argc, args, 1, -1.0, "layer_get_name() - takes a layer name or ID", nullptr,
            [&](CLayer* l) { Value_SetString(result, l->name ? l->name : ""); });
}

LAYER_BUILTIN(F_LayerGetDepth) {
    OnLayer(result, argc, args, 1, -1.0, "layer_get_depth() - wrong number of arguments",
            "layer_get_depth() - layer not found in current room\n",
            [&](CLayer* l) { Value_SetReal(result, double(l->depth)); });
}

LAYER_BUILTIN(F_LayerSetVisible) {
    OnLayer(result, argc, args, 2, -1.0, "layer_set_visible() - wrong number of arguments",
            "layer_set_visible() - could not find specified layer in current room\n",
            [&](CLayer* l) { l->visible = Arg_GetBool(args, 1); });
}

LAYER_BUILTIN(F_LayerGetVisible) {
    OnLayer(result, argc, args, 1, 0.0, "layer_get_visible() - wrong number of arguments",
            "layer_get_visible() - could not find specified layer in current room\n",
            [&](CLayer* l) { Value_SetReal(result, l->visible ? 1.0 : 0.0); });
}

LAYER_BUILTIN(F_LayerCreate) {
    Value_SetReal(result, -1.0);
    if (argc < 1) {
        ShowErrorMessage("layer_create() - must have at least 1 argument", false);
        return;
    }
    const char* name = argc >= 2 ? Arg_GetString(args, 1) : nullptr;
    if (CLayer* layer = Layer_Create(Layer_GetTargetRoom(), Arg_GetInt32(args, 0), name))
        Value_SetReal(result, double(layer->id));
}

LAYER_BUILTIN(F_LayerDestroy) {
    CRoom* room = Layer_GetTargetRoom();
    OnLayer(result, argc, args, 1, -1.0, "layer_destroy() - wrong number of arguments",
            "layer_destroy() - layer not found in current room\n",
            [&](CLayer* l) { Layer_Destroy(room, l->id); });
}

LAYER_BUILTIN(F_LayerDepth) {
    CRoom* room = Layer_GetTargetRoom();
    OnLayer(result, argc, args, 2, -1.0, "layer_depth() - wrong number of parameters",
            "layer_depth() - can't find specified layer\n", [&](CLayer* l) {
                const int32_t depth = Arg_GetInt32(args, 1);
                if (depth == l->depth) return;
                Layer_SetDepth(room, l, depth, false);
                for (CLayerElement* e = l->elements.head; e; e = e->next) {
                    if (e->kind != LAYER_ELEMENT_INSTANCE) continue;
                    CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
                    if (!instance) continue;
                    instance->depth = float(depth);
                    DepthChangedList.AddUnique(instance);
                }
            });
}

LAYER_BUILTIN(F_LayerGetAll) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        ShowErrorMessage("layer_get_all() - doesn't take any arguments", false);
        return;
    }
    CRoomLayers* data = Layer_RoomData(Layer_GetTargetRoom());
    if (!data) return;
    std::vector<double> ids;
    for (CLayer* l = data->head; l; l = l->next)
        if (!l->dynamic) ids.push_back(double(l->id));
    Array_CreateFromReals(result, int(ids.size()), ids.data());
}

LAYER_BUILTIN(F_LayerAddInstance) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_add_instance() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) {
        ShowErrorMessage("layer_add_instance() - could not find specified layer in current room", false);
        return;
    }
    const int32_t id = Arg_GetInt32(args, 1);
    if (room == Run_CurrentRoom) {
        CInstance* instance = Instance_FindById(id);
        if (!instance) {
            ShowErrorMessage("layer_add_instance() - could not find specified instance", false);
            return;
        }
        Layer_RemoveInstance(room, instance);
        Layer_AddInstanceElement(room, layer, instance);
        return;
    }
    if (CLayer* old = Layer_FindById(room, Layer_FindInstanceLayer(room, id)))
        Layer_RemoveInstanceIdFromLayer(room, old, id);
    auto* element = static_cast<CLayerInstanceElement*>(Layer_NewElement(LAYER_ELEMENT_INSTANCE));
    element->instanceId = id;
    element->id = NextLayerElementId++;
    Layer_AppendElement(room, layer, element);
}

LAYER_BUILTIN(F_LayerRemoveInstance) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_remove_instance() - wrong number of arguments")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = FindLayer(room, &args[0]);
    if (!layer) {
        ShowErrorMessage("layer_remove_instance() - could not find specified layer in current room", false);
        return;
    }
    CInstance* instance = Instance_FindById(Arg_GetInt32(args, 1));
    if (!instance) {
        ShowErrorMessage("layer_remove_instance() - could not find specified instance", false);
        return;
    }
    if (!instance->on_layer || instance->layer_id == -1) {
        Console("layer_remove_instance() - instance not on any layer\n");
        return;
    }
    if (instance->layer_id != layer->id) {
        Console("layer_remove_instance() - instance not on specified layer\n");
        return;
    }
    if (room == Run_CurrentRoom) Layer_RemoveInstanceFromLayer(room, layer, instance);
}

LAYER_BUILTIN(F_LayerHasInstance) {
    Value_SetReal(result, -1.0);
    if (WrongCount(argc, 2, "layer_has_instance() - wrong number of arguments")) return;
    CLayer* layer = FindLayer(Layer_GetTargetRoom(), &args[0]);
    if (!layer) {
        Console("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    CInstance* instance = Instance_FindById(Arg_GetInt32(args, 1));
    if (!instance) {
        Console("layer_has_instance() - could not find specified instance\n");
        return;
    }
    if (instance->on_layer && instance->layer_id == layer->id) Value_SetReal(result, 1.0);
}

LAYER_BUILTIN(F_LayerSetTargetRoom) { LayerTargetRoom = Arg_GetInt32(args, 0); }
LAYER_BUILTIN(F_LayerGetTargetRoom) { Value_SetReal(result, double(LayerTargetRoom)); }
LAYER_BUILTIN(F_LayerResetTargetRoom) { LayerTargetRoom = -1; }

LAYER_BUILTIN(F_LayerForceDrawDepth) {
    if (argc != 2) {
        ShowErrorMessage("layer_force_draw_depth() - takes two parameters", false);
        return;
    }
    LayerDrawDepthForced = Arg_GetBool(args, 0);
    LayerForcedDrawDepth = Arg_GetInt32(args, 1);
}
LAYER_BUILTIN(F_LayerIsDrawDepthForced) { Value_SetReal(result, LayerDrawDepthForced ? 1.0 : 0.0); }
LAYER_BUILTIN(F_LayerGetForcedDepth) { Value_SetReal(result, double(LayerForcedDrawDepth)); }
