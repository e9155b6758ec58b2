// file_record_store.h - records kept as files in one folder, one file per record.
//
// A record named "nocookiesvar" lives in DIR/nocookiesvar.json. Writes go to a temporary file
// that is synced to the disk and renamed over the old one (the folder synced after), so an
// interrupted write or a power cut leaves the old record or the new one whole. Reads take only
// a regular file of at most kMaxRecordBytes, without ever blocking (a FIFO or a device at the
// path reads as empty, with one log line). Record names are restricted to letters, digits, '_' and '-': a name that could reach
// outside the folder is refused.
// Depends on: record_store.h, the standard filesystem library.
#pragma once

#include "engine/services/record_store.h"

#include <cstddef>
#include <string>

namespace ll {

// The largest record file read (bytes); records hold a few short strings.
inline constexpr size_t kMaxRecordBytes = 64 * 1024;

class FileRecordStore final : public RecordStore {
public:
    // `dir` is created on the first write if it does not exist.
    explicit FileRecordStore(std::string dir) : m_dir(std::move(dir)) {}
    Record read(std::string_view name) override;
    bool write(std::string_view name, const Record& entries) override;

private:
    std::string m_dir;
};

// Whether `name` may name a record (1..64 of letters, digits, '_' and '-').
bool isValidRecordName(std::string_view name);

}  // namespace ll
