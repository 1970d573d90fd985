#pragma once
// Network reachability as the platform reports it. Ours has no probe: the network counts as
// reachable unless the program was started with --offline or a test says otherwise.
// Safe to read from any thread.
namespace eng {

class Network {
public:
    static bool reachable();
    static void setReachable(bool on);
};

} // namespace eng
