// Asynchronous save and load of groups of buffers: files are queued in an
// open group (or one at a time outside a group) and written or read by one
// request in the next asynchronous pass, which then reports the group as
// asynchronous event 72 with a map of "id", "status" and "error".
#pragma once

#include <cstdint>

#include "Buffer/IBuffer.h"
#include "IO/LoadSaveFOpen_Async.h"

// The event number of finished buffer groups.
constexpr int32_t ASYNC_EVENT_SAVE_LOAD = 72;

// One file of a group.
struct BufferAsyncEntry {
    BufferAsyncEntry* next;
    // Loads: the id of the buffer the bytes go to, looked up when the file is
    // read, so a buffer deleted in between is never touched.
    int32_t bufferId;
    char* name;     // owned copy
    uint8_t* data;  // saves: owned copy of the bytes, taken when queued
    int32_t size;   // saves: bytes to write; loads: bytes to take from the file, -1 for all
    int32_t offset; // loads: where the bytes go in the buffer
};

class ASYNC_SAVE_LOAD_REQ_CONTEXT final : public HTTP_REQ_CONTEXT {
public:
    // Takes the entries and a copy of the group name; put at the head of the
    // request list.
    ASYNC_SAVE_LOAD_REQ_CONTEXT(BufferAsyncEntry* entries, const char* groupName, bool save, bool group);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

    BufferAsyncEntry* m_entries;
    char* m_groupName;
    bool m_save;
    bool m_result = true;  // cleared when any file fails
    int32_t m_error = 0;
    bool m_group;  // made by closing a group rather than by a single call
};

// Opens a group. Script errors for a group already open or a name with
// white space or a slash; false then.
bool BufferAsync_GroupBegin(const char* name);
// Stores an option of the open group's save dialog: 1 for "subtitle",
// "slottitle" and "showdialog", else 0 ("temprloc" allows a folder for saving,
// when it lies in the save folder).
int BufferAsync_GroupOption(const char* option, DynValue* value);
// Queues a copy of a byte range of the buffer (cut to the buffer) to be
// written as the file. Outside a group the request starts at once and its
// id is the result; inside one the result is -1.
int32_t BufferAsync_QueueSave(IBuffer* buffer, const char* name, int32_t offset, int32_t size);
// Queues a file to be read into the buffer of the id at the offset (size
// -1 for the whole file); results as BufferAsync_QueueSave.
int32_t BufferAsync_QueueLoad(int32_t bufferId, const char* name, int32_t offset, int32_t size);
// Closes the group and starts its request: its id, or -1 (script error)
// when no group is open or nothing was queued.
int32_t BufferAsync_GroupEnd();

// Makes the request of a list of entries (which it takes over); -1 when a
// load mixes files of the game's folder with files of the save folder.
int32_t BufferAsync_StartGroup(bool save, BufferAsyncEntry* entries, const char* groupName, bool group);
// Does all the file work of the request at once and marks it complete.
void BufferAsync_Poll(HTTP_REQ_CONTEXT* request);
// The event map of a finished request; the event number 72.
int BufferAsync_MakeEventMap(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId);

// Closes any open group and frees what it queued (game end).
void BufferAsync_Reset();
