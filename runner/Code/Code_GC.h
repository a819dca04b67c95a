// The mark-and-sweep collector of script objects. Script objects are not
// reference-counted: every one is entered in the global object table, and a
// collection frees those that nothing reachable holds. It runs only while the
// object layer is switched on (the game header's flag bit 15).
#pragma once

class ZqObjectBase;

// Objects that subsystems keep outside rooms, data structures and the global
// instance: each is a root of every collection while it is set. The
// room-layer system's own instance, and the object camera scripts run on
// while the collector is off.
extern ZqObjectBase* g_GCRoomLayerInstance;
extern ZqObjectBase* g_GCCameraScriptObject;

// With null: one full collection; returns false. With an object: marks as a
// collection does, frees nothing, and returns true when nothing reachable
// holds the object. Always false, doing nothing, while the layer is off.
bool VM_CollectGarbage(ZqObjectBase* object);
