// The two shapes every list section takes: a writer that appends values to
// a fresh list and returns its text, and a reader that loads the line at the
// file's position into the caller's list and hands values out with readline.
#pragma once

namespace save {

// A fresh list, for a writer.
rt::Val NewList(rt::Ctx& c);
// The list's text; the list is destroyed.
rt::Val ListText(rt::Ctx& c, const rt::Val& list);
// Appends array[first] to array[first + count - 1], counting with i.
void AddSlice(rt::Ctx& c, const rt::Val& list, rt::GVar array, int first, int count);

// Loads list from the rest of the file's line and sets i to 0.
void LoadLine(rt::Ctx& c, const rt::Val& file);
// Restores array[first] to array[first + count - 1] with readline, indexing
// with j from `first`.
void GetSlice(rt::Ctx& c, rt::GVar array, int first, int count);
// Destroys list.
void DropList(rt::Ctx& c);

}  // namespace save
