// The instances' side of the spatial index: what an instance tells the index
// when it moves or goes. Outside spatial mode (this game's mode) the index
// does not exist and both operations only keep the queue links in order.
#pragma once

class CInstance;

// After a change of position, scale, angle, sprite or mask.
void Instance_QueueSpatialUpdate(CInstance* instance);
// When the instance is freed: out of the index and off both queues.
void Instance_RemoveFromSpatialIndex(CInstance* instance);
