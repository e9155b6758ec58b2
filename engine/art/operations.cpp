// operations.cpp - the registry of named game operations.
#include "engine/art/operations.h"

#include <cassert>

namespace ll {

// The index handed back is the entry's position in both m_names and m_ops, so the two vectors must
// grow together. Entries are not removed, which keeps an index valid for the registry's life.
int OperationRegistry::add(std::string name, Operation op) {
    if (auto it = m_index.find(name); it != m_index.end()) {
        assert(!"operation registered twice");
        return it->second;
    }
    int index = int(m_ops.size());
    // The map copies the name here, before the next line moves it away.
    m_index.emplace(name, index);
    m_names.push_back(std::move(name));
    m_ops.push_back(std::move(op));
    return index;
}

int OperationRegistry::find(std::string_view name) const {
    auto it = m_index.find(std::string(name));
    return it == m_index.end() ? -1 : it->second;
}

}  // namespace ll
