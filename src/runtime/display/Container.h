#pragma once

#include "runtime/display/DisplayObject.h"

#include <optional>
#include <string_view>

namespace rt {

class Container;
class CoverSet;
using ContainerPtr = std::shared_ptr<Container>;

// A display object with children, drawn in order (the last on top). Owns its children.
// Optional clip rectangle (also limits where children take touches), touch group (hit as
// one whole) and flattening (kept as a flag: the picture is the same either way).
class Container : public DisplayObject {
public:
    static ContainerPtr create();
    ~Container() override;

    // Adds on top (or at index, 0 = bottom). A child that has a parent leaves it first.
    // Returns the child, typed as given.
    template <typename T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    void addChildAt(const DisplayObjectPtr& child, int index);
    // Removes a child (no-op for an object that is not a child); returns it so a caller can keep it.
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes the children from begin to end inclusive (end < 0: to the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);
    void removeAll(bool dispose = false) { removeChildren(0, -1, dispose); }

    int numChildren() const { return static_cast<int>(m_children.size()); }
    const DisplayObjectPtr& childAt(int index) const;
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }
    // -1 when `child` is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    // The first child of that name, or null.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // This object or any object below it.
    bool contains(const DisplayObject* object) const { return isAncestorOf(object); }

    // Clip rectangle in this container's coordinates (drawn as the box it covers on the target).
    void setClipRect(std::optional<Rect> clip) { m_clip = clip; }
    const std::optional<Rect>& clipRect() const { return m_clip; }
    // A touch group is hit as one: a touch on any child hits the container itself.
    void setTouchGroup(bool on) { m_touchGroup = on; }
    bool touchGroup() const { return m_touchGroup; }
    // Flattening is a hint only; the picture is the same.
    void flatten() { m_flattened = true; }
    void unflatten() { m_flattened = false; }
    bool isFlattened() const { return m_flattened; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

protected:
    Container() = default;
    void render(Painter& painter, const RenderState& state) override;
    // Draws the children only (RenderTexture uses it with its own state).
    void renderChildren(Painter& painter, const RenderState& state);
    void onDispose() override;

private:
    friend class Stage;
    static void gatherCovers(const DisplayObject& child, const RenderState& state, CoverSet& covers, int& budget);
    // The index of the lowest child not hidden by the opaque pictures of those above it.
    std::size_t firstUnhidden(Painter& painter, const RenderState& state) const;
    // Points a subtree at the stage it is now on (nullptr: none), keeping the stage's list
    // of frame listeners.
    static void rehome(DisplayObject* top, Stage* stage);

    std::vector<DisplayObjectPtr> m_children;
    std::optional<Rect> m_clip;
    bool m_touchGroup = false;
    bool m_flattened = false;
};

}  // namespace rt
