// The start-up moves of files whose names hold "@": a file "a@b@c" in the
// working folder becomes "a/b/c", the folders made as needed. Only plain
// names that stay inside the working folder are moved: every part must be a
// non-empty name other than "." and "..", and without '\'; existing folder
// parts must be real folders (not links); an existing file is never
// replaced; hidden (".name") and read-only files stay where they are.
#pragma once

// Moves every such file of the folder (the working folder for null).
void UnflattenAtFiles(const char* folder = nullptr);
// Moves one file of `folder`; true when it was moved.
bool UnflattenAtFile(const char* folder, const char* name);
