/*
 * Stacks rows vertically in m_content and scrolls by moving that container up behind a clip
 * rectangle. Every position change, whether from a drag, a glide, a page jump or a new layout,
 * ends in applyScroll(), which keeps m_scroll, m_scroller->pos, the content and the bar in step.
 * Glides are tweens of the separate m_scroller object, so stopping one by its target leaves tweens
 * of the list itself alone. Changes to the rows, gap or view size go through layoutRows(), which
 * also brings the position back into range.
 */
#include "runtime/ui/ScrollList.h"

#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

ScrollList::TextRenderer& defaultRenderer() {
    static ScrollList::TextRenderer r;
    return r;
}

// How far a throw carries on per unit of release speed (seconds).
constexpr float kThrowCarry = 0.25f;
constexpr double kThrowSeconds = 0.5;
constexpr float kBarWidth = 4.0f;

}  // namespace

void ScrollList::setDefaultTextRenderer(TextRenderer renderer) { defaultRenderer() = std::move(renderer); }

const ScrollList::TextRenderer& ScrollList::defaultTextRenderer() { return defaultRenderer(); }

ScrollListPtr ScrollList::create(float width, float height) {
    ScrollListPtr list(new ScrollList(width, height));
    // The list owns this handler, so a shared pointer captured in it would form a cycle and the
    // list would never be freed.
    std::weak_ptr<ScrollList> weak = list;
    list->m_touchLink = list->on<TouchEvent>(EventType::Touch, [weak](TouchEvent& e) {
        if (auto l = weak.lock()) l->onTouch(e);
    });
    return list;
}

ScrollList::ScrollList(float width, float height) : m_w(width), m_h(height), m_scroller(std::make_shared<Scroller>()) {
    // Transparent, but hit: touches between rows still drag the list.
    m_hitArea = Quad::create(width, height, 0x000000);
    m_hitArea->setAlpha(0.0f);
    addChild(m_hitArea);
    m_content = Container::create();
    addChild(m_content);
    // Added last to lie over the rows, and not touchable so that it takes no touches meant for
    // them.
    m_bar = Quad::create(kBarWidth, height, 0x808080);
    m_bar->setAlpha(0.7f);
    m_bar->setTouchable(false);
    m_bar->setVisible(false);
    addChild(m_bar);
    setClipRect(Rect{0, 0, width, height});
}

ScrollList::~ScrollList() = default;

// --- rows ---

void ScrollList::addObject(DisplayObjectPtr row) {
    if (!row) return;
    m_rows.push_back(row);
    m_content->addChild(row);
    layoutRows();
}

// The list's own renderer wins over the default one. With no renderer, or a null result, an empty
// container is added, so each call still makes one row. The text is rendered for the current
// width, and a later setViewSize() only repositions it.
void ScrollList::addText(const std::string& text) {
    const TextRenderer& r = m_textRenderer ? m_textRenderer : defaultRenderer();
    DisplayObjectPtr row = r ? r(text, m_w) : nullptr;
    addObject(row ? row : Container::create());
}

void ScrollList::removeAllItems(bool dispose) {
    for (auto& row : m_rows) row->removeFromParent(dispose);
    m_rows.clear();
    // With no rows the maximum position is 0, so this also returns the list to the top.
    layoutRows();
}

// --- geometry ---

void ScrollList::setViewSize(float width, float height) {
    m_w = width;
    m_h = height;
    m_hitArea->setSize(width, height);
    setClipRect(Rect{0, 0, width, height});
    layoutRows();
}

void ScrollList::setGap(float gap) {
    m_gap = gap;
    layoutRows();
}

void ScrollList::setScrollBarAlwaysVisible(bool on) {
    m_barAlways = on;
    updateBar();
}

// Gaps count between rows only: three rows of 40 with a gap of 10 give 140, not 150.
float ScrollList::contentHeight() const {
    float h = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) h += m_rows[i]->height() + (i ? m_gap : 0);
    return h;
}

