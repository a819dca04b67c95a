// The members of Array.prototype and Array.isArray. They read "length" and
// elements through the object protocol, so they also work on array-like
// objects, except the ones that work on the element store directly (sort and
// the iteration members).
#pragma once

#include "Code/Value.h"

class CInstance;

#define JS_ARRAY_MEMBER(name) \
    void JS_Array_##name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

JS_ARRAY_MEMBER(isArray);
JS_ARRAY_MEMBER(toString);
JS_ARRAY_MEMBER(toLocaleString);
JS_ARRAY_MEMBER(concat);
JS_ARRAY_MEMBER(join);
JS_ARRAY_MEMBER(pop);
JS_ARRAY_MEMBER(push);
JS_ARRAY_MEMBER(reverse);
JS_ARRAY_MEMBER(shift);
JS_ARRAY_MEMBER(slice);
JS_ARRAY_MEMBER(sort);
JS_ARRAY_MEMBER(splice);
JS_ARRAY_MEMBER(unshift);
JS_ARRAY_MEMBER(indexOf);
JS_ARRAY_MEMBER(lastIndexOf);
JS_ARRAY_MEMBER(every);
JS_ARRAY_MEMBER(some);
JS_ARRAY_MEMBER(forEach);
JS_ARRAY_MEMBER(map);
JS_ARRAY_MEMBER(filter);
JS_ARRAY_MEMBER(reduce);
JS_ARRAY_MEMBER(reduceRight);

#undef JS_ARRAY_MEMBER

// Sorting: comparison results are negative, 0 or positive; these two codes
// abort the sort.
constexpr int JS_SORT_NOT_COMPARABLE = -5;
constexpr int JS_SORT_EXCEPTION = -4;

using JS_SortCompare = int (*)(void* context, DynValue* a, DynValue* b);

// Sorts values[first .. last] in place by whole-value swaps; 0 or the code
// of the comparison that aborted.
int JS_QuickSortValues(DynValue* values, int first, int last, void* context, JS_SortCompare compare);
// The comparison through a compare function (context points at its value).
int JS_SortCompareWithFunction(DynValue* function, DynValue* a, DynValue* b);
// The default comparison: undefined last, else the texts byte by byte.
int JS_SortCompareDefault(void* context, DynValue* a, DynValue* b);
// A conversion status to a sort code: 1 gives -5, 2 gives -4, else 0.
int JS_SortErrorCode(int status);
