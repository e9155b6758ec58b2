// log.cpp - the log sink.
#include "engine/core/log.h"

#include <cstdio>

namespace ll {
namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void logLine(std::string_view line) {
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    m_previous = setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(m_previous)); }

bool LogCapture::contains(std::string_view text) const {
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace ll
