#pragma once

#include <sys/types.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace test_support {

/// A figure of /proc/PID/status in KiB ("VmRSS:", "VmHWM:"): the system's own account of a process's memory; 0
/// when it has none.
inline int64_t StatusKiB(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            int64_t kib = 0;
            status >> kib;
            return kib;
        }
        std::getline(status, key);
    }
    return 0;
}

} // namespace test_support
