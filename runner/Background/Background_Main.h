// The background table: one CBackground per slot of the BGND chunk, with an
// owned copy of each name; the first of two backgrounds with one name wins.
#pragma once

#include <cstdint>

struct IFF_ChunkContext;
struct TPageEntry;

// A background asset. Its picture, texture and the rest of its BGND record
// belong to the backgrounds' own module; the table needs only to make,
// hold and delete one.
class CBackground {
public:
    CBackground() = default;
    virtual ~CBackground() = default;
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    // The texture-page entry holding the picture; null while it has none.
    TPageEntry* GetPageEntry() const { return m_pageEntry; }
    void SetPageEntry(TPageEntry* entry) { m_pageEntry = entry; }

private:
    TPageEntry* m_pageEntry = nullptr;
};

// Reads the BGND chunk's list of records and their names; replaces the
// table. False, with a "Bad BGND chunk" line and an empty table, when the
// count or a record lies.
bool Background_Load(const IFF_ChunkContext& chunk);

int32_t Background_Count();
bool Background_Exists(int32_t index);
CBackground* Background_Get(int32_t index);
const char* Background_GetName(int32_t index);
int32_t Background_Find(const char* name);

// Appends a slot holding an empty background named "__newbackground<index>".
int32_t Background_AddEmpty();
// Deletes the background of a filled slot and its name; the slot stays
// empty. False for no background.
bool Background_Delete(int32_t index);

// Deletes every background and name and frees the table (before loading).
void Background_Clear();
// The same at shutdown.
void Background_Free();
