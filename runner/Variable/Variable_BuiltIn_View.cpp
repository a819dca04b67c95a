// Read-only variables of the drawing pass.
#include "Graphics/Graphics_Screen.h"
#include "Variable/Variable_BuiltIn_Routines.h"

namespace builtin {

bool Get_view_current(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, GR_CurrentView);
    return true;
}

bool Get_application_surface(CInstance*, int32_t, DynValue* out) {
    Value_SetReal(out, g_AppSurface.id);
    return true;
}

}  // namespace builtin
