#pragma once

#include "runtime/display/Container.h"

namespace rt {

class Stage;
using StagePtr = std::shared_ptr<Stage>;

// The root of the display tree: a fixed logical size (1024 by 600) and a background
// colour. Sends the per-frame event to every object on it that listens.
class Stage : public Container {
public:
    static StagePtr create(float width = 1024.0f, float height = 600.0f);
    ~Stage() override;

    float stageWidth() const { return m_width; }
    float stageHeight() const { return m_height; }
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb) { m_color = rgb; }

    // Sends "enterFrame" with `seconds` to each object on the stage that listens, parents
    // before children. Objects that leave the stage before their turn get none.
    void advanceTime(double seconds);
    // Objects on the stage that had a frame listener when last seen (tests).
    std::size_t frameListenerCount() const { return m_frameListeners.size(); }
    // Draws the whole tree.
    void renderFrame(Painter& painter);

    // The stage is the fallback target: a point on the stage that hits nothing hits the stage.
    DisplayObject* hitTest(Point local) override;
    // The stage's bounds are its own rectangle.
    Rect getBounds(const DisplayObject* targetSpace) const override;

private:
    friend class DisplayObject;
    friend class Container;
    Stage(float width, float height);
    // The list is kept as objects join and leave and as listeners are added; objects whose
    // frame listeners went are dropped after the next frame event.
    void listFrameListener(DisplayObject* o);
    void unlistFrameListener(DisplayObject* o);
    // Children were reordered somewhere on the stage: the list is put back in tree order.
    void noteReorder() {
        if (!m_frameListeners.empty()) m_frameOrderDirty = true;
    }
    void sortFrameListeners();

    float m_width;
    float m_height;
    std::vector<DisplayObject*> m_frameListeners;  // objects on this stage only, tree order
    bool m_frameOrderDirty = false;
    std::uint32_t m_color = 0x000000;
};

}  // namespace rt
