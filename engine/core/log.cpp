// log.cpp - the log sink.
#include "engine/core/log.h"

#include <cstdio>
#include <string>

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
    // One write of the line and its newline, without printf's formatting: on the web the
    // first line is written during the start, and printf's code would be compiled for it.
    std::string out;
    out.reserve(line.size() + 1);
    out.append(line);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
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
