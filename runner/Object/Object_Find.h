// Look-ups of object kinds by index.
#pragma once

// The object's name; "<undefined>" when no object has that index.
const char* Object_GetName(int objectIndex);
