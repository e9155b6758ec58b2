// animal_lesson.h - the animals and find-the-place lesson on "page3", third in play order: the
// page's press, release, move and click handlers (downfun3, upfun3, moveFun3, selectclick),
// the opening and closing of its two activities, the panel's frame scripts, and the two games.
//
// The page's entry, intro, final badge (FinalFun2) and exits are the lesson page frame's
// (LessonFrame); this lesson plugs into it as the page's Lesson. downfun3 tests its branches in
// a fixed order on every press, and no branch stops the later ones (kBranches in
// animal_lesson.cpp); the pen-down test comes before the tray's branches, so the press that
// takes the second tool does not put it down.
// While one game is open, the other activity button takes no presses, so that a press during
// the panel's zoom cannot open a second game over the first; it gets its input back when the
// open game closes, if it has not been played.
// Depends on: shell (Lesson, MainClass), the games of this folder.
#pragma once

#include "lessons/animals/animal_game.h"
#include "lessons/animals/find_game.h"
#include "shell/lesson.h"

namespace ll {

class AnimalLesson final : public Lesson {
public:
    explicit AnimalLesson(MainClass& app);

    void registerOperations(OperationRegistry& ops) override;
    // The panel's frame scripts (frames 2 and 3) and the viewer's box frames.
    void bind(Stage& stage, const Library& library) override;
    void resetFields() override;
    void press(Event& e) override { downfun3(e); }
    std::vector<std::string_view> pressTargets() const override;
    void release(Event&) override { upfun3(); }
    void move(Event&) override { m_animals.move(); }
    void click(Event& e) override { m_find.selectclick(e); }
    void startActivity(int index) override;
    Activity* activity(int index) override;

    void downfun3(Event& e);
    void upfun3();

    const animals::FindGame& find() const { return m_find; }
    const animals::AnimalGame& animalGame() const { return m_animals; }

private:
    static const PressBranch<AnimalLesson> kDownfun3[];

    void close(Clip* next);
    void open(Clip* button);
    void penDown(Clip*) { m_animals.penDown(); }
    void pickUp(Clip* piece) { m_find.pickUp(*piece); }
    void nextTurn(Clip* button);
    void tray(Clip* tray);

    animals::FindGame m_find;
    animals::AnimalGame m_animals;
};

}  // namespace ll
