#pragma once
// What the process has used so far: CPU time and memory. For the driver's `measure` command,
// which prints performance figures of a real run.
namespace eng {

struct ProcessUsage {
    double cpuSeconds = 0; // user + system
    long residentKiB = 0;  // now; 0 where the system does not say
    long peakKiB = 0;      // the most ever resident
};

// Asked of the backend's System.
ProcessUsage processUsage();

} // namespace eng
