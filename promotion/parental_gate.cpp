// parental_gate.cpp - asking the grown-up for three numbers.
#include "promotion/parental_gate.h"

#include "engine/core/log.h"

#include <string>

namespace ll {

void ParentalGate::ask(std::function<void()> pass) {
    Clip* g = gate();
    if (!g) {
        logLine("gate: the art has no grown-ups' gate; nothing leaves the app");
        return;
    }
    // Three different numbers from 1 to 9.
    for (int i = 0; i < kAsked; ++i) {
        int n = 0;
        do {
            n = m_stage.random().between(1, 9);
        } while ([&] {
            for (int j = 0; j < i; ++j)
                if (m_asked[size_t(j)] == n) return true;
            return false;
        }());
        m_asked[size_t(i)] = n;
        if (Clip* word = g->child("word" + std::to_string(i + 1))) word->goToAndStop(n);
    }
    m_right = 0;
    if (Clip* dots = g->child("gate_dots")) dots->goToAndStop(1);
    const bool opening = !m_open;
    if (opening) m_hold.hold();
    m_open = true;
    m_pass = std::move(pass);
    m_hold.cover(*g);
    for (int key = 1; key <= 9; ++key)
        if (Clip* k = g->child("key" + std::to_string(key))) {
            k->setMouseChildren(false);
            k->setButtonMode(true);
            m_stage.addHandler(k, EventType::Click, "gateKey", [this, key](Event&) { press(key); });
        }
    if (Clip* c = g->child("gate_close")) {
        c->setMouseChildren(false);
        c->setButtonMode(true);
        m_stage.addHandler(c, EventType::Click, "gateClose", [this](Event&) { close(); });
    }
    g->setVisible(true);
    if (opening && m_openChanged) m_openChanged(true);
}

void ParentalGate::press(int key) {
    if (!isOpen()) return;
    if (key != m_asked[size_t(m_right)]) return close();
    ++m_right;
    if (Clip* g = gate())
        if (Clip* dots = g->child("gate_dots")) dots->goToAndStop(1 + m_right);
    if (m_right < kAsked) return;
    // The action is taken out first because close() clears m_pass. It runs last, with the gate
    // shut and its hold released, so it may call ask() again.
    std::function<void()> pass = std::move(m_pass);
    close();
    pass();
}

void ParentalGate::close() {
    if (Clip* g = gate()) g->setVisible(false);
    const bool closing = m_open;
    if (closing) m_hold.release();
    m_open = false;
    m_pass = nullptr;
    if (closing && m_openChanged) m_openChanged(false);
}

}  // namespace ll
