#include "morvane/Logger.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "vemo/mibu_os.h"

namespace {

// Class-wide state, used from any thread: one lock guards all of it.
struct LoggerState {
    std::mutex lock;
    std::string dataDir;
    FILE *file = nullptr;
    bool writeToFile_ = false;
    bool isFileOpen_ = false;
    std::map<std::string, std::unique_ptr<Logger>> loggers;
};

LoggerState &state() {
    static LoggerState *shared = new LoggerState; // loggers live for the whole process
    return *shared;
}

bool openLocked(LoggerState &s) {
    if (s.file)
        std::fclose(s.file);
    errno = 0;
    const std::string path = s.dataDir + "/ce_debug.log";
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        std::printf("Failed to open debug file for writing. Errno: %d\n", errno);
        return false;
    }
    return true;
}

bool writeLocked(LoggerState &s, const char *text, size_t length) {
    errno = 0;
    if (!s.file)
        return false;
    const size_t written = std::fwrite(text, 1, length, s.file);
    if (errno != 0) {
        std::printf("ERROR: fwrite set errno value. Writing failed!");
        return false;
    }
    if (written == 0) {
        std::printf("Warning: Wrote zero characters!");
        return false;
    }
    return std::fflush(s.file) == 0;
}

} // namespace

Logger::Logger(std::string category) : category_(std::move(category)) {}

Logger *Logger::loggerFactory(std::string category) {
    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    const auto found = s.loggers.find(category);
    if (found != s.loggers.end())
        return found->second.get();
    Logger *logger = new Logger(category);
    s.loggers.emplace(std::move(category), std::unique_ptr<Logger>(logger));
    if (s.writeToFile_ && !s.isFileOpen_) {
        openLocked(s);
        s.isFileOpen_ = true;
    }
    return logger;
}

void Logger::setDataDir(const char *folder) {
    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    s.dataDir = folder ? folder : "";
}

bool Logger::openDebugFile() {
    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    return openLocked(s);
}

bool Logger::writeToFile(const char *text, size_t length) {
    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    return writeLocked(s, text, length);
}

void Logger::setWriteToFile(bool enable) {
    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    s.writeToFile_ = enable;
}

void Logger::_log(const char *label, const char *file, unsigned int line, const char *format, ...) {
    const int64_t now = mibu_time_get_system_time_ms();
    const int64_t ofDay = ((now % 86400000) + 86400000) % 86400000;
    const char *base = file ? std::strrchr(file, '/') : nullptr;
    base = base ? base + 1 : (file ? file : "");

    char text[512];
    const int prefix = std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%03ld %s %s:%u %s:",
                                     static_cast<long>(ofDay / 3600000), static_cast<long>(ofDay / 60000 % 60),
                                     static_cast<long>(ofDay / 1000 % 60), static_cast<long>(ofDay % 1000),
                                     category_.c_str(), base, line, label ? label : "");
    int message = -1;
    if (prefix >= 0 && static_cast<size_t>(prefix) < sizeof text) {
        va_list args;
        va_start(args, format);
        message = std::vsnprintf(text + prefix, sizeof text - prefix, format, args);
        va_end(args);
    }
    if (prefix < 0 || message < 0) {
        std::printf("ERROR in logging %s:%d, max length of log message is 512\n", "core/src/posix/Logger", __LINE__);
        return;
    }
    size_t length = std::strlen(text);
    if (length + 1 < sizeof text) {
        text[length++] = '\n';
        text[length] = '\0';
    }

    LoggerState &s = state();
    std::lock_guard guard(s.lock);
    if (s.writeToFile_) {
        writeLocked(s, text, length);
    } else {
        std::fwrite(text, 1, length, stdout);
        std::fflush(stdout);
    }
}
