#pragma once

// What a frame really draws, kept as the painter is asked for it: runs of quads with their
// texture and blend, clips, render targets, masks and filters, in order. A floor replays it.

#include "runtime/render/Painter.h"
#include "runtime/render/Texture.h"

#include <string>
#include <vector>

namespace bench {

class FrameRecording final : public rt::Painter {
public:
    enum class Kind {
        Quads,
        PushClip,
        PopClip,
        PushTarget,
        PopTarget,
        BeginMask,
        EndMask,
        PopMask,
        Matrix,
        Other,
        Pop
    };
    struct Op {
        Kind kind = Kind::Quads;
        const rt::Texture* texture = nullptr;  // the root texture of quads; the target pushed
        rt::BlendMode blend = rt::BlendMode::Normal;
        std::vector<rt::Vertex> vertices;
        rt::Rect rect;  // a clip, as given (the replay intersects it with the one below)
        bool clear = false;
        rt::ColorMatrix matrix{};
        rt::TexturePtr map;  // a displacement's
        float scaleX = 0, scaleY = 0, mapX = 0, mapY = 0;
    };

    // The stage (1024 by 600 units, one pixel each) is the first target.
    FrameRecording() { m_targets.push_back({1024, 600, 1, {}, false}); }

    void drawQuad(const std::array<rt::Vertex, 4>& v, const rt::Texture* texture, rt::BlendMode blend) override {
        drawQuads(v.data(), 1, texture, blend);
    }
    void drawQuads(const rt::Vertex* v, std::size_t n, const rt::Texture* texture, rt::BlendMode blend) override {
        if (n == 0) return;
        if (texture && !texture->uploaded()) return;  // the painter draws nothing for it either
        const rt::Texture* root = texture ? &texture->root() : nullptr;
        if (blend == rt::BlendMode::Auto) blend = rt::BlendMode::Normal;
        if (ops.empty() || ops.back().kind != Kind::Quads || ops.back().texture != root || ops.back().blend != blend)
            ops.push_back({Kind::Quads, root, blend, {}, {}, false, {}});
        ops.back().vertices.insert(ops.back().vertices.end(), v, v + n * 4);
        quads += n;
    }
    void pushClip(const rt::Rect& r) override {
        Op op{Kind::PushClip};
        op.rect = r;
        ops.push_back(op);
        Target& t = m_targets.back();
        t.clips.push_back(t.clips.empty() ? r : intersect(t.clips.back(), r));
    }
    void popClip() override {
        ops.push_back({Kind::PopClip});
        if (!m_targets.back().clips.empty()) m_targets.back().clips.pop_back();
    }
    void beginMask() override {
        ops.push_back({Kind::BeginMask});
        m_targets.back().writingMask = true;
    }
    void endMask() override {
        ops.push_back({Kind::EndMask});
        m_targets.back().writingMask = false;
    }
    void popMask() override { ops.push_back({Kind::PopMask}); }
    void pushTarget(const rt::TexturePtr& target, bool clear) override {
        Op op{Kind::PushTarget};
        op.texture = target ? &target->root() : nullptr;
        op.clear = clear;
        ops.push_back(op);
        keep.push_back(target);
        const float w = target ? static_cast<float>(target->pixelWidth()) / target->scale() : 1;
        const float h = target ? static_cast<float>(target->pixelHeight()) / target->scale() : 1;
        m_targets.push_back({w, h, target ? 1 / target->scale() : 1, {}, false});
    }
    void popTarget() override {
        ops.push_back({Kind::PopTarget});
        if (m_targets.size() > 1) m_targets.pop_back();
    }
    void pushColorMatrix(const rt::ColorMatrix& m) override {
        Op op{Kind::Matrix};
        op.matrix = m;
        ops.push_back(op);
        ++filters;
    }
    void pushDisplacement(const rt::TexturePtr& map, float scaleX, float scaleY, float mapX, float mapY) override {
        Op op{Kind::Other};
        op.map = map;
        op.scaleX = scaleX, op.scaleY = scaleY, op.mapX = mapX, op.mapY = mapY;
        ops.push_back(op);
        ++filters;
    }
    void popFilter() override { ops.push_back({Kind::Pop}); }
    int drawCalls() const override { return 0; }
    // As the GL painter answers, so what the game leaves out as hidden is left out here too.
    bool visibleArea(rt::Rect& area, float& pixelSize) const override {
        const Target& t = m_targets.back();
        if (t.writingMask) return false;
        area = {0, 0, t.width, t.height};
        if (!t.clips.empty()) area = intersect(area, t.clips.back());
        pixelSize = t.pixel;
        return true;
    }

    std::size_t count(Kind k) const {
        std::size_t n = 0;
        for (const Op& op : ops) n += op.kind == k ? 1 : 0;
        return n;
    }

    std::vector<Op> ops;
    std::vector<rt::TexturePtr> keep;  // the targets stay alive as long as the recording
    std::size_t quads = 0;
    int filters = 0;

private:
    struct Target {
        float width, height, pixel;
        std::vector<rt::Rect> clips;
        bool writingMask;
    };
    static rt::Rect intersect(const rt::Rect& a, const rt::Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    std::vector<Target> m_targets;
};

}  // namespace bench
