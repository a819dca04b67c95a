// RegExp.prototype and the RegExp constructor. Patterns are not supported:
// the constructor and every member throw ReferenceError "unimplemented
// function".
#pragma once

class ZqObjectBase;

// RegExp.prototype, made by JS_InitRegExpPrototype; null before.
extern ZqObjectBase* JS_RegExpPrototype;

// Builds RegExp.prototype and the RegExp constructor and adds "RegExp" to
// the global object.
void JS_InitRegExpPrototype();
