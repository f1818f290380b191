// A scope timer: each object counts one call of its name and adds the processor-clock ticks
// between its construction and destruction to the name's total. Counts and totals are kept
// for the whole process.
#pragma once

#include <string>

#include "vemo/vemo_export.h"

class VEMO_EXPORT Profiler {
public:
    explicit Profiler(std::string name);
    ~Profiler();
    Profiler(const Profiler &) = delete;
    Profiler &operator=(const Profiler &) = delete;

    static void addTime(std::string name, long ticks);
    static void count(std::string name);
    static long getCount(std::string name);
    // Walks the tables and prints nothing.
    static void output();
    // The processor clock.
    static double getTime();

private:
    std::string name_;
    double start_;
    double end_ = 0;
};
