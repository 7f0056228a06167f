#pragma once

#include "game/Achievement.h"
#include "game/DebugProfiles.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/ResetAllState.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::test {

// Every game-wide state back to a fresh process.
inline void resetGameState() { resetAllState(); }

// A private storage folder of its own, a run-time clock the test moves, and "runs" of the
// game: start() is the start-up of the saves, restart() a new process on the same folder.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "castle-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_logSink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        resetGameState();
    }
    void TearDown() override {
        resetGameState();
        rt::Log::setSink(m_logSink);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    void start(bool desktop = false) {
        Global::getInstance().setRunTimeSource([this] { return m_nowMs; });
        TGlobalClass::applyDesktop(desktop);
        TPlayerData::reset();
        ASSERT_TRUE(Global::getInstance().initSaves(m_dir / "storage"));
    }
    // A new process on the same storage: nothing survives but the files.
    void restart(bool desktop = false) {
        resetGameState();
        m_nowMs = 0;
        start(desktop);
    }

    std::filesystem::path storage() const { return m_dir / "storage"; }
    std::filesystem::path databaseFile() const { return storage() / Global::kDatabaseFile; }
    std::filesystem::path backup(const std::string& name) const { return storage() / name; }

    static std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Removes the database, as when the platform lost the stores but kept the files.
    void loseDatabase() {
        resetGameState();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path f = databaseFile();
            f += suffix;
            std::filesystem::remove(f);
        }
    }

    std::filesystem::path m_dir;
    double m_nowMs = 0;
    rt::Log::Sink m_logSink;
};

}  // namespace game::test
