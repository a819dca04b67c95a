// The random draws of the script language that other code calls directly:
// the 64-bit integer draw and the entries of the compiled game. The
// built-ins themselves are declared with their family in Function_Math.h.
#pragma once

#include <cstdint>

#include "Code/Value.h"

// (r modulo |n|) with the sign of n, for a non-negative 63-bit r taken from
// two draws (the first the low word). n must not be 0.
int64_t Random_Int64(int64_t n);

double Random_Direct(double x);
double Random_Range_Direct(double a, double b);
// 0 to n inclusive, or n to 0 for a negative n.
int64_t Irandom_Direct(int n);
// The smaller to the larger of a and b, inclusive.
int Irandom_Range_Direct(int a, int b);
// A copy of one of the count values (at least one) in the result.
DynValue* Choose_Direct(DynValue* result, int count, DynValue** args);
