#include "Extension/Extension_Find.h"

#include "Extension/Extension_Class.h"
#include "Extension/Extension_Main.h"

int Extension_FindFunction(const char* name) {
    if (!name) return -1;
    for (int32_t p = 0; p < Extension_PackageCount(); ++p) {
        const CExtensionPackage* package = Extension_GetPackage(p);
        if (!package) continue;
        if (const CExtensionFunction* function = package->FindFunction(name)) return function->GetId();
    }
    return -1;
}
