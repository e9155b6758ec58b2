// start_screen.h - the start screen ("startpage"): the title sequence, Play, the privacy bar
// and panel, and the set-up of everything the run uses from here on.
//
// The privacy consent is the presence of the key `user` in the device record "nocookiesvar";
// once the bar is closed it never shows again, in this run or later ones. A missing or corrupt
// record counts as no consent and is replaced whole on the next consent.
// Depends on: main_class.h (forward), engine/services.
#pragma once

#include "engine/art/operations.h"

namespace ll {

class MainClass;
struct NavigationRequest;

class StartScreen {
public:
    static constexpr const char* kRecordName = "nocookiesvar";

    explicit StartScreen(MainClass& app) : m_app(app) {}
    void registerOperations(OperationRegistry& ops);
    // The entry steps of "startpage", in order.
    void enter();

    // The title sequence, each guarded by "startpage".
    void funVv2();
    void funVv1();
    void funVv4();
    void funVv5();
    // Play.
    void playbutfunc();
    // The privacy notice.
    void closePrivacyBar();
    void hand_show();
    void dispose_hand();
    // Closes the privacy panel if it is open and returns whether it was.
    bool closePrivacyPanel();
    void onLocationChanging(NavigationRequest& request);

private:
    void hidePrivacyBar();
    MainClass& m_app;
    bool m_loadingPrivacyPage = false;
};

}  // namespace ll
