/*
 * Runs the game as a child process and talks to it over two pipes, one for its input and one for
 * its output, while its error stream goes to a file in the home directory. ask sends a command
 * line and reads lines until one parses as a JSON object. finish closes the input and collects the
 * exit code; the destructor kills and reaps a child that finish has not collected.
 */
#include "LiveCastle.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <sstream>
#include <vector>

namespace soak {

LiveCastle::LiveCastle(const std::filesystem::path& binary, const std::filesystem::path& home,
                       const std::string& extraArgs) {
    m_stderr = home / "castle-stderr.txt";
    std::filesystem::create_directories(home);
    std::vector<std::string> args = {binary.string(), "--headless", "--home", home.string()};
    std::istringstream extra(extraArgs);
    // Splits at white space only, so quotes do not keep an argument with spaces together.
    for (std::string a; extra >> a;) args.push_back(a);
    args.push_back("--script");
    args.push_back("-");
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int err = open(m_stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        // Only the three standard streams: the game's own count of open files stays its own.
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; finish then returns 127.
        _exit(127);
    }
    // The parent drops the child's ends, so a read reports the end of the output once the child's
    // side is closed.
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
    // A game that died must not kill the driver with SIGPIPE; the failed write says so.
    std::signal(SIGPIPE, SIG_IGN);
}

LiveCastle::~LiveCastle() {
    if (m_in >= 0) close(m_in);
    if (m_out >= 0) close(m_out);
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void LiveCastle::send(const std::string& line) {
    if (m_in < 0) return;
    const std::string l = line + "\n";
    std::size_t done = 0;
    // A pipe may accept only part of the line, so the rest is sent in further writes.
    while (done < l.size()) {
        const ssize_t n = write(m_in, l.data() + done, l.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> LiveCastle::readLine(int timeoutSeconds) {
    while (true) {
        const auto nl = m_buffer.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        pollfd p{m_out, POLLIN, 0};
        // The timeout starts anew at each wait, so it limits silence and not the total time.
        if (poll(&p, 1, timeoutSeconds * 1000) <= 0) return std::nullopt;
        char buf[65536];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n <= 0) return std::nullopt;
        m_buffer.append(buf, static_cast<std::size_t>(n));
    }
}

std::optional<rt::Json> LiveCastle::ask(const std::string& command, int timeoutSeconds) {
    send(command);
    // Anything else the game writes to standard output is not a document: skip it.
    while (auto line = readLine(timeoutSeconds)) {
        if (line->empty() || (*line)[0] != '{') continue;
        if (auto j = rt::Json::parse(*line)) return j;
    }
    return std::nullopt;
}

int LiveCastle::finish() {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    if (m_pid <= 0 || m_reaped) return -1;
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace soak
