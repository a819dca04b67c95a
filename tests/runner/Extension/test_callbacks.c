/* A library that registers for the runner's callbacks and uses them: it
   builds maps, changes them and queues asynchronous events with them. */
#include <stdbool.h>
#include <stddef.h>

typedef void* (*QueueEvent)(int map, int event);
typedef int (*MakeMap)(int n, ...);
typedef bool (*ReplaceReal)(int map, const char* key, double value);
typedef bool (*ReplaceString)(int map, const char* key, const char* text);

static QueueEvent g_queue;
static MakeMap g_make;
static ReplaceReal g_replaceReal;
static ReplaceString g_replaceString;
static int g_registrations;

void RegisterCallbacks(QueueEvent queue, MakeMap make, ReplaceReal replaceReal, ReplaceString replaceString) {
    g_queue = queue;
    g_make = make;
    g_replaceReal = replaceReal;
    g_replaceString = replaceString;
    ++g_registrations;
}

double cb_registrations(void) { return g_registrations; }

/* A map of {status: the number, result: "ok"}. */
double cb_make_map(double status) { return g_make(2, "status", status, (const char*)NULL, "result", 0.0, "ok"); }

/* 1 when both keys existed before. */
double cb_replace(double map, const char* text) {
    bool hadStatus = g_replaceReal((int)map, "status", 99.0);
    bool hadNote = g_replaceString((int)map, "note", text);
    return hadStatus && hadNote ? 1.0 : 0.0;
}

double cb_queue(double map, double event) { return g_queue((int)map, (int)event) ? 1.0 : 0.0; }
