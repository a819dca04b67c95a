// Loaded by the TLS exit probe: sixteen bytes of TLS, the size that glibc
// allocates with a plain malloc once a module has no room in static TLS.
thread_local void* g_slot[2];

extern "C" void* TlsProbeSlot() { return g_slot; }
