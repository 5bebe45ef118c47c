// Quorble - the resident memory of this process, for benchmarks that report what a load keeps.
#pragma once

#include <cstdio>

#include <unistd.h>

/// Resident set size in bytes (second field of /proc/self/statm, in pages); 0 where there is none.
inline double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
