#include "Object/Instance_Spatial.h"

#include "Object/Instance.h"

namespace {

void Unlink(InstanceQueueLink* link) {
    if (!link->owner) return;
    link->prev->next = link->next;
    link->next->prev = link->prev;
    *link = InstanceQueueLink{link, link, nullptr};
}

}  // namespace

void Instance_QueueSpatialUpdate(CInstance*) {}

void Instance_RemoveFromSpatialIndex(CInstance* instance) {
    Unlink(&instance->spatial_link);
    Unlink(&instance->collision_link);
}
