#pragma once

namespace rt {

// Counts work running on other threads whose result will be posted to the main queue.
// Under the virtual clock the frame waits for it before draining, so a load started in
// one frame lands in the next one on every run: scripted plays stay exact.
class PendingWork {
public:
    // Held by the worker until its last result is posted.
    class Token {
    public:
        Token();
        ~Token();
        Token(Token&& o) noexcept;
        Token& operator=(Token&& o) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

    private:
        bool m_held = false;
    };

    static Token begin() { return Token(); }
    static int count();
    // Blocks until no work is in flight, for at most maxSeconds of real time; true when idle.
    static bool waitIdle(double maxSeconds);
};

}  // namespace rt
