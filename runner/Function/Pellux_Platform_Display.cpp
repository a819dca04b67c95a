// The platform operations that describe the display: its dots per inch and
// the map of video adapters os_get_info returns, from the window system's
// displays and the graphics driver.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Base/Digest_MD5.h"
#include "Function/Pellux_Platform.h"
#include "Support/Support_DS_Runner.h"
#include "host/gpu/Gpu.h"
#include "host/window/Window.h"

namespace {

// What a display reports when the system cannot tell.
constexpr double DEFAULT_DPI = 96.0;

// The start of the text's last word that is a dotted number ("22.3.6").
const char* LastDottedNumber(const char* text) {
    const char* found = nullptr;
    for (const char* p = text; *p; ++p) {
        if (p != text && p[-1] != ' ') continue;
        const char* q = p;
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        if (q != p && *q == '.' && std::isdigit(static_cast<unsigned char>(q[1]))) found = p;
    }
    return found;
}

// A stable identifier of the adapter and its driver, in the braced form
// adapters give theirs: it changes when the chip or the driver does.
void AdapterIdentifier(char* out, size_t size) {
    MD5Context md5;
    MD5Init(&md5);
    for (const char* text : {gpu::AdapterVendor(), gpu::AdapterDescription(), gpu::DriverVersion()})
        MD5Update(&md5, text, std::strlen(text) + 1);
    MD5Final(&md5);
    const uint8_t* d = md5.digest;
    std::snprintf(out, size, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", d[0], d[1],
                  d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
}

double Dpi(bool vertical) {
    float horizontalDpi = 0.0f, verticalDpi = 0.0f;
    if (!window::GetDisplayDpi(&horizontalDpi, &verticalDpi)) return DEFAULT_DPI;
    return std::round(vertical ? verticalDpi : horizontalDpi);
}

}  // namespace

void Platform_DriverVersionWords(const char* text, uint32_t* high, uint32_t* low) {
    uint32_t parts[4] = {};
    const char* at = text ? LastDottedNumber(text) : nullptr;
    for (int32_t i = 0; at && i < 4; ++i) {
        char* end = nullptr;
        parts[i] = uint32_t(std::strtoul(at, &end, 10)) & 0xFFFFu;
        at = *end == '.' && std::isdigit(static_cast<unsigned char>(end[1])) ? end + 1 : nullptr;
    }
    *high = parts[0] << 16 | parts[1];
    *low = parts[2] << 16 | parts[3];
}

double Platform_GetDpiX() { return Dpi(false); }
double Platform_GetDpiY() { return Dpi(true); }

int32_t Platform_GetInfo() {
    const int32_t map = DsMap_CreateNew();
    uint32_t high = 0, low = 0;
    Platform_DriverVersionWords(gpu::DriverVersion(), &high, &low);
    char identifier[40];
    AdapterIdentifier(identifier, sizeof identifier);
    char key[255];
    const int count = window::GetDisplayCount();
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "video_adapter_%d_name", i);
        DsMap_AddStringDirect(map, key, gpu::AdapterDescription());
        std::snprintf(key, sizeof key, "video_adapter_%d_device_name", i);
        DsMap_AddStringDirect(map, key, window::GetDisplayName(i));
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_high", i);
        DsMap_AddRealDirect(map, key, double(high));
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_low", i);
        DsMap_AddRealDirect(map, key, double(low));
        std::snprintf(key, sizeof key, "video_adapter_%d_device_identifier", i);
        DsMap_AddStringDirect(map, key, identifier);
    }
    return map;
}
