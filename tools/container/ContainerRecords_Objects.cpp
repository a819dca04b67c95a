#include "ContainerRecords_Objects.h"

#include <stdexcept>

#include "ContainerRecords.h"

namespace container {

namespace {

// Writes the record of one "run code" action at the end of the chunk.
size_t WriteAction(ChunkWriter& chunk, int32_t codeId) {
    const size_t record = chunk.I32(IFF_Action::LIBRARY_MAIN);
    chunk.I32(IFF_Action::ACTION_RUN_CODE);
    chunk.I32(IFF_Action::KIND_CODE);
    chunk.U32(0);  // use relative
    chunk.U32(0);  // is question
    chunk.U32(1);  // use apply to
    chunk.I32(IFF_Action::EXECUTION_CODE);
    chunk.String("");
    chunk.I32(codeId);
    chunk.I32(1);   // argument count
    chunk.I32(-1);  // who
    chunk.U32(0);   // relative
    chunk.U32(0);   // not
    chunk.U32(0);   // reserved
    if (chunk.Size() - record != IFF_Action::RECORD_SIZE) throw std::logic_error("action layout out of step");
    return record;
}

// An action list {count, offsets} followed by its action records; returns
// the list's position.
size_t WriteActionList(ChunkWriter& chunk, const std::vector<int32_t>& codeIds) {
    const size_t list = chunk.U32(uint32_t(codeIds.size()));
    std::vector<size_t> slots;
    for (size_t i = 0; i < codeIds.size(); ++i) slots.push_back(chunk.U32(0));
    for (size_t i = 0; i < codeIds.size(); ++i) chunk.SetRef(slots[i], chunk.Tag(), WriteAction(chunk, codeIds[i]));
    return list;
}

bool HasPhysics(int bytecodeVersion) { return bytecodeVersion >= IFF_Object::FIRST_VERSION_PHYSICS; }
bool HasFriction(int bytecodeVersion) { return bytecodeVersion >= IFF_Object::FIRST_VERSION_FRICTION; }

size_t WriteObject(ChunkWriter& chunk, const ObjectDesc& object, int bytecodeVersion) {
    const size_t record = object.name ? chunk.String(*object.name) : chunk.NoString();
    chunk.U32(object.sprite);
    chunk.U32(object.visible);
    chunk.U32(object.solid);
    chunk.I32(object.depth);
    chunk.U32(object.persistent);
    chunk.I32(object.parent);
    chunk.I32(object.mask);
    if (HasPhysics(bytecodeVersion)) {
        chunk.U32(object.usesPhysics);
        chunk.U32(object.isSensor);
        chunk.I32(object.collisionShape);
        chunk.F32(object.density);
        chunk.F32(object.restitution);
        chunk.I32(object.collisionGroup);
        chunk.F32(object.linearDamping);
        chunk.F32(object.angularDamping);
        chunk.U32(uint32_t(object.shapePoints.size()));
        if (HasFriction(bytecodeVersion)) {
            chunk.F32(object.friction);
            chunk.U32(object.awake);
            chunk.U32(object.kinematic);
        }
        for (const ShapePointDesc& point : object.shapePoints) {
            chunk.F32(point.x);
            chunk.F32(point.y);
        }
    }

    std::vector<size_t> typeSlots = BeginList(chunk, object.typeLists);
    for (uint32_t type = 0; type < object.typeLists; ++type) {
        std::vector<const ObjectEventDesc*> ofType;
        for (const ObjectEventDesc& event : object.events)
            if (event.type == int32_t(type)) ofType.push_back(&event);
        const size_t list = chunk.Size();
        std::vector<size_t> entrySlots = BeginList(chunk, ofType.size());
        chunk.SetRef(typeSlots[type], chunk.Tag(), list);
        for (size_t e = 0; e < ofType.size(); ++e) {
            const size_t entry = chunk.U32(ofType[e]->number);
            WriteActionList(chunk, ofType[e]->codeIds);
            chunk.SetRef(entrySlots[e], chunk.Tag(), entry);
        }
    }
    return record;
}

}  // namespace

std::vector<size_t> WriteObjects(ContainerWriter& writer, const std::vector<std::optional<ObjectDesc>>& objects,
                                 int bytecodeVersion) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_OBJT);
    std::vector<size_t> slots = BeginList(chunk, objects.size());
    std::vector<size_t> records(objects.size(), 0);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        records[i] = WriteObject(chunk, *objects[i], bytecodeVersion);
        chunk.SetRef(slots[i], IFF_TAG_OBJT, records[i]);
    }
    return records;
}

std::vector<size_t> WriteTimeLines(ContainerWriter& writer, const std::vector<std::optional<TimeLineDesc>>& timeLines) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_TMLN);
    std::vector<size_t> slots = BeginList(chunk, timeLines.size());
    std::vector<size_t> records(timeLines.size(), 0);
    for (size_t i = 0; i < timeLines.size(); ++i) {
        if (!timeLines[i]) continue;
        const TimeLineDesc& timeLine = *timeLines[i];
        records[i] = chunk.String(timeLine.name);
        chunk.U32(uint32_t(timeLine.moments.size()));
        std::vector<size_t> actionSlots;
        for (const MomentDesc& moment : timeLine.moments) {
            chunk.I32(moment.time);
            actionSlots.push_back(chunk.U32(0));
        }
        for (size_t m = 0; m < timeLine.moments.size(); ++m)
            chunk.SetRef(actionSlots[m], IFF_TAG_TMLN, WriteActionList(chunk, timeLine.moments[m].codeIds));
        chunk.SetRef(slots[i], IFF_TAG_TMLN, records[i]);
    }
    return records;
}

}  // namespace container
