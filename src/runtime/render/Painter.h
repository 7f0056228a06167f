#pragma once

#include "runtime/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

enum class BlendMode { Auto, Normal, None, Add, Multiply, Screen, Erase, Layer };

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Matrix operator*(const Matrix& rhs) const;  // this applied after rhs
    void apply(float x, float y, float& ox, float& oy) const;
    Matrix inverted() const;  // a singular matrix maps every point to NaN
};

struct Vertex {
    float x, y;          // stage (or render-target) units, already transformed
    float u, v;          // root-texture coordinates
    std::uint32_t rgba;  // 0xRRGGBBAA, straight alpha; the painter premultiplies
};

// A colour matrix filter: 4 rows of 5 (r, g, b, a, offset in 0..1).
using ColorMatrix = std::array<float, 20>;

// What display objects draw through. The GL implementation batches quads into one
// draw call per run of the same texture and state. Drawing state is a stack:
// every push has its pop.
class Painter {
public:
    virtual ~Painter() = default;

    // One textured quad (four vertices: top-left, top-right, bottom-right, bottom-left).
    // A null texture draws the colour alone.
    virtual void drawQuad(const std::array<Vertex, 4>& v, const Texture* texture, BlendMode blend) = 0;
    // `quadCount` quads of four vertices each (as drawQuad), one texture and blend: one batch.
    virtual void drawQuads(const Vertex* v, std::size_t quadCount, const Texture* texture, BlendMode blend) {
        std::array<Vertex, 4> q;
        for (std::size_t i = 0; i < quadCount; ++i) {
            std::copy_n(v + i * 4, 4, q.begin());
            drawQuad(q, texture, blend);
        }
    }

    // Scissor in current-target units, intersected with the clip below it.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;

    // Everything drawn between beginMask and endMask marks the mask (its opaque pixels);
    // then the content drawn until popMask shows only there.
    virtual void beginMask() = 0;
    virtual void endMask() = 0;
    virtual void popMask() = 0;

    // Draws into a render-target texture until popTarget; clear empties it first.
    virtual void pushTarget(const TexturePtr& target, bool clear) = 0;
    virtual void popTarget() = 0;

    // Renders the content drawn until popFilter through a filter onto the target below.
    virtual void pushColorMatrix(const ColorMatrix& m) = 0;
    // Displacement: map texture's red channel moves x, green moves y, by scale units.
    virtual void pushDisplacement(const TexturePtr& map, float scaleX, float scaleY, float mapX, float mapY) = 0;
    virtual void popFilter() = 0;

    // Stats of the last finished frame.
    virtual int drawCalls() const = 0;

    // The part of the current target that drawing can reach now (units), and the target's
    // units per pixel; false when the painter cannot tell (then nothing is left undrawn as
    // hidden). Drawing that will be hidden under opaque pictures may be left out.
    virtual bool visibleArea(Rect& area, float& pixelSize) const {
        (void)area;
        (void)pixelSize;
        return false;
    }
};

}  // namespace rt
