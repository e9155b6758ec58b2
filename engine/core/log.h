// log.h - the one place engine and game write their log lines to.
//
// A line is one complete message without a trailing newline ("art: tests/x.json: clip 'a'
// frame 3: unknown operation 'foo'"). By default lines go to stderr; a backend or a test may
// install its own sink (tests capture lines to check that bad input was reported).
// Depends on: nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the current sink.
void logLine(std::string_view line);
// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Collects log lines for the lifetime of the object (tests), restoring the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view text) const;

private:
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

}  // namespace ll
