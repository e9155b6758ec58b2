// record_store.h - the small persistent key-value record kept on the device, by record name.
//
// Implementations: a file under $XDG_DATA_HOME on desktop (written to a temp file, flushed and
// renamed, so a crash never leaves half a record), localStorage on the web, memory in tests.
// Depends on: nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ll {

using Record = std::map<std::string, std::string>;

class RecordStore {
public:
    virtual ~RecordStore() = default;
    // The record's entries. A missing record reads as empty; a corrupt one too, with one log line.
    virtual Record read(std::string_view name) = 0;
    // Replaces the whole record. Returns false (and logs) when it could not be stored.
    virtual bool write(std::string_view name, const Record& entries) = 0;
};

// The text form every backend stores a record in: a JSON object of strings.
std::string encodeRecord(const Record& entries);
// Parses that form. `ok` is false (and the result empty) for anything that is not a JSON
// object; a value that is not a string is kept as its JSON text ("0", "true", "[1,2]").
Record decodeRecord(std::string_view text, bool& ok);

}  // namespace ll
