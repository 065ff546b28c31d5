#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// One direction of a proxied connection: whatever arrives on one socket leaves on the other a
// set time later, as on a long line; the delay does not slow the flow down, data read
// meanwhile follows right behind. Two threads, one reading and one writing. When the reading
// side ends, the writing side is shut for writing once everything before has left. Started by
// the constructor; stop() or the destructor ends both threads. The sockets stay the caller's.
class DelayLine
{
public:
    DelayLine(int from, int to, std::chrono::microseconds delay);
    ~DelayLine();
    DelayLine(const DelayLine &) = delete;
    DelayLine &operator=(const DelayLine &) = delete;

    // Wakes both threads (the caller shuts the sockets down first) and waits for them.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk
    {
        Clock::time_point due;
        std::vector<char> bytes; // empty: the reading side has ended
    };

    void read();
    void write();

    const int m_from;
    const int m_to;
    const std::chrono::microseconds m_delay;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Chunk> m_chunks;
    bool m_stopped = false;
    std::thread m_reader;
    std::thread m_writer;
};
