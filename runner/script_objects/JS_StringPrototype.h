// String.prototype and the String constructor, and the String members that
// work on the UTF-8 text by bytes or build new text: toString, valueOf,
// charAt, charCodeAt, concat, replace, split and String.fromCharCode. Search
// patterns are plain texts.
#pragma once

#include "Code/Value.h"

class CInstance;

// Builds String.prototype (JS_StringPrototype) and the String constructor
// and adds "String" to the global object.
void JS_InitStringPrototype();

// ToUint16: result becomes the real of the number's truncation modulo
// 65536 (0 for NaN and the infinities). Returns the conversion's status.
int JS_ToUint16(DynValue* result, DynValue* value);

// toString and valueOf: the text of a String object.
void JS_String_toString(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// The UTF-16 unit at the index as a one-unit text ("" outside the text),
// and as a number (0 outside the text).
void JS_String_charAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_charCodeAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_String_concat(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// replace(search, replacement): the first occurrence only. A callable
// replacement is called with the search text, the byte offset and the whole
// text; otherwise $$, $&, $` and $' are expanded.
void JS_String_replace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// split(separator, limit): an Array of the pieces between byte-wise
// occurrences; an empty separator splits into single bytes.
void JS_String_split(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// String.fromCharCode(units...): surrogate pairs join into one character; a
// zero unit ends the text.
void JS_String_fromCharCode(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
