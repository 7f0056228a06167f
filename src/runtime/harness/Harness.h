#pragma once

#include "runtime/core/Json.h"
#include "runtime/harness/Monkey.h"
#include "runtime/harness/Script.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
class App;
}

namespace rt::harness {

// A failed expectation or a bad command; the runner reports it with the script line.
class HarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arguments go through the checked number reader (rt::numbers): a text that is not a number,
// NaN, an infinity or a value out of the command's range fails the command with the reason,
// which the runner reports with the script line.
inline constexpr double kMaxCoordinate = 1e6;         // positions and distances, in stage units
inline constexpr double kMaxSeconds = 86400;          // a wait or a bound of game time: a day
inline constexpr std::int64_t kMaxFrames = 10000000;  // frames of one command (46 hours at 60 a second)
inline constexpr std::int64_t kMaxEvents = 10000000;  // random events of one monkey command
double numberArg(const Command& c, std::size_t i, double lo, double hi);
std::int64_t wholeArg(const Command& c, std::size_t i, std::int64_t lo, std::int64_t hi);

// Runs harness scripts against an App. Other layers add commands and fill the hooks
// (tree dump, state sections, screenshots) as they come to exist; a command whose layer
// is missing answers "not available".
class Harness {
public:
    using Handler = std::function<void(Harness&, const Command&)>;

    explicit Harness(App& app);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static Harness* current();

    App& app() { return m_app; }
    // The random-input runner behind `monkey`; layers fill its hooks.
    Monkey& monkey() { return *m_monkey; }

    void registerCommand(const std::string& name, Handler handler);
    bool hasCommand(const std::string& name) const { return m_commands.count(name) != 0; }
    // The script reference: a command's usage ("tap X Y") and one line of what it does.
    // Describing a command does not register it; the reference lists registered commands only.
    void describeCommand(const std::string& name, std::string usage, std::string meaning);
    // Every registered command, sorted, a Markdown item "- `usage`: meaning" each (castle --script-help).
    std::string scriptHelp() const;
    // Registered commands nobody described (the reference test keeps this empty).
    std::vector<std::string> undescribedCommands() const;

    void setTreeDumper(std::function<Json()> dumper) { m_treeDumper = std::move(dumper); }
    // State sections appear in the dump in the order they were first added; adding a key
    // again replaces its provider.
    void setStateSection(const std::string& key, std::function<Json()> provider);
    void setScreenshotter(std::function<bool(const std::filesystem::path&)> shooter) {
        m_screenshotter = std::move(shooter);
    }
    void setSaveDumper(std::function<Json()> dumper) { m_saveDumper = std::move(dumper); }
    // Runs after every command: a non-empty answer fails that command with it.
    void addAfterCommandCheck(std::function<std::string()> check) { m_afterChecks.push_back(std::move(check)); }

    Json treeDump() const;
    Json stateDump() const;
    void writeScreenshot(const std::filesystem::path& file);
    // "-" writes the document on one line to standard output and flushes it.
    void writeJson(const std::filesystem::path& file, const Json& j);

    void runFrames(int n);
    // Steps frames until pred() holds; throws with `what` after `seconds` of game time.
    void runUntil(const std::function<bool()>& pred, double seconds, const std::string& what);

    // Runs a script; returns the exit status (0, or 1 with a message naming the line).
    // "-" is the live driver: commands from standard input as they arrive (runStream).
    int runScript(const std::filesystem::path& file);
    // Runs each line as soon as it is read, until the end of the stream, a failure or quit.
    int runStream(std::istream& in, const std::string& source);
    int runCommands(const std::vector<Command>& commands, const std::string& source);
    // Runs one command; throws HarnessError on failure.
    void execute(const Command& c);

    // Parses a key name ("Escape", "Space", "Tab", "Back", "Enter", a letter, or a code).
    static int keyCode(const std::string& name);

private:
    void registerBuiltins();

    App& m_app;
    std::map<std::string, Handler> m_commands;
    std::map<std::string, std::pair<std::string, std::string>> m_help;
    std::function<Json()> m_treeDumper;
    std::vector<std::pair<std::string, std::function<Json()>>> m_state;
    std::function<bool(const std::filesystem::path&)> m_screenshotter;
    std::function<Json()> m_saveDumper;
    std::vector<std::function<std::string()>> m_afterChecks;
    std::unique_ptr<Monkey> m_monkey;
};

}  // namespace rt::harness
