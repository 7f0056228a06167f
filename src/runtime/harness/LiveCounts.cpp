#include "runtime/harness/LiveCounts.h"

#include "runtime/core/ProcessStats.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/harness/Harness.h"
#include "runtime/tween/TweenEngine.h"

namespace rt::harness {

Json liveCounts() {
    Json j = Json::object();
    j.set("residentKB", static_cast<std::int64_t>(residentKilobytes()));
    j.set("displayObjects", static_cast<std::int64_t>(DisplayObject::liveCount()));
    TweenEngine::Counts tweens;
    if (const TweenEngine* engine = TweenEngine::find()) tweens = engine->counts();
    j.set("tweens", static_cast<std::int64_t>(tweens.tweens));
    j.set("delayedCalls", static_cast<std::int64_t>(tweens.delayedCalls));
    j.set("timelines", static_cast<std::int64_t>(tweens.timelines));
    j.set("openFiles", openFileCount());
    return j;
}

void installLiveCounts(Harness& harness) {
    // A command of its own, not a state section: the figures differ from run to run, and a
    // state dump must stay the same for the same script.
    harness.registerCommand("dump-live", [](Harness& h, const Command& c) {
        if (c.args.size() != 1) throw HarnessError("dump-live: needs FILE or -");
        h.writeJson(c.args[0], liveCounts());
    });
}

}  // namespace rt::harness
