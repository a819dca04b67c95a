/* A small shared library for the external-call tests: functions of every
   argument form, a call counter and a constructor that moves the current
   directory, as some libraries do while loading. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int g_calls;
static char g_text[256];

__attribute__((constructor)) static void ext_on_load(void) {
    if (chdir("/") != 0) g_calls = -1000;
}

int ext_call_count(void) { return g_calls; }

double ext_add(double a, double b) {
    ++g_calls;
    return a + b;
}

double ext_none(void) {
    ++g_calls;
    return 42.0;
}

/* Each argument weighted by its position, so any reordering shows. */
double ext_weighted16(double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
                      double a9, double a10, double a11, double a12, double a13, double a14, double a15,
                      double a16) {
    ++g_calls;
    return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 + a11 * 11 +
           a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}

/* Mixed forms: the texts' lengths and the numbers, in argument order. */
double ext_mix_ntnt(double a, const char* s, double b, const char* t) {
    ++g_calls;
    return a * 1000 + (double)strlen(s) * 100 + b * 10 + (double)strlen(t);
}

double ext_mix_ttnn(const char* s, const char* t, double a, double b) {
    ++g_calls;
    return (double)strlen(s) * 1000 + (double)strlen(t) * 100 + a * 10 + b;
}

const char* ext_greet(const char* name, double n) {
    ++g_calls;
    snprintf(g_text, sizeof g_text, "%s:%g", name ? name : "(null)", n);
    return g_text;
}

const char* ext_null_text(void) {
    ++g_calls;
    return NULL;
}