void ScrollList::layoutRows() {
    float y = 0;
    for (auto& row : m_rows) {
        // Each row moves by the difference between its wanted and actual edges, so repeating the
        // layout shifts nothing. A row 100 wide in a list of 200, with bounds starting at -10,
        // moves by 50 + 10 = 60 and ends with its left edge at 50.
        const Rect b = row->getBounds(m_content.get());
        // Place the row's bounds (not its origin) so pivots do not shift it.
        row->setX(row->x() + (m_w - b.width) / 2 - b.x);
        row->setY(row->y() + y - b.y);
        y += b.height + m_gap;
    }
    applyScroll(std::clamp(m_scroll, 0.0f, maxVerticalScrollPosition()));
}

// Never negative, so content shorter than the view cannot scroll and the clamps that use this as
// upper bound stay valid.
float ScrollList::maxVerticalScrollPosition() const { return std::max(0.0f, contentHeight() - m_h); }

void ScrollList::updateBar() {
    const float content = contentHeight();
    const bool scrollable = content > m_h;
    m_bar->setVisible(scrollable && (m_barAlways || m_dragging || isScrolling()));
    if (!scrollable) return;
    // The bar takes the same share of the view as the view takes of the content, but at least 20:
    // a view of 200 over content of 800 gives 50.
    const float barH = std::max(20.0f, m_h * m_h / content);
    const float max = maxVerticalScrollPosition();
    // Clamped because a drag can pull the position past either end, while the bar must stay inside
    // the view.
    const float t = max > 0 ? std::clamp(m_scroll / max, 0.0f, 1.0f) : 0.0f;
    m_bar->setSize(kBarWidth, barH);
    m_bar->setPosition(m_w - kBarWidth - 2, t * (m_h - barH));
}

// --- position ---

void ScrollList::applyScroll(float y) {
    // Compared before m_scroll is overwritten. No clamping happens here, since drags go past the
    // edges on purpose, and the event comes last so listeners find the content and bar already
    // moved.
    const bool changed = y != m_scroll;
    m_scroll = y;
    m_scroller->pos = y;
    m_content->setY(-y);
    updateBar();
    if (changed) dispatchEventWith(kScrollEvent);
}

void ScrollList::setVerticalScrollPosition(float y) {
    // A glide left running would overwrite the new position at its next update.
    stopScrolling();
    applyScroll(std::clamp(y, 0.0f, maxVerticalScrollPosition()));
}

int ScrollList::verticalPageCount() const {
    // With a maximum of 500 and a step of 200, 2.5 rounds up to 3, giving 4 pages. The small
    // subtraction stops a rounding error such as 2.00001 from adding a page; a list that cannot
    // scroll has 1.
    return 1 + static_cast<int>(std::ceil(maxVerticalScrollPosition() / pageStep() - 1e-4f));
}

int ScrollList::verticalPageIndex() const {
    const int page = static_cast<int>(std::lround(m_scroll / pageStep()));
    return std::clamp(page, 0, verticalPageCount() - 1);
}

void ScrollList::scrollToPageIndex(int horizontalPage, int verticalPage, double seconds) {
    (void)horizontalPage;
    const int page = std::clamp(verticalPage, 0, verticalPageCount() - 1);
    // The last page may be a partial step: page 3 of 200 each would be 600, but stops at a maximum
    // of 500.
    const float y = std::min(page * pageStep(), maxVerticalScrollPosition());
    m_dragging = false;
    animateTo(y, seconds);
}

void ScrollList::animateTo(float y, double seconds) {
    auto* engine = TweenEngine::find();
    // Needed for the immediate jump below, which makes no tween that would replace the old glide.
    if (engine) engine->killTweensOf(m_scroller);
    if (seconds <= 0 || !engine) {
        applyScroll(y);
        return;
    }
    m_scroller->pos = m_scroll;
    // The tween holds m_scroller, which keeps the animated field valid, while the callbacks hold
    // the list only weakly, so a glide does not prolong the list's life.
    std::weak_ptr<ScrollList> weak = std::static_pointer_cast<ScrollList>(self());
    engine->to(m_scroller, seconds,
               TweenVars()
                   .prop(&m_scroller->pos, y)
                   .ease(m_throwEase)
                   .onUpdate([weak] {
                       if (auto l = weak.lock()) l->applyScroll(l->m_scroller->pos);
                   })
                   .onComplete([weak] {
                       // The engine has dropped the tween by now, so isScrolling() is false and
                       // the bar can hide; during the last update it still counted as scrolling.
                       if (auto l = weak.lock()) l->updateBar();
                   }));
}

