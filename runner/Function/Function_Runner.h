// Built-ins that switch runner-wide behaviour.
#pragma once

class CInstance;
struct DynValue;

// qvl_release_mode(on): release mode for an argument of 0.5 or more.
void F_QvlReleaseMode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
