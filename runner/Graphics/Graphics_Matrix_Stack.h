// The scripts' matrix stack: 51 matrices, the one at the top index is the
// current one and index 0 is the base. Nothing in the renderer reads it.
#pragma once

#include <cstdint>

#include "Graphics/Graphics_Matrix.h"

constexpr int32_t MATRIX_STACK_SIZE = 51;

struct MatrixStack {
    Matrix entries[MATRIX_STACK_SIZE];
    int32_t top;

    Matrix& Top() { return entries[top]; }
    bool Full() const { return top >= MATRIX_STACK_SIZE - 1; }
    // The base becomes the identity and the only entry.
    void Clear();
    // Drops the top; dropping the base clears the stack.
    void Pop();
    // Raises the top index over a copy of the previous top, multiplied by m
    // when given. False when the stack is full.
    bool Push(const Matrix* m);
};

extern MatrixStack g_MatrixStack;
