/*
 * Composes, applies and inverts 2D affine transforms, all in plain float arithmetic.
 */
#include "runtime/render/Painter.h"

#include <limits>

namespace rt {

Matrix Matrix::operator*(const Matrix& r) const {
    Matrix m;
    m.a = a * r.a + c * r.b;
    m.b = b * r.a + d * r.b;
    m.c = a * r.c + c * r.d;
    m.d = b * r.c + d * r.d;
    // The right-hand translation passes through this matrix: scale 2 times a move by 5 moves by
    // 10.
    m.tx = a * r.tx + c * r.ty + tx;
    m.ty = b * r.tx + d * r.ty + ty;
    return m;
}

void Matrix::apply(float x, float y, float& ox, float& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
}

Matrix Matrix::inverted() const {
    float det = a * d - b * c;
    if (det == 0) {
        // A collapsed object: every point maps to NaN, which no rectangle contains.
        float nan = std::numeric_limits<float>::quiet_NaN();
        return Matrix{0, 0, 0, 0, nan, nan};
    }
    float inv = 1.0f / det;
    Matrix m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Carries the old translation back through the inverted part: scale 2 with tx 10 gives a =
    // 0.5, tx = -5, so 10 maps back to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace rt
