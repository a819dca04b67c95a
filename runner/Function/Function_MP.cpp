// The straight and potential-field steps and paths, and the motion-planning
// grids.
#include "Function/Function_Motion.h"

#include "Code/Code_With.h"
#include "Object/Instance.h"
#include "Object/Instance_MotionPlanning.h"
#include "Object/MP_Grid.h"
#include "Object/Object_Class.h"
#include "Path/Path_Main.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_DS_Runner.h"

namespace {

constexpr const char* NO_PATH = "Trying to assign to a non-existing path.";
constexpr const char* BAD_GRIDS = "Invalid source or destination grid";
constexpr const char* GRID_SIZES = "Error, grid sizes do not match (mp_grid_to_ds_grid) ";

void SetFlag(DynValue* result, bool flag) { Value_SetReal(result, flag ? 1.0 : 0.0); }

// The path named by argument 0, or null after the missing-path error.
CPath* PathArg(DynValue* args) {
    if (!Path_Exists(Arg_GetInt32(args, 0))) {
        ReportRuntimeError(NO_PATH, false);
        return nullptr;
    }
    return Path_Get(Arg_GetInt32(args, 0));
}

void LinearPath(DynValue* result, CInstance* self, DynValue* args, int32_t target, bool checkall) {
    CPath* path = PathArg(args);
    if (!path || !self) return;
    Value_SetReal(result, Motion_LinearPath(self, path, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                            Arg_GetFloat(args, 3), target, checkall));
}

void PotentialPath(DynValue* result, CInstance* self, DynValue* args, int32_t target, bool checkall) {
    CPath* path = PathArg(args);
    if (!path || !self) return;
    Value_SetReal(result, Motion_PotentialPath(self, path, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                               Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), target, checkall));
}

}  // namespace

// ---- steps ------------------------------------------------------------------------------

void F_MpLinearStep(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    SetFlag(result, Motion_LinearStep(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                      TARGET_ALL, Arg_GetBool(args, 3)));
}

void F_MpLinearStepObject(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    SetFlag(result, Motion_LinearStep(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                      Arg_GetInt32(args, 3), true));
}

void F_MpPotentialStep(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    SetFlag(result, Motion_PotentialStep(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                         TARGET_ALL, Arg_GetBool(args, 3)));
}

void F_MpPotentialStepObject(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return;
    SetFlag(result, Motion_PotentialStep(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                         Arg_GetInt32(args, 3), true));
}

void F_MpPotentialSettings(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Motion_PotentialSettings(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                             Arg_GetBool(args, 3));
}

void F_MpLinearPath(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    LinearPath(result, self, args, TARGET_ALL, Arg_GetBool(args, 4));
}

void F_MpLinearPathObject(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    LinearPath(result, self, args, Arg_GetInt32(args, 4), true);
}

void F_MpPotentialPath(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    PotentialPath(result, self, args, TARGET_ALL, Arg_GetBool(args, 5));
}

void F_MpPotentialPathObject(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    PotentialPath(result, self, args, Arg_GetInt32(args, 5), true);
}

// ---- grids ------------------------------------------------------------------------------

void F_MpGridCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, MotionGrid_Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                            Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

void F_MpGridDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_Destroy(Arg_GetInt32(args, 0));
}

void F_MpGridClearAll(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_ClearAll(Arg_GetInt32(args, 0));
}

void F_MpGridClearCell(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_ClearCell(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

void F_MpGridClearRectangle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_ClearRectangle(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                              Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
}

void F_MpGridAddCell(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_AddCell(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

void F_MpGridGetCell(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, MotionGrid_GetCell(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

void F_MpGridAddRectangle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    MotionGrid_AddRectangle(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                            Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
}

// The all and object forms take every instance of their list as it stands;
// only an instance id is checked for being live.
void F_MpGridAddInstances(DynValue*, CInstance* self, CInstance* other, int, DynValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    const int32_t target = Arg_GetInt32(args, 1);
    const bool precise = Arg_GetBool(args, 2);
    if (!MotionGrid_Get(id)) return;
    if (target == TARGET_SELF) {
        MotionGrid_AddInstance(id, self, precise);
    } else if (target == TARGET_OTHER) {
        MotionGrid_AddInstance(id, other, precise);
    } else if (target == TARGET_ALL) {
        if (Run_CurrentRoom)
            for (CInstance* instance = Run_CurrentRoom->active.first; instance; instance = instance->next)
                MotionGrid_AddInstance(id, instance, precise);
    } else if (target >= TARGET_INSTANCE_ID_BASE) {
        CInstance* instance = Instance_FindById(target);
        if (instance && !instance->marked && !instance->deactivated) MotionGrid_AddInstance(id, instance, precise);
    } else if (CObject* object = Object_FindByIndex(target)) {
        for (ObjectInstanceNode* node = object->all_instances.head; node; node = node->next)
            MotionGrid_AddInstance(id, node->instance, precise);
    }
}

void F_MpGridPath(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t pathIndex = Arg_GetInt32(args, 1);
    if (!Path_Exists(pathIndex)) {
        ReportRuntimeError(NO_PATH, false);
        return;
    }
    SetFlag(result, MotionGrid_Path(Arg_GetInt32(args, 0), Path_Get(pathIndex), Arg_GetInt32(args, 2),
                                    Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5),
                                    Arg_GetBool(args, 6)));
}

void F_MpGridToDsGrid(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CGrid* source = MotionGrid_Get(Arg_GetInt32(args, 0));
    const int32_t destinationId = Arg_GetInt32(args, 1);
    int32_t count = 0;
    CDS_Grid** table = DsGrid_GetTable(&count);
    CDS_Grid* destination = destinationId >= 0 && destinationId < count ? table[destinationId] : nullptr;
    if (!source || !destination) {
        ReportRuntimeError(BAD_GRIDS, false);
        return;
    }
    if (source->HCells() != destination->m_Width || source->VCells() != destination->m_Height) {
        ReportRuntimeError(GRID_SIZES, false);
        return;
    }
    for (int32_t h = 0; h < source->HCells(); ++h)
        for (int32_t v = 0; v < source->VCells(); ++v) {
            const DynValue cell = Value_Real(source->GetCell(h, v));
            destination->SetCell(h, v, &cell);
        }
}

void F_MpGridDraw(DynValue*, CInstance*, CInstance*, int, DynValue* args) { MotionGrid_Draw(Arg_GetInt32(args, 0)); }