void ScrollList::stopScrolling() {
    if (auto* engine = TweenEngine::find()) engine->killTweensOf(m_scroller);
    m_dragging = false;
    m_touchId = -1;
    updateBar();
}

bool ScrollList::isScrolling() const {
    auto* engine = TweenEngine::find();
    return engine && engine->isTweening(m_scroller.get());
}

// --- touch ---

void ScrollList::onTouch(TouchEvent& e) {
    // Without a tracked touch only a new press is accepted; afterwards only that touch's id is
    // followed, so a second finger does not disturb the drag.
    const Touch* t = m_touchId >= 0 ? e.getTouch(this, std::nullopt, m_touchId) : e.getTouch(this, TouchPhase::Began);
    if (!t) return;
    const float y = t->getLocation(*this).y;
    switch (t->phase) {
        case TouchPhase::Began:
            // Halts a glide where the finger catches it. It also resets the drag flag and touch
            // id, so it must precede the assignments below.
            stopScrolling();
            m_dragging = true;
            m_dragStarted = false;
            m_touchId = t->id;
            m_startY = m_lastY = y;
            m_startScroll = m_scroll;
            m_lastTime = t->timestamp;
            m_velocity = 0;
            break;
        case TouchPhase::Moved: {
            if (!m_dragging) break;
            const double dt = t->timestamp - m_lastTime;
            // Speed of the latest move only; two moves with the same timestamp keep the earlier
            // value and avoid a division by zero.
            if (dt > 0) m_velocity = static_cast<float>((y - m_lastY) / dt);
            m_lastY = y;
            m_lastTime = t->timestamp;
            if (!m_dragStarted) {
                if (std::fabs(y - m_startY) < kDragThreshold) break;
                m_dragStarted = true;
                // Tells the pressed object that its touch has become a scroll; sent once per drag.
                if (DisplayObjectPtr pressed = t->target; pressed && pressed.get() != this)
                    pressed->dispatchEventWith(kTouchCancelEvent, true);
            }
            // Measured from the start of the drag, not from the last move, so the halving below
            // does not build up. From 100, a finger moving from 300 to 240 gives 160.
            float target = m_startScroll - (y - m_startY);
            const float max = maxVerticalScrollPosition();
            // Past an edge the list follows at half the finger's pace.
            if (target < 0) target /= 2;
            if (target > max) target = max + (target - max) / 2;
            applyScroll(target);
            break;
        }
        case TouchPhase::Ended: {
            if (!m_dragging) break;
            m_dragging = false;
            m_touchId = -1;
            // The content moves with the finger, against the scroll position: at 100 with a speed
            // of -800, the target is 100 + 800 * 0.25 = 300. The clamp also brings a list pulled
            // past an edge back.
            float target = std::clamp(m_scroll - m_velocity * kThrowCarry, 0.0f, maxVerticalScrollPosition());
            // Snaps the throw to the nearest page: with pages of 200, a target of 290 becomes 200
            // and 310 becomes 400.
            if (m_pageHeight > 0)
                target = std::min(std::round(target / m_pageHeight) * m_pageHeight, maxVerticalScrollPosition());
            animateTo(target, kThrowSeconds);
            break;
        }
        default: break;
    }
}

void ScrollList::onDispose() {
    // The engine shares ownership of m_scroller while a glide runs, so the glide would otherwise
    // outlast the disposal.
    if (auto* engine = TweenEngine::find()) engine->killTweensOf(m_scroller);
    m_touchLink.disconnect();
    m_rows.clear();
    Container::onDispose();
}

}  // namespace rt
