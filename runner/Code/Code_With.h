// The with-statement of compiled code: the block runs once per instance that
// a target names, with self set to that instance and other to the instance
// running the statement. The instances are fixed when the statement starts
// and visited from the last of them back to the first.
//
//     WithIterator it;
//     if (With_Begin(&it, &self, &other, target) > 0)
//         do { ...block... } while (With_Next(&it, &self));
//     With_End(&it, &self, &other);
#pragma once

#include <cstdint>

class CInstance;
class CObject;

// Target codes.
constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_OTHER = -2;
constexpr int32_t TARGET_ALL = -3;      // every instance of the current room
constexpr int32_t TARGET_NOONE = -4;
constexpr int32_t TARGET_GLOBAL = -5;
constexpr int32_t TARGET_BUILTIN = -6;  // taken as self
constexpr int32_t TARGET_LOCAL = -7;
// Targets from 0 below this are object indexes; from it up, instance ids.
constexpr int32_t TARGET_INSTANCE_ID_BASE = 100000;

// A with-statement in progress; lives on the stack of the compiled function.
struct WithIterator {
    CInstance* savedSelf;
    CInstance* savedOther;
    CInstance** list;    // a null entry, then the instances still to visit; null when there is none
    CInstance** cursor;  // just past the entry visited last
};

// Fills the iterator, sets self and other for the first pass and returns the
// number of passes; 0 or less: the block must not run (-1 for noone, global
// and local).
int32_t With_Begin(WithIterator* it, CInstance** self, CInstance** other, int32_t target);
// The object case of With_Begin: the live instances of the object and its
// descendants, with those that changed into the object or changed their
// activation during this step.
int32_t With_BeginObject(WithIterator* it, CInstance** self, CInstance** other, int32_t objectIndex);
// Makes the next instance self; false when every instance was visited.
bool With_Next(WithIterator* it, CInstance** self);
// Frees the iterator's list and restores self and other.
void With_End(WithIterator* it, CInstance** self, CInstance** other);

// A with-statement as a scope: self and other are restored however the
// scope is left.
//
//     for (WithLoop w(self, other, target); w.Running(); w.Advance()) { ... }
class WithLoop {
public:
    WithLoop(CInstance*& self, CInstance*& other, int32_t target)
        : m_self(self), m_other(other), m_count(With_Begin(&m_iterator, &self, &other, target)),
          m_running(m_count > 0) {}
    ~WithLoop() { With_End(&m_iterator, &m_self, &m_other); }
    WithLoop(const WithLoop&) = delete;
    WithLoop& operator=(const WithLoop&) = delete;

    bool Running() const { return m_running; }
    void Advance() { m_running = With_Next(&m_iterator, &m_self); }
    // What With_Begin answered.
    int32_t Count() const { return m_count; }

private:
    WithIterator m_iterator;
    CInstance*& m_self;
    CInstance*& m_other;
    int32_t m_count;
    bool m_running;
};

// ---- the gathering list -------------------------------------------------------------

// One process-wide list through the instances' with-links, in which the
// instances of an object are gathered once each. Empty between statements.
struct WithList {
    CInstance* first;
    CInstance* last;
    int32_t count;
};
extern WithList g_WithList;

// Appends the instance, moving it to the tail when it is already in the list.
void WithList_Append(CInstance* instance);
// The same, answering whether the instance was in the list before.
bool WithList_MoveToTail(CInstance* instance);
// Takes the instance out of the list.
void WithList_Remove(CInstance* instance);
// Appends every live instance of the object's list of its own and its
// descendants' instances.
void WithList_AddObjectInstances(CObject* object);
// Appends the live instances of the changed-object list, and of the
// changed-activation list, whose object index is exactly the object's.
void With_AddChangedObjectInstances(CObject* object);
void With_AddActivationChangedInstances(CObject* object);
// Unlinks every element and empties the list.
void WithList_Reset();
// Writes a null entry and every element but the last into `block`, makes the
// last element self, empties the list, and returns the position after the
// last entry written.
CInstance** WithList_CopyOut(CInstance** block, CInstance** self);
