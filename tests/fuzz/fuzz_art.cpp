// Fuzz target: the art loader, then a few frames of the loaded art with pointer events and
// drawing. The input is one art file; its root is the clip "Root" (else the first clip).
#include "engine/art/library.h"
#include "engine/render/software_compositor.h"
#include "engine/stage/stage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ll;
    const std::string text(reinterpret_cast<const char*>(data), size);
    OperationRegistry ops;
    for (const char* name : {"a", "b", "sound", "funA1"}) ops.add(name, [] {});
    Library::Result result = Library::load({{"fuzz.json", text}}, ops, nullptr);
    if (!result.ok() || result.library->clips().empty()) return 0;
    const ClipDef* root = result.library->clip("Root");
    if (!root) root = result.library->clips().begin()->second.get();
    Stage stage(*root, ops);
    stage.start();
    SpriteCache cache;
    Image target = Image::blank(64, 40);
    const Point points[] = {{640, 400}, {100, 100}, {1200, 700}, {-50, 300}};
    for (int frame = 0; frame < 6; ++frame) {
        const Point p = points[frame % 4];
        if (frame % 3 == 0) stage.pointerDown(p);
        stage.pointerMove({p.x + 10, p.y + 5});
        if (frame % 3 == 2) stage.pointerUp(p);
        stage.advanceTo(frame * 1000.0 / 24);
        DrawList list;
        stage.collectDrawList(list);
        composite(list, target, 0.05f, {0, 0}, cache, nullptr);
    }
    return 0;
}
