#include <gtest/gtest.h>

#include "Base/IniFile.h"
#include "IO/LoadSave_Options.h"

namespace {

constexpr WindowsOptions START = {false, VERTEX_BUFFER_SINGLE, false, 10, false, false, false};

struct OptionsCase {
    const char* text;
    bool commandLine;  // "-multivb"/"-novb", "-manualvsync" and "-sleepmargin" all given
    bool onDemand;
    VertexBufferMethod method;
    bool alternateSync;
    int32_t sleepMargin;
};

TEST(OptionsWindowsSection, KeysSetTheirOptionsUnlessTheCommandLineDid) {
    const OptionsCase cases[] = {
        {"[Windows]\nCreateTexturesOnDemand=1\nVertexBufferMethod=2\nAlternateSyncMethod=1\nSleepMargin=4\n", false,
         true, VERTEX_BUFFER_NONE, true, 4},
        {"[Windows]\nVertexBufferMethod=1\nSleepMargin=-3\n", false, false, VERTEX_BUFFER_MULTIPLE, false, 0},
        {"[Windows]\nVertexBufferMethod=7\nSleepMargin=\"25ms\"\n", false, false, VERTEX_BUFFER_SINGLE, false, 25},
        {"[Windows]\nCreateTexturesOnDemand=1\nVertexBufferMethod=2\nAlternateSyncMethod=1\nSleepMargin=4\n", true,
         true, VERTEX_BUFFER_SINGLE, false, 10},
        {"[windows]\nSleepMargin=1\n[Other]\nCreateTexturesOnDemand=1\n", false, false, VERTEX_BUFFER_SINGLE, false,
         10},
        {"", false, false, VERTEX_BUFFER_SINGLE, false, 10},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.text);
        g_WindowsOptions = START;
        g_WindowsOptions.vertexBufferFromCommandLine = c.commandLine;
        g_WindowsOptions.syncFromCommandLine = c.commandLine;
        g_WindowsOptions.sleepMarginFromCommandLine = c.commandLine;
        IniFile ini(nullptr, false);
        ini.ParseText(c.text);
        Options_ReadWindowsSection(&ini);
        EXPECT_EQ(g_WindowsOptions.createTexturesOnDemand, c.onDemand);
        EXPECT_EQ(g_WindowsOptions.vertexBufferMethod, c.method);
        EXPECT_EQ(g_WindowsOptions.alternateSyncMethod, c.alternateSync);
        EXPECT_EQ(g_WindowsOptions.sleepMargin, c.sleepMargin);
    }

    // Zero switches an option back off.
    g_WindowsOptions = START;
    g_WindowsOptions.createTexturesOnDemand = true;
    g_WindowsOptions.alternateSyncMethod = true;
    IniFile off(nullptr, false);
    off.ParseText("[Windows]\nCreateTexturesOnDemand=0\nAlternateSyncMethod=0\n");
    Options_ReadWindowsSection(&off);
    EXPECT_FALSE(g_WindowsOptions.createTexturesOnDemand);
    EXPECT_FALSE(g_WindowsOptions.alternateSyncMethod);
    g_WindowsOptions = START;
}

}  // namespace
