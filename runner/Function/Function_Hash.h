// The digest and base64 built-ins of the service group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_MD5StringUTF8(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MD5StringUnicode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MD5File(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SHA1StringUTF8(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SHA1StringUnicode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SHA1File(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Base64Encode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Base64Decode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
