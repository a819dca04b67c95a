// Rooms: a level's size, speed, colours, background slots and views, the
// definitions of the instances and tiles placed in it, and, in the live copy
// of the room being played, the instances themselves in two lists, active
// (ordered by depth) and deactivated, linked through the instances' next and
// prev.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CCode;
class CInstance;
struct CLayer;
class IBuffer;
class IFF_Reader;

constexpr int32_t ROOM_BACKGROUND_COUNT = 8;
constexpr int32_t ROOM_VIEW_COUNT = 8;

constexpr int32_t ROOM_DEFAULT_WIDTH = 640;
constexpr int32_t ROOM_DEFAULT_HEIGHT = 480;
constexpr int32_t ROOM_DEFAULT_SPEED = 30;
constexpr uint32_t ROOM_DEFAULT_COLOUR = 0xC0C0C0;

struct RoomInstanceList {
    CInstance* first;
    CInstance* last;
    int32_t count;
};

// Puts the instance after the last one whose sort depth is not greater than
// its depth, so equal depths keep their order of insertion; its sort depth
// becomes its depth.
void ActiveList_Insert(RoomInstanceList* list, CInstance* instance);
// Unlinks the instance from either list of the room.
void ActiveList_Remove(RoomInstanceList* list, CInstance* instance);
// Appends the instance at the end of the deactivated list.
void DeactivatedList_Append(RoomInstanceList* list, CInstance* instance);

// A background slot; colours are 0xBBGGRR.
struct RoomBackground {
    uint8_t visible;
    uint8_t foreground;
    int32_t index;  // -1 none
    float x;
    float y;
    uint8_t htiled;
    uint8_t vtiled;
    float hspeed;
    float vspeed;
    float xscale;
    float yscale;
    uint32_t blend;
    float alpha;
};

struct RoomView {
    uint8_t visible;
    float xview;
    float yview;
    float wview;
    float hview;
    int32_t xport;
    int32_t yport;
    int32_t wport;
    int32_t hport;
    float angle;
    int32_t hborder;
    int32_t vborder;
    int32_t hspeed;
    int32_t vspeed;
    int32_t object;           // -1 follows nothing
    int32_t view_surface_id;  // the surface the view is drawn into, -1 none
    int32_t camera_id;        // newer data format only, -1 none
};

// An instance placed in the room. `code` is the index of its creation
// code's entry in the code-object table (Code_GetByIndex).
struct RoomInstanceDef {
    int32_t x;
    int32_t y;
    int32_t object_index;  // negative: nothing is created
    int32_t id;
    int32_t code;
    float xscale;
    float yscale;
    uint32_t colour;  // low 24 bits blend 0xBBGGRR, top byte alpha 0..255
    float angle;
};

// A tile placed in the room, as defined; the live tiles are RoomTile.
struct RoomTileDef {
    int32_t x;
    int32_t y;
    int32_t background;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t id;
    float xscale;
    float yscale;
    uint32_t colour;  // low 24 bits blend, top byte alpha
};

// A live tile of the room being played.
struct RoomTile {
    float x;
    float y;
    int32_t background;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    float depth;
    int32_t id;
    float xscale;
    float yscale;
    uint32_t blend;
    float alpha;
    uint8_t visible;
};

// Definitions in the order the record lists them; the room owns the array.
struct RoomInstanceDefs {
    int32_t count;
    RoomInstanceDef* items;
};
struct RoomTileDefs {
    int32_t count;
    RoomTileDef* items;
};

// The last tile id handed out; run-time tiles continue after it.
extern int32_t LastTileID;
void SetLastTileID(int32_t id);
int32_t Tile_TakeNextId();

// Instances marked for deletion since the last removal;
// Room_MarkForDeletion counts them, CRoom::RemoveMarkedInstances resets it.
extern int32_t g_PendingDeletionCount;

