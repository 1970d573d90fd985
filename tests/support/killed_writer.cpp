/*
 * Forks the writer into a child, counts its one-byte reports through a pipe, sends SIGKILL after
 * the delay and reads the wait status to tell a real kill from a child that had already ended.
 */
#include "support/killed_writer.hpp"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kigyo::test {

KillResult killWhileWriting(const std::function<void(int progress)>& writer, int finishedWrites,
                            std::chrono::microseconds delay) {
    int progress[2];
    if (::pipe(progress) != 0) return KillResult::NoProcess;
    const pid_t child = ::fork();
    if (child < 0) return KillResult::NoProcess;
    if (child == 0) {
        writer(progress[1]);
        // _Exit skips the exit handlers and stream buffers inherited from the parent.
        std::_Exit(0);
    }
    ::close(progress[1]);
    // With the parent's write end closed, read() gives 0 once the child has ended, so the loop
    // stops early.
    bool alive = true;
    for (int n = finishedWrites; n > 0 && alive; --n) {
        char done = 0;
        alive = ::read(progress[0], &done, 1) == 1;
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::close(progress[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return KillResult::NoProcess;
    return WIFSIGNALED(status) ? KillResult::Killed : KillResult::StoppedByItself;
}

} // namespace kigyo::test
