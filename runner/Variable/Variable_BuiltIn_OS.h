// The read-only variables that describe the system the game runs on.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;

namespace builtin {
bool Get_os_type(CInstance* self, int32_t index, DynValue* out);
bool Get_os_device(CInstance* self, int32_t index, DynValue* out);
bool Get_os_version(CInstance* self, int32_t index, DynValue* out);
bool Get_os_browser(CInstance* self, int32_t index, DynValue* out);
bool Get_browser_width(CInstance* self, int32_t index, DynValue* out);
bool Get_browser_height(CInstance* self, int32_t index, DynValue* out);
}  // namespace builtin
