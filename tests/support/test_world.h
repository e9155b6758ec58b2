// test_world.h - a stage built from a small art library written in the test itself.
//
//   TestWorld w(R"({"clips": {"Root": {"frames": 2}}})");
//   w.stage().start();
//   w.step(3);   // three frame steps
//
// Operations named in `ops` are registered before the art loads; each call appends its name to
// `calls`, so a test can check what the art called and in which order.
#pragma once

#include "engine/art/library.h"
#include "engine/core/log.h"
#include "engine/stage/stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ll::test {

class TestWorld {
public:
    explicit TestWorld(const std::string& art, std::vector<std::string> ops = {}, const std::string& root = "Root") {
        for (const std::string& name : ops) m_ops.add(name, [this, name] { calls.push_back(name); });
        auto result = Library::load({{"test.json", art}}, m_ops, nullptr);
        for (const std::string& e : result.errors) ADD_FAILURE() << e;
        if (!result.ok()) return;
        m_library = std::move(result.library);
        const ClipDef* def = m_library->clip(root);
        if (!def) {
            ADD_FAILURE() << "no root clip " << root;
            return;
        }
        m_stage = std::make_unique<Stage>(*def, m_ops);
        m_stage->advanceTo(0);  // the clock starts here
    }

    Stage& stage() { return *m_stage; }
    const Library& library() const { return *m_library; }
    Clip& root() { return m_stage->root(); }
    Clip& at(std::string_view path) {
        Clip* c = m_stage->root().find(path);
        if (!c) throw std::runtime_error("no clip at " + std::string(path));
        return *c;
    }
    // Runs `n` frame steps.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            m_clock += 1000.0 / 24;
            m_stage->advanceTo(m_clock);
        }
    }
    // Moves the clock on by `ms`, a frame at a time.
    void runMs(double ms) {
        double end = m_clock + ms;
        while (m_clock < end) {
            m_clock = std::min(end, m_clock + 1000.0 / 24);
            m_stage->advanceTo(m_clock);
        }
    }
    double clock() const { return m_clock; }
    void setClock(double ms) { m_clock = ms; }

    std::vector<std::string> calls;

private:
    OperationRegistry m_ops;
    std::optional<Library> m_library;
    std::unique_ptr<Stage> m_stage;
    double m_clock = 0;
};

}  // namespace ll::test
