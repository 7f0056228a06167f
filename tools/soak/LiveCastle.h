#pragma once

#include "runtime/core/Json.h"

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>

namespace soak {

// castle --headless --script - on pipes: a command a line in, a JSON document a line out.
class LiveCastle {
public:
    LiveCastle(const std::filesystem::path& binary, const std::filesystem::path& home, const std::string& extraArgs);
    ~LiveCastle();
    LiveCastle(const LiveCastle&) = delete;
    LiveCastle& operator=(const LiveCastle&) = delete;

    bool started() const { return m_pid > 0; }
    void send(const std::string& line);
    // Sends `command` (which writes a document to "-") and reads the document it wrote;
    // nullopt when the game ended or stayed silent for `timeoutSeconds`.
    std::optional<rt::Json> ask(const std::string& command, int timeoutSeconds = 120);
    // Ends the input and waits for the exit status.
    int finish();
    const std::filesystem::path& errorLog() const { return m_stderr; }

private:
    std::optional<std::string> readLine(int timeoutSeconds);

    std::filesystem::path m_stderr;
    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
    bool m_reaped = false;
    std::string m_buffer;
};

}  // namespace soak
