// Room layers: id maps, ordering, ids, depth moves and merging, element
// lifetimes, the layer records of a room, and the cell-word and tile-map
// built-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Layer/Layer_Main.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_LoadReader.h"
#include "support/CapturedConsole.h"

#define DECL(fn) void fn(DynValue*, CInstance*, CInstance*, int, DynValue*);
DECL(F_TileSetIndex)
DECL(F_TileSetFlip)
DECL(F_TileGetEmpty)
DECL(F_TilemapSet)
DECL(F_TilemapGet)
DECL(F_LayerTilemapCreate)
DECL(F_LayerGetAllElements)
DECL(F_LayerElementMove)
DECL(F_LayerGetId)
DECL(F_LayerGetName)

namespace {

DynValue Real(double d) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    return v;
}

double Call(void (*fn)(DynValue*, CInstance*, CInstance*, int, DynValue*), std::vector<DynValue> args) {
    DynValue result = Value_Undefined();
    fn(&result, nullptr, nullptr, int(args.size()), args.data());
    const double r = result.kind == VALUE_REAL ? result.real : -12345.0;
    Value_Release(&result);
    return r;
}

std::vector<int32_t> Depths(CRoom* room) {
    std::vector<int32_t> out;
    for (CLayer* l = Layer_RoomData(room)->head; l; l = l->next) out.push_back(l->depth);
    return out;
}

class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = Run_CurrentRoom;
        m_room = new CRoom();
        Run_CurrentRoom = m_room;
        LayerTargetRoom = -1;
        LastLayerId = 0;
        MaxLoadedLayerId = 0;
    }
    void TearDown() override {
        delete m_room;
        Run_CurrentRoom = m_saved;
    }
    CRoom* m_room = nullptr;
    CRoom* m_saved = nullptr;
};

TEST(IdHashMapTest, GrowsPastThresholdAndKeepsEveryEntryThroughErases) {
    IdHashMap map(128);
    std::vector<int> values(400);
    for (int i = 0; i < 103; ++i) map.Insert(i * 128, &values[i]);  // all share one home slot
    EXPECT_EQ(map.Capacity(), 128u);
    map.Insert(103 * 128, &values[103]);
    EXPECT_EQ(map.Capacity(), 256u);
    for (int i = 0; i < 104; ++i) ASSERT_EQ(map.Find(i * 128), &values[i]) << i;
    for (int i = 0; i < 104; i += 2) map.Erase(i * 128);
    for (int i = 0; i < 104; ++i) EXPECT_EQ(map.Find(i * 128), i % 2 ? &values[i] : nullptr) << i;
    map.Insert(-1, &values[0]);
    EXPECT_EQ(map.Find(-1), nullptr);
    map.Insert(5, &values[1]);
    map.Insert(5, &values[2]);
    EXPECT_EQ(map.Find(5), &values[2]);
    EXPECT_EQ(map.Find(5 - 2147483647 - 1), nullptr);  // same hash, other key
}

TEST_F(Layers, CreationOrdersByDepthNamesIgnoreCaseAndIdsFollowLoadedOnes) {
    MaxLoadedLayerId = 40;
    CLayer* a = Layer_Create(m_room, 10, "Front");
    Layer_Create(m_room, 0, nullptr);
    CLayer* b = Layer_Create(m_room, 10, "front");
    Layer_Create(m_room, -5, nullptr);
    EXPECT_EQ(Depths(m_room), (std::vector<int32_t>{-5, 0, 10, 10}));
    EXPECT_EQ(a->id, 41);
    EXPECT_EQ(b->id, 43);
    EXPECT_EQ(Layer_RoomData(m_room)->tail, b);
    EXPECT_EQ(Layer_FindByName(m_room, "FRONT"), a);
    EXPECT_EQ(Layer_FindByName(m_room, nullptr), nullptr);
    EXPECT_EQ(Layer_FindById(m_room, 43), b);
}

TEST_F(Layers, DepthMovesMergeOnlyDynamicLayersMovingDeeper) {
    struct Case {
        const char* what;
        bool movingDynamic, otherDynamic, merge;
        int32_t start;
        size_t layersAfter;
    };
    const Case cases[] = {
        {"raise dynamic into dynamic", true, true, true, 50, 1},
        {"lower dynamic onto dynamic", true, true, true, 150, 2},
        {"no merging asked", true, true, false, 50, 2},
        {"other not dynamic", true, false, true, 50, 2},
        {"moving not dynamic", false, true, true, 50, 2},
    };
    for (const Case& c : cases) {
        CRoom* room = new CRoom();
        CLayer* other = c.otherDynamic ? Layer_CreateDynamic(room, 100) : Layer_Create(room, 100, "o");
        CLayer* moving = c.movingDynamic ? Layer_CreateDynamic(room, c.start) : Layer_Create(room, c.start, "m");
        auto* s1 = Layer_NewElement(LAYER_ELEMENT_SPRITE);
        auto* s2 = Layer_NewElement(LAYER_ELEMENT_SPRITE);
        auto* s3 = Layer_NewElement(LAYER_ELEMENT_SPRITE);
        Layer_AddElement(room, other, s1, false);
        Layer_AddElement(room, moving, s2, false);
        Layer_AddElement(room, moving, s3, false);
        Layer_SetDepth(room, moving, 100, c.merge);
        EXPECT_EQ(size_t(Layer_RoomData(room)->count), c.layersAfter) << c.what;
        if (c.layersAfter == 1) {
            EXPECT_EQ(other->elements.head, s1) << c.what;
            EXPECT_EQ(s1->next, s2);
            EXPECT_EQ(s2->next, s3);
            EXPECT_EQ(other->elements.count, 3);
            EXPECT_EQ(s3->layer, other);
            EXPECT_EQ(Layer_FindElementById(room, s3->id), s3);
        } else {
            // Moving up lands before the equal depth, moving down after it.
            EXPECT_EQ(Layer_RoomData(room)->head, c.start > 100 ? moving : other) << c.what;
        }
        delete room;
    }
}

