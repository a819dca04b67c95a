// The debugger's view of script objects: only objects in the runner's
// object table are read, through the handles the client sends back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Buffer/Buffer_Types.h"
#include "Debug/Debug_Link.h"
#include "Debug/Debug_Objects.h"
#include "DebugPackets.h"
#include "runner/script_objects/JSConversionFixture.h"

namespace {

class DebugObjects : public jstest::ObjectLayerTest {};

std::vector<uint8_t> Request(const std::vector<uint64_t>& handles) {
    DebugRequest request(8);
    request.U32(uint32_t(handles.size()));
    for (uint64_t h : handles) request.U64(h);
    return request.Done();
}


TEST_F(DebugObjects, LiveObjectsShowTheirOwnPropertiesAndOtherHandlesNothing) {
    ZqObjectBase* object = NewObject();
    DynValue score = Value_Undefined();
    Value_SetReal(&score, 12.5);
    JS_Object_Put(object, &score, "score", false);
    DynValue name = Value_Undefined();
    Value_SetString(&name, "hero");
    JS_Object_Put(object, &name, "title", false);
    Value_Release(&name);
    const uint64_t handle = uint64_t(reinterpret_cast<uintptr_t>(object));
    ASSERT_EQ(Debug_FindLiveObject(handle), object);

    std::vector<uint8_t> packet = Request({handle, handle + 16, 0}), reply;
    ASSERT_TRUE(ProcessDebugPacket(packet.data(), int32_t(packet.size()), &reply));
    DebugReply r{reply, 8};
    EXPECT_EQ(r.U32(), 8u);
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_EQ(r.U64(), handle);
    ASSERT_EQ(r.U32(), 1u);
    std::map<std::string, std::string> properties;
    uint32_t count = r.U32();
    for (uint32_t i = 0; i < count && r.at < reply.size(); ++i) {
        std::string key = r.Text();
        uint32_t kind = r.U32() & 0x0FFFFFFFu;
        if (kind == VALUE_REAL) properties[key] = std::to_string(r.F64());
        else if (kind == VALUE_STRING) properties[key] = r.Text();
        else if (kind == VALUE_ARRAY || kind == VALUE_PTR || kind == VALUE_OBJECT || kind == VALUE_INT64) r.U64();
        else if (kind == VALUE_INT32) r.U32();
        else if (kind == VALUE_BOOL) r.F64();
    }
    EXPECT_EQ(properties["score"], std::to_string(12.5));
    EXPECT_EQ(properties["title"], "hero");
    for (uint64_t other : {handle + 16, uint64_t(0)}) {
        EXPECT_EQ(r.U64(), other);
        EXPECT_EQ(r.U32(), 0u) << "a handle naming no live object reads nothing";
    }
    EXPECT_EQ(r.at, reply.size());

    Buffer_Standard off(16, buffer_grow, 1);
    Debug_WriteObjectProperties(&off, object, false);
    EXPECT_EQ(off.GetPosition(), 4) << "disabled: an empty list";
}

}  // namespace
