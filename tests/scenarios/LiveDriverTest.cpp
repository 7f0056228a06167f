// Drives the real executable through a pipe, one command at a time, as an outside test driver does.
#include "runtime/core/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// castle --headless --script - with its standard input and output on pipes.
class LiveGame {
public:
    explicit LiveGame(const std::filesystem::path& home) {
        m_stderr = home / "stderr.txt";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int err = open(m_stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            close(in[1]);
            close(out[0]);
            const std::string homeArg = home.string();
            execl(CASTLE_BINARY, CASTLE_BINARY, "--headless", "--home", homeArg.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~LiveGame() {
        closeInput();
        if (m_out >= 0) close(m_out);
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool started() const { return m_pid > 0; }
    void send(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(write(m_in, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // The next line of standard output; nullopt on end of stream or after a minute of silence.
    std::optional<std::string> readLine() {
        while (true) {
            auto nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) return std::nullopt;
            char buf[65536];
            ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            m_buffer.append(buf, static_cast<std::size_t>(n));
        }
    }
    std::optional<rt::Json> ask(const std::string& command) {
        send(command);
        auto line = readLine();
        if (!line) return std::nullopt;
        return rt::Json::parse(*line);
    }
    void closeInput() {
        if (m_in >= 0) close(m_in);
        m_in = -1;
    }
    int wait() {
        closeInput();
        int raw = 0;
        waitpid(m_pid, &raw, 0);
        m_reaped = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string errors() const {
        std::ifstream f(m_stderr);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_in = -1, m_out = -1;
    std::string m_buffer;
    std::filesystem::path m_stderr;
};

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The first object of that name in a tree dump, depth first.
const rt::Json* findNamed(const rt::Json& node, const std::string& name) {
    if (const rt::Json* n = node.find("name"); n && n->asString() == name) return &node;
    if (const rt::Json* kids = node.find("children"); kids && kids->isArray())
        for (const auto& k : kids->asArray())
            if (const rt::Json* hit = findNamed(k, name)) return hit;
    return nullptr;
}

TEST(scenarios_LiveDriver, a_driver_on_a_pipe_reads_the_tree_and_taps_what_it_found) {
    LiveGame game(scratch("live"));
    ASSERT_TRUE(game.started());

    game.send("until-ready 60");  // no output: the next line is the state's
    auto state = game.ask("dump-state -");
    ASSERT_TRUE(state) << game.errors();
    ASSERT_TRUE(state->path("screen.class")) << state->dump();
    EXPECT_EQ(state->path("screen.class")->asString(), "MainMenuScreen");

    // Nothing steps while the driver thinks: the same state after a real pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto again = game.ask("dump-state -");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->dump(), state->dump());

    // The intro brings the controls in; a profile made on the way lets PLAY lead to the map.
    game.send("wait 5");
    game.send("tap-name story");
    game.send("wait 1");
    game.send("type Ann");
    game.send("tap-text OK");
    game.send("wait 1");
    game.send("tap-text Select");
    game.send("wait 1");
    auto tree = game.ask("dump-tree -");
    ASSERT_TRUE(tree) << game.errors();
    const rt::Json* button = findNamed(*tree, "story");
    ASSERT_TRUE(button) << tree->dump(1).substr(0, 4000);
    const rt::Json* b = button->find("bounds");
    ASSERT_TRUE(b && b->isObject()) << button->dump();
    const double cx = b->find("x")->asNumber() + b->find("width")->asNumber() / 2;
    const double cy = b->find("y")->asNumber() + b->find("height")->asNumber() / 2;
    game.send("tap " + std::to_string(cx) + " " + std::to_string(cy));
    game.send("wait 3");
    auto after = game.ask("dump-state -");
    ASSERT_TRUE(after) << game.errors();
    ASSERT_TRUE(after->path("screen.class"));
    EXPECT_EQ(after->path("screen.class")->asString(), "LevelSelectScreen");

    auto save = game.ask("dump-save -");
    ASSERT_TRUE(save) << game.errors();
    EXPECT_TRUE(save->isObject());
    EXPECT_EQ(game.wait(), 0) << game.errors();  // end of input ends the run
}

TEST(scenarios_LiveDriver, a_failing_command_ends_the_run_naming_its_line) {
    LiveGame game(scratch("live-fail"));
    ASSERT_TRUE(game.started());
    game.send("frames 2");
    game.send("# a comment still counts as a line");
    game.send("expect-field Nothing.here 1");
    EXPECT_EQ(game.wait(), 1);
    EXPECT_NE(game.errors().find("stdin:3:"), std::string::npos) << game.errors();
}

}  // namespace