// Marks an instance for deletion at the next removal. Every mark goes
// through here: a removal with nothing counted does not walk the room.
void Room_MarkForDeletion(CInstance* instance);
// Counts the mark of an instance that reaches the live room already marked
// (activated again, a stored room coming back, a loaded save), so the next
// removal still takes it.
void Room_CountArrivingMark(const CInstance* instance);

class CRoom {
public:
    // Empty lists, delete mode 1, then the defaults of Clear.
    CRoom();
    // Deletes the instances of both lists (the deactivated ones when the
    // delete mode says so), the tiles and the definitions.
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // The defaults: no caption, 640 x 480 at speed 30, not persistent, colour
    // 0xC0C0C0 shown, no creation code, no physics, every background slot and
    // view at its default; deletes the instances of both lists, the created
    // ids and the live tiles. The definitions and the name stay.
    void Clear();
    // Reads the ROOM record at container offset `record`, laid out for
    // byte-code version `version` (physics from 6) and the data's format
    // (`newFormat`: a layer list when the record format is 2 or more).
    // Registers a code object per placed instance. False, with `fault`
    // naming why, when the record or one of its lists lies or an instance
    // names an object that does not exist.
    bool Load(const IFF_Reader& form, uint32_t record, int32_t version, bool newFormat, const char** fault);
    // Frees the old name and keeps a copy (null for none).
    void SetName(const char* text);
    // A room of its own without definitions (room_add).
    void MakeEmptyRecord();
    // Appends a placed instance {x, y truncated, object, the next instance
    // id, no creation code, scales 1, colour 0xFFFFFFFF, angle 0}; returns
    // its id.
    int32_t AddInstanceDef(float x, float y, int32_t objectIndex);
    // Appends a tile definition with the next tile id; returns the id.
    int32_t AddTileDef(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                       int32_t y, int32_t depth, float xscale, float yscale, uint32_t colour);
    // Leaves an empty tile-definition list.
    void ClearTileDefs();

