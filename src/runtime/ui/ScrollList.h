#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Ease.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class Quad;
class TouchEvent;
class ScrollList;
using ScrollListPtr = std::shared_ptr<ScrollList>;

// A vertical list of rows in a clipped viewport: dragged by touch, thrown with an eased
// snap to pages, scrolled to a page on request. A row is a display object given as is, or
// a text that the list's text renderer (else the process-wide default) turns into one.
// Rows keep a gap between them and are centred across the viewport. Every change of the
// scroll position sends the non-bubbling event "scroll" from the list.
class ScrollList : public Container {
public:
    static constexpr const char* kScrollEvent = "scroll";
    // Sent (bubbling) to the object a touch began on once that touch starts dragging the
    // list, so that a pressed row control lets go instead of acting on release.
    static constexpr const char* kTouchCancelEvent = "touchCancel";
    // How far a touch moves before it drags the list.
    static constexpr float kDragThreshold = 10.0f;
    // Makes a row for a text item, `width` wide.
    using TextRenderer = std::function<DisplayObjectPtr(const std::string& text, float width)>;

    static ScrollListPtr create(float width, float height);
    ~ScrollList() override;

    // The renderer of lists that have none of their own; without one text rows stay empty.
    static void setDefaultTextRenderer(TextRenderer renderer);
    static const TextRenderer& defaultTextRenderer();
    void setTextRenderer(TextRenderer renderer) { m_textRenderer = std::move(renderer); }

    // --- rows ---
    void addObject(DisplayObjectPtr row);
    void addText(const std::string& text);
    // The rows leave the list; with dispose they are disposed (objects given by the caller too).
    void removeAllItems(bool dispose = false);
    int numItems() const { return static_cast<int>(m_rows.size()); }
    const DisplayObjectPtr& itemAt(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }

    // --- geometry ---
    float viewWidth() const { return m_w; }
    float viewHeight() const { return m_h; }
    void setViewSize(float width, float height);
    void setGap(float gap);
    float gap() const { return m_gap; }
    // Throws end on a multiple of the page height; 0 turns snapping off.
    void setPageHeight(float h) { m_pageHeight = h; }
    float pageHeight() const { return m_pageHeight; }
    void setScrollBarAlwaysVisible(bool on);
    // The ease of a throw and of a page scroll (a slight overshoot by default).
    void setThrowEase(EaseFn ease) { m_throwEase = ease ? ease : Ease::backOut; }

    // --- position ---
    float verticalScrollPosition() const { return m_scroll; }
    void setVerticalScrollPosition(float y);
    float maxVerticalScrollPosition() const;
    // Pages by the page height (the viewport height when snapping is off).
    int verticalPageIndex() const;
    int verticalPageCount() const;
    int horizontalPageIndex() const { return 0; }
    // Scrolls to the page (clamped to the list) in `seconds`, or at once for 0; the
    // horizontal page is accepted for symmetry (the list scrolls vertically only).
    void scrollToPageIndex(int horizontalPage, int verticalPage, double seconds);
    // Ends a drag and any scroll animation where they are.
    void stopScrolling();
    bool isScrolling() const;

protected:
    ScrollList(float width, float height);
    void onDispose() override;

private:
    struct Scroller {
        float pos = 0;
    };
    void onTouch(TouchEvent& e);
    void layoutRows();
    void applyScroll(float y);
    void animateTo(float y, double seconds);
    float pageStep() const { return m_pageHeight > 0 ? m_pageHeight : m_h; }
    float contentHeight() const;
    void updateBar();

    float m_w, m_h;
    float m_gap = 0;
    float m_pageHeight = 0;
    float m_scroll = 0;
    bool m_barAlways = false;
    EaseFn m_throwEase = Ease::backOut;
    TextRenderer m_textRenderer;
    std::vector<DisplayObjectPtr> m_rows;
    std::shared_ptr<Quad> m_hitArea;
    ContainerPtr m_content;
    std::shared_ptr<Quad> m_bar;
    std::shared_ptr<Scroller> m_scroller;
    // The drag in progress.
    bool m_dragging = false;
    bool m_dragStarted = false;
    int m_touchId = -1;
    float m_startY = 0, m_startScroll = 0;
    float m_lastY = 0, m_velocity = 0;
    double m_lastTime = 0;
    Connection m_touchLink;
};

}  // namespace rt
