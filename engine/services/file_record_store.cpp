// file_record_store.cpp - records as files, written atomically.
#include "engine/services/file_record_store.h"

#include "engine/services/log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ll {

namespace fs = std::filesystem;

bool isValidRecordName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string FileRecordStore::defaultDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/little-lessons";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/little-lessons";
    return "little-lessons-data";
}

Record FileRecordStore::read(std::string_view name) {
    if (!isValidRecordName(name)) {
        logLine("records: refused the record name '" + std::string(name) + "'");
        return {};
    }
    fs::path path = fs::path(m_dir) / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    bool ok = false;
    Record r = decodeRecord(text.str(), ok);
    if (!ok) logLine("records: " + path.string() + " is corrupt; reading it as empty");
    return r;
}

bool FileRecordStore::write(std::string_view name, const Record& entries) {
    if (!isValidRecordName(name)) {
        logLine("records: refused the record name '" + std::string(name) + "'");
        return false;
    }
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    fs::path path = fs::path(m_dir) / (std::string(name) + ".json");
    fs::path temp = fs::path(m_dir) / (std::string(name) + ".json.tmp");
    std::string text = encodeRecord(entries);
    {
        std::FILE* f = std::fopen(temp.string().c_str(), "wb");
        if (!f) {
            logLine("records: cannot write " + temp.string());
            return false;
        }
        bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
        written = (std::fclose(f) == 0) && written;
        if (!written) {
            logLine("records: writing " + temp.string() + " failed");
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        logLine("records: cannot replace " + path.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace ll
