#pragma once
// Runs a writer in a child process and kills it mid-work: after `finishedWrites` reports of a
// finished write and a further `delay`. The writer reports each finished write by writing one
// byte to the descriptor it is given, and never returns.
#include <chrono>
#include <functional>

namespace kigyo::test {

enum class KillResult { Killed, StoppedByItself, NoProcess };

KillResult killWhileWriting(const std::function<void(int progress)>& writer, int finishedWrites,
                            std::chrono::microseconds delay);

} // namespace kigyo::test
