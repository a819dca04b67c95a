// The event game with sprites: a 16 x 16 box sprite (origin (8, 8), no masks,
// so boxes decide) and a two-frame sprite, for tests whose instances must
// overlap or animate.
#pragma once

#include <optional>
#include <vector>

#include "ContainerRecords_Sprites.h"
#include "Object/Object_Lists.h"
#include "runner/Object/EventGame.h"

class SpriteEventGame : public EventGame {
protected:
    static constexpr int32_t S_BOX = 0;
    static constexpr int32_t S_TWO_FRAMES = 1;

    void BootWithSprites(const std::vector<std::optional<container::ObjectDesc>>& objects) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        std::vector<size_t> entries =
            container::WriteTexturePageEntries(writer, {{0, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0}});
        container::SpriteDesc box;
        box.name = "sBox";
        box.width = box.height = 16;
        box.bboxRight = box.bboxBottom = 15;
        box.originX = box.originY = 8;
        box.frames = {entries[0]};
        container::SpriteDesc two = box;
        two.name = "sTwoFrames";
        two.frames = {entries[0], entries[0]};
        container::WriteSprites(writer, {box, two}, false);
        container::WriteObjects(writer, objects, header.bytecodeVersion);
        m_harness.Boot(writer.Build(), m_link);
        ASSERT_TRUE(m_harness.Running());
        ObjectLists_Build();
        m_room = new CRoom();
        Run_CurrentRoom = m_room;
    }

    static container::ObjectDesc Shown(const char* name, std::vector<container::ObjectEventDesc> events,
                                       int32_t parent = IFF_Object::PARENT_NONE, bool solid = false) {
        container::ObjectDesc object = Object(name, std::move(events), parent);
        object.sprite = S_BOX;
        object.solid = solid;
        return object;
    }
};
