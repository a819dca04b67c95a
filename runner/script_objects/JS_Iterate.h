// Walks the properties of a script object, optionally up its prototype
// chain: the engine of for-in, JSON.stringify and the Object statics that
// list names. Order: value slots from 2 up, the elements of an element
// store in slot 1, then the property list in bucket order (newest first
// within a bucket), then each prototype's properties that the walk's origin
// does not shadow.
//
// The property list is walked over the names it held when the walk reached
// it: removing any property during the walk is safe, and a removed property
// that was not yet reached is not yielded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

class CPropertyIterator {
public:
    CPropertyIterator() = default;
    // Deletes the prototype iterator it holds.
    ~CPropertyIterator();
    CPropertyIterator(const CPropertyIterator&) = delete;
    CPropertyIterator& operator=(const CPropertyIterator&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Starts a walk over the object. A mask with bit 1 (enumerable) accepts
    // only properties whose attribute bits share a bit with it; any other
    // mask accepts every property.
    void Init(ZqObjectBase* object, uint32_t mask);

    // Yields the current item as it is (internal names and unset values
    // included) and advances; false once the walk is over. name: a string
    // shared by count that the caller releases (its old payload is released
    // first); value: a raw copy.
    bool Step(DynValue* name, DynValue* value);
    // The next accepted name into `name` (released first); false, with name
    // undefined, when the walk is over.
    bool Next(DynValue* name);

    bool walkPrototypes = false;
    bool includeInternal = false;

private:
    enum State : int32_t { STATE_SLOTS = 0, STATE_ELEMENTS = 1, STATE_LIST = 2, STATE_DONE = 3 };

    void TakeListSnapshot();
    void ReleaseListSnapshot();
    bool Accepts(const DynValue* name, const DynValue* value);

    ZqObjectBase* m_object = nullptr;
    int32_t m_state = STATE_DONE;
    int32_t m_index = 0;
    uint32_t m_mask = 0;
    ZqObjectBase* m_origin = nullptr;
    CPropertyIterator* m_prototypeIterator = nullptr;
    // The list's names when the walk reached it, shared by count.
    DynValue* m_names = nullptr;
    int32_t m_nameCount = 0;
    int32_t m_namePosition = 0;
    bool m_snapshotTaken = false;
    bool m_prototypesDone = false;  // the prototype walk has ended; it is not started again
};

// The for-in hooks; argument 0 is the iterator value (VALUE_ITERATOR).
// GetNext: the result becomes the next name, undefined at the end.
void JS_ForInIteratorGetNext(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Delete: deletes the iterator; an undefined argument (a for-in over
// undefined or null) is left alone.
void JS_ForInIteratorDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
