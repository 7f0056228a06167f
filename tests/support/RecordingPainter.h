/*
 * Each call on the painter appends one record to a shared list and draws nothing, so a test can
 * run display code and then read back what was asked for and in what order. The class itself never
 * empties that list, so a test that wants a single frame's calls has to clear it first. The
 * helpers work on copies or on one record and leave the list as it is.
 */
#pragma once

#include "runtime/render/Painter.h"

#include <string>
#include <vector>

namespace rt::test {

// A Painter that records what it is asked to draw, for tests without GL.
class RecordingPainter : public Painter {
public:
    struct Op {
        std::string kind;  // "quad", "pushClip", "popClip", "beginMask", "endMask", "popMask",
                           // "pushTarget", "popTarget", "pushColorMatrix", "pushDisplacement", "popFilter"
        std::array<Vertex, 4> v{};
        // Not owned: fine for comparing addresses, but not to be followed once the texture is
        // gone. It stays null for kinds that carry no texture.
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        Rect rect;
        bool clear = false;
    };

    static Op op(const char* kind) {
        Op o;
        o.kind = kind;
        return o;
    }

    void drawQuad(const std::array<Vertex, 4>& v, const Texture* texture, BlendMode blend) override {
        Op op = RecordingPainter::op("quad");
        op.v = v;
        op.texture = texture;
        op.blend = blend;
        ops.push_back(op);
    }
    void pushClip(const Rect& rect) override {
        Op op = RecordingPainter::op("pushClip");
        op.rect = rect;
        ops.push_back(op);
    }
    void popClip() override { ops.push_back(RecordingPainter::op("popClip")); }
    void beginMask() override { ops.push_back(RecordingPainter::op("beginMask")); }
    void endMask() override { ops.push_back(RecordingPainter::op("endMask")); }
    void popMask() override { ops.push_back(RecordingPainter::op("popMask")); }
    void pushTarget(const TexturePtr& target, bool clear) override {
        Op op = RecordingPainter::op("pushTarget");
        op.texture = target.get();
        op.clear = clear;
        ops.push_back(op);
    }
    void popTarget() override { ops.push_back(RecordingPainter::op("popTarget")); }
    // Only the fact and place of the call are kept, not the matrix; pushDisplacement drops its
    // arguments in the same way.
    void pushColorMatrix(const ColorMatrix&) override { ops.push_back(RecordingPainter::op("pushColorMatrix")); }
    void pushDisplacement(const TexturePtr&, float, float, float, float) override {
        ops.push_back(RecordingPainter::op("pushDisplacement"));
    }
    void popFilter() override { ops.push_back(RecordingPainter::op("popFilter")); }
    int drawCalls() const override { return 0; }

    std::vector<Op> quads() const {
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.kind == "quad") out.push_back(op);
        return out;
    }
    // The kinds in order, joined by spaces ("pushClip quad popClip").
    std::string sequence() const {
        std::string s;
        for (const auto& op : ops) s += (s.empty() ? "" : " ") + op.kind;
        return s;
    }
    // Alpha is the low byte: 0x33669980 gives 128 / 255, about 0.5. Only the first corner is read,
    // so it speaks for the whole quad only when all corners share a colour.
    static float alphaOf(const Op& op) { return static_cast<float>(op.v[0].rgba & 0xFF) / 255.0f; }
    static std::uint32_t rgbOf(const Op& op) { return op.v[0].rgba >> 8; }

    std::vector<Op> ops;
};

}  // namespace rt::test
