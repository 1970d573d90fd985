#include "engine/io/process_usage.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace eng {

ProcessUsage processUsage() {
    ProcessUsage u;
    rusage r{};
    if (getrusage(RUSAGE_SELF, &r) == 0) {
        u.cpuSeconds = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                       double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        u.peakKiB = r.ru_maxrss; // kilobytes on Linux
    }
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident) u.residentKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
    // The kernel updates the peak lazily; it is never below what is resident now.
    if (u.residentKiB > u.peakKiB) u.peakKiB = u.residentKiB;
    return u;
}

} // namespace eng
