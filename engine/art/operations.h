// operations.h - the game's operations by name, for the art's `call NAME` frame actions.
//
// The game registers every operation its art may call before the art is loaded; the loader
// resolves each `call` to an index here, so an unknown name fails the load, not a child's tap.
// Depends on: nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ll {

class OperationRegistry {
public:
    using Operation = std::function<void()>;

    // Registers `name`; registering a name twice is a programmer error (asserts) and keeps the first.
    // Returns the operation's index.
    int add(std::string name, Operation op);
    // The index of `name`, or -1.
    int find(std::string_view name) const;
    const std::string& name(int index) const { return m_names[size_t(index)]; }
    void run(int index) const { m_ops[size_t(index)](); }
    size_t size() const { return m_ops.size(); }

private:
    std::vector<std::string> m_names;
    std::vector<Operation> m_ops;
    std::unordered_map<std::string, int> m_index;
};

}  // namespace ll
