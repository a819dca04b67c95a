// Start-up of the script object layer: every built-in object, built once
// while the game header is read, when the header switches the layer on.
#pragma once

// Builds Function, the global object, Object, Array, String, Math, Boolean,
// the errors, Number, Date, RegExp and JSON, in that order: each builder
// relies on the prototypes the ones before it made.
void JS_Init();
