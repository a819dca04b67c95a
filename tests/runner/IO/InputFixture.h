// A clean input state for every test: nothing held, the identity key map, no
// virtual keys and no recording, with one input update already run so the
// first hand-over is behind.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "IO/IO_Main.h"
#include "IO/IO_VirtualKeys.h"
#include "Main/Main_State.h"
#include "Runner/Runner_CommandLine.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_CommandLine.recordInput = g_CommandLine.playbackInput = false;
        g_CommandLine.inputFile = nullptr;
        IO_OpenRecordFile();
        IO_FreeVirtualKeys();
        IO_SetWindowToGUI({1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
        std::memset(g_InputBlock, 0, sizeof g_InputBlock);
        std::memset(g_InputBlockPrevious, 0, sizeof g_InputBlockPrevious);
        // As a fresh process has them: IO_Clear keeps the pointer's position.
        std::memset(&g_IOStep, 0, sizeof g_IOStep);
        std::memset(&g_IOEvent, 0, sizeof g_IOEvent);
        IO_Clear();
        IO_ResetKeyMap();
        IO_Update();
    }

    void TearDown() override {
        IO_CloseRecordFile();
        g_CommandLine.recordInput = g_CommandLine.playbackInput = false;
        g_CommandLine.inputFile = nullptr;
        IO_OpenRecordFile();
        IO_FreeVirtualKeys();
    }

    // The frame loop's hand-over of the pointer slots, then one input update.
    static void Frame() {
        std::memcpy(g_InputBlockPrevious, g_InputBlock, sizeof g_InputBlock);
        IO_Update();
    }
};
