// Containers built in code with the container writer and loaded through
// both passes; the runner console's lines are kept, and the process-exit
// routine only records its code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "Main/Main_Exit.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadReader.h"
#include "Script/Script_Main.h"
#include "support/CapturedConsole.h"
#include "support/ContainerBytes.h"
#include "support/ProcessState.h"

class LoadTest : public testing::Test {
public:
    // The data offset of the first chunk with the tag in built bytes.
    static size_t ChunkData(const std::vector<uint8_t>& bytes, uint32_t tag) {
        return containerbytes::ChunkData(bytes, tag);
    }
    // A container holding the header and options of this game.
    static void WriteGame(container::ContainerWriter& writer, const container::HeaderDesc& header = {}) {
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
    }

protected:
    void SetUp() override {
        s_exitCode = -1;
        Runner_SetExitHandler([](int code) { s_exitCode = code; });
        // The options are read as for a game started without "-inawindow".
        m_inAWindow = g_CommandLine.inAWindow;
        g_CommandLine.inAWindow = false;
    }
    void TearDown() override {
        ForgetLoadedGame();
        Runner_SetExitHandler(nullptr);
        g_CommandLine.inAWindow = m_inAWindow;
    }

    static std::vector<uint8_t> MinimalGame() {
        container::ContainerWriter writer;
        WriteGame(writer);
        return writer.Build();
    }

    // Loads the bytes and runs the header pass and the full pass.
    bool Load(const std::vector<uint8_t>& bytes) {
        if (!RunnerLoadGameFromMemory(bytes.data(), bytes.size())) return false;
        GetResolution();
        return LoadGameData();
    }

    static uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) { return containerbytes::Word(bytes, at); }
    static void SetWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { IFF_WriteU32(bytes.data() + at, value); }

    const std::string& Log() const { return m_console.text; }
    bool Logged(const std::string& text) const { return m_console.text.find(text) != std::string::npos; }

    static inline int s_exitCode = -1;

private:
    CapturedConsole m_console{g_RunnerConsole};
    bool m_inAWindow = false;
};