TEST_F(Layers, ElementsMoveDestroyTwiceAndDynamicLayersGoWhenEmptied) {
    CLayer* dyn = Layer_CreateDynamic(m_room, 5);
    const int32_t dynId = dyn->id;
    CLayer* named = Layer_Create(m_room, 6, "n");
    CLayerElement* a = Layer_NewElement(LAYER_ELEMENT_SPRITE);
    CLayerElement* b = Layer_NewElement(LAYER_ELEMENT_TILE);
    const int32_t ida = Layer_AddElement(m_room, dyn, a, true);
    const int32_t idb = Layer_AddElement(m_room, dyn, b, true);
    EXPECT_TRUE(a->active);
    Layer_MoveElement(m_room, a, dyn);
    EXPECT_EQ(dyn->elements.head, a);
    Layer_MoveElement(m_room, a, named);
    EXPECT_EQ(Layer_FindElementById(m_room, ida)->layer, named);
    Layer_DestroyElementById(m_room, idb, true);
    EXPECT_EQ(Layer_FindById(m_room, dynId), nullptr);
    Layer_DestroyElementById(m_room, idb, true);
    EXPECT_EQ(Layer_FindElementById(m_room, idb), nullptr);
    EXPECT_EQ(Layer_RoomData(m_room)->count, 1);
}

// Little-endian container bytes built in place.
struct Bytes {
    std::vector<uint8_t> data = std::vector<uint8_t>(8, 0);
    uint32_t Here() const { return uint32_t(data.size()); }
    uint32_t U(uint32_t v) {
        const uint32_t at = Here();
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v >> (8 * i)));
        return at;
    }
    uint32_t F(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U(v);
    }
    void Put(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = uint8_t(v >> (8 * i));
    }
    uint32_t Text(const char* s) {
        U(uint32_t(strlen(s)));
        const uint32_t at = Here();
        for (const char* p = s; *p; ++p) data.push_back(uint8_t(*p));
        data.push_back(0);
        return at;
    }
};

uint32_t LayerHead(Bytes& b, uint32_t name, int32_t id, int32_t kind, int32_t depth) {
    const uint32_t at = b.U(name);
    b.U(uint32_t(id));
    b.U(uint32_t(kind));
    b.U(uint32_t(depth));
    for (int i = 0; i < 4; ++i) b.F(0.0f);
    b.U(1);
    return at;
}