    // A new instance with the next instance id, in its object's lists, the
    // active list, the instance id map and the spatial index. Runs no event.
    CInstance* AddInstance(float x, float y, int32_t objectIndex);
    // The same with the depth set before the instance joins the list.
    CInstance* AddInstanceWithDepth(float x, float y, int32_t depth, int32_t objectIndex);
    // The same on the given layer, at its depth; null when there is no layer.
    CInstance* AddInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex);
    // Takes the instance out of the id map and its list, and deletes it.
    void RemoveInstance(CInstance* instance);
    // Removes every marked instance of the active list (rebuilding the
    // spatial index around a mass removal); marked instances of the
    // deactivated list stay until they are activated again, when they are
    // counted again. The pending-deletion count becomes 0.
    void RemoveMarkedInstances();
    // Moves the instances whose deactivated flag changed between the two
    // lists, in or out of their objects' lists and off or back on their
    // layers.
    void ProcessActivation();
    // Every instance of the list leaves the id map and is deleted.
    void ClearActive();
    void ClearDeactivated();

    // Makes this room a copy of `source` (Clear first; nothing more for a
    // null source): settings, slots, views, and the definitions (copied
    // into a record of its own when owns_defs is set). With `instantiate`,
    // creates the placed instances in list order with their stored ids and
    // creation codes, in the active list, the id map and the spatial index,
    // records their ids in created_ids, and makes the live tiles from the
    // tile definitions; otherwise the live tiles are copied. The source's
    // live instances are copied too (the active ones into their objects'
    // lists). Runs no event.
    void CopyFrom(const CRoom* source, bool instantiate);

    // Room start of a persistent room visited before: every instance of
    // both lists rejoins the id map, and every active one its object's lists.
    void RestoreInstances();
    // Room end of a persistent room: every instance that is neither marked,
    // deactivated nor persistent leaves its object's lists and the id map
    // but stays in the room.
    void ReleaseInstances();
    // Room start: puts a persistent instance carried from the previous room
    // into this room. An instance with its id already here takes over its
    // state; otherwise a new instance with its id, object and state joins
    // the active list, its object's lists and the id map. The result is
    // marked as carried over. The carried copy stays the caller's.
    CInstance* PutCarriedInstance(const CInstance* carried);

    // The scrolling pass: every background slot moves by its speeds.
    void ScrollBackgrounds();

    // The live tiles (a copy of the tile): appended with the next tile id,
    // which becomes the cached index; returns the index.
    int32_t AddTile(const RoomTile& tile);
    // The other tile operations (Room_Tile.cpp). Depths compare as floats.
    // Removing tiles keeps the order of the rest; an emptied array is freed.
    void DeleteTile(int32_t index);
    // The index of the tile with that id (the cached one first), or -1.
    int32_t FindTile(int32_t id);
    void IndexTileIds();
    void HideTileLayer(float depth);
    void ShowTileLayer(float depth);
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);
    // Both return the new tile count.
    int32_t DeleteTileLayer(float depth);
    int32_t DeleteTilesAt(float depth, float x, float y);
    // Of the tiles at the depth covering the point, the index of the one
    // whose centre is nearest (the first on a tie), or -1.
    int32_t FindTileAt(float depth, float x, float y);
    // Descending depth, keeping the order of equal depths; nothing is moved
    // when the order already holds.
    void SortTilesByDepth();

    // The room's record in the game save, and reading it back. `registerIds`
    // puts the read instances into the id map. False when the buffer ends
    // early or holds values of the wrong kind.
    void SaveRecord(IBuffer* buffer) const;
    bool LoadRecord(IBuffer* buffer, bool registerIds);

    // The room's speed in frames per second, as stored.
    int32_t GetSpeed() const { return speed; }

    int32_t cached_tile;  // index of the last tile found by id
    // The tiles' ids, ascending, each with its index: FindTile's lookup. Every
    // answer is checked against the array, and a tile the index misses has
    // it taken again, so the edits of the array need not keep it.
    std::vector<std::pair<int32_t, int32_t>> tile_ids;
    CRoom* self;
    char* caption;        // owned; null for none
    int32_t speed;
    int32_t width;
    int32_t height;
    uint8_t persistent;   // kept between visits; its instances still get events while the room changes
    uint32_t colour;      // 0xBBGGRR
    uint8_t show_colour;
    RoomBackground backgrounds[ROOM_BACKGROUND_COUNT];
    uint8_t views_enabled;
    uint8_t clear_window_for_views;
    uint8_t clear_display;
    RoomView views[ROOM_VIEW_COUNT];
    char* creation_code_text;  // owned; room start runs creation_code while it is set
    CCode* creation_code;      // an entry of the code-object table, not owned
    uint8_t physics;
    int32_t gravity_x;
    int32_t gravity_y;
    float pixels_to_metres;
    RoomInstanceList active;
    RoomInstanceList deactivated;
    int32_t delete_mode;  // 1: clearing the deactivated list deletes its instances
    int32_t* created_ids; // ids of the placed instances the last instantiation made, in order
    int32_t created_count;
    int32_t created_capacity;
    // The ROOM record the room was read from (in the container), or a
    // shared empty record for rooms that have one of their own; null for a
    // room that has none. Offsets in the record count from record_base.
    const uint8_t* record;
    const uint8_t* record_base;
    void* physics_world;  // the room's physics world; null without one
    int32_t tile_count;
    int32_t tile_capacity;
    RoomTile* tiles;
    RoomTileDefs tile_defs;
    RoomInstanceDefs instance_defs;
    char* name;           // owned; null for none
    uint8_t owns_defs;    // made by room_duplicate
    uint32_t layer_list;  // newer format: container offset of the record's layer list, 0 none
};

// The room being played; null between rooms and after the game ended.
extern CRoom* Run_CurrentRoom;
