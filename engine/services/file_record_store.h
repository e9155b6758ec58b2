// file_record_store.h - records kept as files in one folder, one file per record.
//
// A record named "nocookiesvar" lives in DIR/nocookiesvar.json. Writes go to a temporary file
// that is flushed and renamed over the old one, so an interrupted write leaves the old record
// whole. Record names are restricted to letters, digits, '_' and '-': a name that could reach
// outside the folder is refused.
// Depends on: record_store.h, the standard filesystem library.
#pragma once

#include "engine/services/record_store.h"

#include <string>

namespace ll {

class FileRecordStore final : public RecordStore {
public:
    // `dir` is created on the first write if it does not exist.
    explicit FileRecordStore(std::string dir) : m_dir(std::move(dir)) {}
    Record read(std::string_view name) override;
    bool write(std::string_view name, const Record& entries) override;
    // The folder records go to by default: $XDG_DATA_HOME/little-lessons, else
    // $HOME/.local/share/little-lessons, else ./little-lessons-data.
    static std::string defaultDir();

private:
    std::string m_dir;
};

// Whether `name` may name a record (1..64 of letters, digits, '_' and '-').
bool isValidRecordName(std::string_view name);

}  // namespace ll
