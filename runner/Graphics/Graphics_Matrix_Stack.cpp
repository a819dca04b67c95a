#include "Graphics/Graphics_Matrix_Stack.h"

MatrixStack g_MatrixStack = {};

void MatrixStack::Clear() {
    entries[0] = Matrix_Identity();
    top = 0;
}

void MatrixStack::Pop() {
    if (--top < 0) Clear();
}

bool MatrixStack::Push(const Matrix* m) {
    if (Full()) return false;
    const Matrix& previous = entries[top];
    ++top;
    if (m)
        Matrix_Multiply(&entries[top], &previous, m);
    else
        entries[top] = previous;
    return true;
}