TEST_F(Layers, RoomRecordsLoadInDepthOrderWithTheirElementsAndCopyIntoALiveRoom) {
    Bytes b;
    const uint32_t name = b.Text("Tiles");
    const uint32_t map = LayerHead(b, name, 3, 4, 10);
    b.U(7);  // tile set
    b.U(2);
    b.U(2);
    for (uint32_t w : {1u, 2u, 0x90000003u, 4u}) b.U(w);
    const uint32_t inst = LayerHead(b, 0, 9, 2, 10);
    b.U(2);
    b.U(100001);
    b.U(100002);
    const uint32_t empty = LayerHead(b, 0, 5, 77, -3);
    const uint32_t bad = 0xFFFFFF00u;  // outside the data: skipped
    const uint32_t list = b.U(4);
    for (uint32_t at : {map, inst, empty, bad}) b.U(at);
    IFF_Reader form(b.data.data(), b.data.size());

    Room_LoadLayers(m_room, form, list);
    EXPECT_EQ(Depths(m_room), (std::vector<int32_t>{-3, 10, 10}));
    EXPECT_EQ(MaxLoadedLayerId, 9);
    CLayer* tiles = Layer_FindByName(m_room, "tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->id, 3);
    EXPECT_EQ(Layer_RoomData(m_room)->head->next, tiles);  // file order kept at equal depth
    auto* m = static_cast<CLayerTilemapElement*>(tiles->elements.head);
    ASSERT_EQ(m->kind, uint32_t(LAYER_ELEMENT_TILEMAP));
    EXPECT_EQ(m->tileset, 7);
    EXPECT_EQ(m->cells[2], 0x90000003u);
    EXPECT_EQ(Layer_FindById(m_room, 9)->elements.count, 2);
    EXPECT_EQ(Layer_Create(m_room, 0, nullptr)->id, 10);

    CRoom live;
    Room_CopyLayers(&live, m_room);
    CLayer* copied = Layer_FindById(&live, 3);
    ASSERT_NE(copied, nullptr);
    auto* cm = static_cast<CLayerTilemapElement*>(copied->elements.head);
    EXPECT_EQ(cm->id, m->id);
    EXPECT_NE(cm->cells, m->cells);
    cm->cells[0] = 42;
    EXPECT_EQ(m->cells[0], 1u);
    EXPECT_EQ(Depths(&live), Depths(m_room));
}

TEST(LayerCellWords, BitArithmeticTable) {
    struct Case {
        void (*fn)(DynValue*, CInstance*, CInstance*, int, DynValue*);
        double word, arg;
        int argc;
        double expected;
    };
    const Case cases[] = {
        {F_TileSetIndex, double(int32_t(0x70000005)), 9, 2, double(0x70000009)},
        {F_TileSetFlip, 0, 0.5, 2, 0},
        {F_TileSetFlip, 0, 0.51, 2, double(0x20000000)},
        {F_TileSetFlip, double(0x20000001), 0, 2, 1},
        {F_TileGetEmpty, double(0x10000000), 0, 1, 1},
        {F_TileGetEmpty, double(0x10000001), 0, 1, 0},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args{Real(c.word)};
        if (c.argc == 2) args.push_back(Real(c.arg));
        EXPECT_EQ(Call(c.fn, args), c.expected) << c.word << " " << c.arg;
    }
}

TEST_F(Layers, TilemapBuiltinsCheckCoordinatesInOrderAndKeepEveryBit) {
    CapturedConsole console(g_RunnerConsole);
    CLayer* layer = Layer_Create(m_room, 0, "ground");
    const double id = Call(F_LayerTilemapCreate, {Real(layer->id), Real(0), Real(0), Real(-1), Real(4), Real(3)});
    ASSERT_GE(id, 0);
    Call(F_TilemapSet, {Real(id), Real(double(int32_t(0x80000002u))), Real(1), Real(2)});
    EXPECT_EQ(Call(F_TilemapGet, {Real(id), Real(1), Real(2)}), double(0x80000002u));
    console.text.clear();
    Call(F_TilemapSet, {Real(id), Real(1), Real(4), Real(0)});
    EXPECT_EQ(console.text, "tilemap_set() - x coordinate larger than tilemap width\n");
    console.text.clear();
    Call(F_TilemapSet, {Real(id), Real(1), Real(-1), Real(-1)});
    EXPECT_EQ(console.text, "tilemap_set() - x coordinate smaller than 0\n");
    EXPECT_EQ(Call(F_TilemapGet, {Real(id), Real(0), Real(3)}), -1);

    CLayerElement* sprite = Layer_NewElement(LAYER_ELEMENT_SPRITE);
    Layer_AddElement(m_room, layer, sprite, true);
    DynValue all = Value_Undefined();
    DynValue arg = Real(layer->id);
    F_LayerGetAllElements(&all, nullptr, nullptr, 1, &arg);
    EXPECT_NE(all.kind, uint32_t(VALUE_REAL));
    Value_Release(&all);

    CLayer* other = Layer_Create(m_room, 5, nullptr);
    Call(F_LayerElementMove, {Real(sprite->id), Real(other->id)});
    EXPECT_EQ(sprite->layer, other);
    EXPECT_EQ(layer->elements.count, 1);

    DynValue name = Value_Undefined();
    DynValue otherId = Real(other->id);
    F_LayerGetName(&name, nullptr, nullptr, 1, &otherId);
    EXPECT_EQ(std::string(Arg_GetString(&name, 0)), "");
    Value_Release(&name);
}

}  // namespace

namespace {

TEST_F(Layers, ParticleSystemsBecomeElementsOnDynamicLayersWhileTheModeIsOn) {
    Layer_SetRoomLayerMode(false);
    EXPECT_EQ(g_ParticleLayerHooks.addElement, nullptr);
    Layer_SetRoomLayerMode(true);
    ASSERT_NE(g_ParticleLayerHooks.addElement, nullptr);
    const int32_t id = g_ParticleLayerHooks.addElement(5, 20.7f);
    CLayer* layer = nullptr;
    auto* element = static_cast<CLayerParticleElement*>(Layer_FindElementById(m_room, id, &layer));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->kind, uint32_t(LAYER_ELEMENT_PARTICLES));
    EXPECT_EQ(element->systemId, 5);
    EXPECT_TRUE(layer->dynamic);
    EXPECT_EQ(layer->depth, 20);
    const int32_t first = layer->id;

    g_ParticleLayerHooks.moveElement(id, -3.0f);
    Layer_FindElementById(m_room, id, &layer);
    EXPECT_EQ(layer->depth, -3);
    EXPECT_EQ(Layer_FindById(m_room, first), nullptr);

    g_ParticleLayerHooks.removeElement(id);
    EXPECT_EQ(Layer_FindElementById(m_room, id), nullptr);
    EXPECT_EQ(Layer_RoomData(m_room)->count, 0);
    Layer_SetRoomLayerMode(false);
}

}  // namespace
