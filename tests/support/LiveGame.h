#pragma once

// Drives the real executable through a pipe, one command at a time, as an outside test driver does.

#include "runtime/core/Json.h"
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// castle --headless --script - with its standard input and output on pipes.
class LiveGame {
public:
    // Extra arguments go after the home folder, split at blanks.
    explicit LiveGame(const std::filesystem::path& home, const std::vector<std::string>& args = {}) {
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
            std::vector<const char*> argv = {CASTLE_BINARY, "--headless", "--home", homeArg.c_str()};
            for (const auto& a : args) argv.push_back(a.c_str());
            argv.push_back("--script");
            argv.push_back("-");
            argv.push_back(nullptr);
            execv(CASTLE_BINARY, const_cast<char* const*>(argv.data()));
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
    // The next line of standard output; nullopt on end of stream or after two minutes of
    // silence (only a hung game is that slow, however loaded the machine).
    std::optional<std::string> readLine() {
        while (true) {
            auto nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 120000) <= 0) return std::nullopt;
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
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (status != 0) reportLeakTracerFault(errors());
        return status;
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

}  // namespace testsupport
