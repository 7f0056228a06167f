/*
 * Turns skeleton definitions into posed, drawable armatures. Starting an animation or advancing
 * the clock changes the time state, then update() samples the tracks, blends in any running
 * crossfade and rebuilds the bone matrices. Drawing, bounds and the bone and slot queries read
 * only that cached result, so a change to time, animation or fade shows only after update() runs.
 * Bones, slots, textures, poses and matrices share the indices of the definition's vectors.
 */
#include "runtime/skeleton/Armature.h"

#include "runtime/core/Log.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Scales first, then rotates, then translates. With a quarter turn and scaleX 2 the local point
// (1, 0) lands at (0, 2) plus the translation.
Matrix matrixOf(const BoneTransform& t) {
    const float cs = std::cos(t.rotation), sn = std::sin(t.rotation);
    return {cs * t.scaleX, sn * t.scaleX, -sn * t.scaleY, cs * t.scaleY, t.x, t.y};
}

BoneTransform compose(const BoneTransform& rest, const BoneTransform& offset) {
    return {rest.x + offset.x, rest.y + offset.y, rest.rotation + offset.rotation, rest.scaleX * offset.scaleX,
            rest.scaleY * offset.scaleY};
}

float lerp(float a, float b, float w) { return a + (b - a) * w; }

BoneTransform lerp(const BoneTransform& a, const BoneTransform& b, float w) {
    return {lerp(a.x, b.x, w), lerp(a.y, b.y, w), lerp(a.rotation, b.rotation, w), lerp(a.scaleX, b.scaleX, w),
            lerp(a.scaleY, b.scaleY, w)};
}

// Blends each 8-bit channel separately so none carries into its neighbour; w must stay within 0 to
// 1. Red FF0000 to blue 0000FF at 0.5 gives 127.5 in both channels, rounded to 800080.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float w) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::lround(lerp(ca, cb, w))) << shift;
    }
    return out;
}

// Visibility cannot be blended, so it switches halfway. This suits a crossfade; sample() overrides
// it between keys.
Armature::SlotState lerp(const Armature::SlotState& a, const Armature::SlotState& b, float w) {
    return {w < 0.5f ? a.visible : b.visible, lerpColor(a.color, b.color, w), lerp(a.alpha, b.alpha, w)};
}

// The key at or before t and the weight towards the next one (0 when holding).
template <typename Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, double t) {
    // Needs at least one key, which holds because the parser drops tracks without keys.
    if (t <= keys.front().time) return {0, 0.0f};
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // Past the last key or on a stepped key the weight is 0, which tells callers not to read key i
    // + 1. Linear keys at 0 and 0.5 with t = 0.2 give index 0 and weight 0.4.
    if (i + 1 >= keys.size() || keys[i].curve == KeyCurve::Stepped) return {i, 0.0f};
    const double span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? static_cast<float>((t - keys[i].time) / span) : 0.0f};
}

}  // namespace

ArmaturePtr Armature::create(SkeletonDataPtr data, std::string_view armatureName, TextureAtlasPtr atlas) {
    if (!data) return nullptr;
    const SkeletonData::Armature* def = data->armature(armatureName);
    if (!def) return nullptr;
    // The definition lives inside the shared skeleton data, so moving the pointer into the
    // armature leaves the reference valid.
    return ArmaturePtr(new Armature(std::move(data), *def, std::move(atlas)));
}

Armature::Armature(SkeletonDataPtr data, const SkeletonData::Armature& def, TextureAtlasPtr atlas)
    : m_data(std::move(data)), m_def(&def), m_atlas(std::move(atlas)) {
    // A missing image still pushes a null entry, keeping m_textures aligned with the slots.
    for (const auto& slot : m_def->slots) {
        TexturePtr t = m_atlas && !slot.image.empty() ? m_atlas->getTexture(slot.image) : nullptr;
        if (!t && !slot.image.empty())
            Log::warning("skeleton: armature \"" + m_def->name + "\" has no image \"" + slot.image + "\" in its atlas");
        m_textures.push_back(std::move(t));
    }
    // Sets up the rest pose, so drawing and bone queries work before the first play.
    update();
}

std::vector<std::string> Armature::animationNames() const {
    std::vector<std::string> out;
    for (const auto& a : m_def->animations) out.push_back(a.name);
    return out;
}

// Looks the name up before touching any state, so a failed call leaves the current animation
// running. It does not refresh the pose; the callers do that once the fade fields are set.
bool Armature::begin(std::string_view animation, bool loop) {
    const SkeletonData::Animation* anim = m_def->animation(animation);
    if (!anim) {
        Log::warning("skeleton: armature \"" + m_def->name + "\" has no animation \"" + std::string(animation) + "\"");
        return false;
    }
    m_anim = anim;
    m_time = 0;
    m_loop = loop;
    m_playing = !disposed();
    return true;
}

bool Armature::play(std::string_view animation, bool loop) {
    if (!begin(animation, loop)) return false;
    // Drops a crossfade still in progress, so the first pose shows unblended.
    m_fadeLength = 0;
    update();
    return true;
}

bool Armature::crossfade(std::string_view animation, double seconds, bool loop) {
    // Copies the pose before anything changes, including a half-finished blend, so a fade started
    // during another does not jump. It goes into m_fadeFrom only after begin() succeeds, keeping
    // the old fade intact on an unknown name.
    const Pose from = m_pose;
    if (!begin(animation, loop)) return false;
    m_fadeFrom = from;
    m_fadeTime = 0;
    // Negative, infinite or NaN lengths become 0, which switches at once.
    m_fadeLength = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    update();
    return true;
}

void Armature::stop() { m_playing = false; }

void Armature::advanceTime(double seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!m_playing || disposed() || !(seconds > 0) || !m_anim) return;
    m_time += seconds;
    m_fadeTime += seconds;
    const double d = m_anim->duration;
    if (m_time >= d) {
        if (m_loop && d > 0) {
            // Keeps the overshoot so loops stay in step: with a duration of 1, time 1.2 continues
            // at 0.2. A zero duration takes the other branch, as fmod by 0 gives NaN.
            m_time = std::fmod(m_time, d);
        } else {
            m_time = d;
            m_playing = false;
        }
    }
    update();
}

// Starts from neutral bone offsets and the slots' own defaults, so whatever the animation does not
// key returns to rest instead of keeping values from the previous animation.
void Armature::sample(const SkeletonData::Animation* anim, double t, Pose& out) const {
    out.bones.assign(m_def->bones.size(), BoneTransform{});
    out.slots.clear();
    for (const auto& s : m_def->slots) out.slots.push_back({s.visible, s.color, s.alpha});
    if (!anim) return;
    for (const auto& track : anim->bones) {
        const auto [i, w] = locate(track.keys, t);
        const auto& k = track.keys[i];
        out.bones[static_cast<std::size_t>(track.bone)] =
            w > 0 ? lerp(k.offset, track.keys[i + 1].offset, w) : k.offset;
    }
    for (const auto& track : anim->slots) {
        const auto [i, w] = locate(track.keys, t);
        const auto& k = track.keys[i];
        const SlotState a{k.visible, k.color, k.alpha};
        if (w > 0) {
            const auto& n = track.keys[i + 1];
            // Visibility flips only at a key; colour and alpha glide.
            SlotState s = lerp(a, SlotState{n.visible, n.color, n.alpha}, w);
            s.visible = k.visible;
            out.slots[static_cast<std::size_t>(track.slot)] = s;
        } else {
            out.slots[static_cast<std::size_t>(track.slot)] = a;
        }
    }
}

void Armature::update() {
    sample(m_anim, m_time, m_pose);
    // The starting pose is frozen while the new animation keeps moving under the blend. One
    // quarter into the fade, bones are still three quarters the old pose.
    if (m_fadeLength > 0 && m_fadeTime < m_fadeLength && m_fadeFrom.bones.size() == m_pose.bones.size()) {
        const float w = static_cast<float>(m_fadeTime / m_fadeLength);
        for (std::size_t i = 0; i < m_pose.bones.size(); ++i)
            m_pose.bones[i] = lerp(m_fadeFrom.bones[i], m_pose.bones[i], w);
        for (std::size_t i = 0; i < m_pose.slots.size(); ++i)
            m_pose.slots[i] = lerp(m_fadeFrom.slots[i], m_pose.slots[i], w);
    }
    m_world.resize(m_def->bones.size());
    // Parents precede their children, so one forward pass finds each parent's matrix already
    // rebuilt for this pose.
    for (std::size_t i = 0; i < m_def->bones.size(); ++i) {
        const auto& bone = m_def->bones[i];
        const Matrix local = matrixOf(compose(bone.rest, m_pose.bones[i]));
        m_world[i] = bone.parent >= 0 ? m_world[static_cast<std::size_t>(bone.parent)] * local : local;
    }
}

std::optional<Matrix> Armature::boneTransform(std::string_view bone) const {
    const int i = m_def->boneIndex(bone);
    if (i < 0) return std::nullopt;
    return m_world[static_cast<std::size_t>(i)];
}

std::optional<Armature::SlotState> Armature::slotState(std::string_view slot) const {
    const int i = m_def->slotIndex(slot);
    if (i < 0) return std::nullopt;
    return m_pose.slots[static_cast<std::size_t>(i)];
}

Matrix Armature::slotMatrix(std::size_t slot) const {
    const auto& s = m_def->slots[slot];
    return m_world[static_cast<std::size_t>(s.bone)] * matrixOf(s.offset);
}

// Places the pivot at the origin, so the slot's transform turns the image around it. A 32 by 32
// image without a pivot gives (-16, -16, 32, 32).
Rect Armature::slotRect(std::size_t slot) const {
    const auto& s = m_def->slots[slot];
    const TexturePtr& t = m_textures[slot];
    const float w = t ? t->width() : 0.0f, h = t ? t->height() : 0.0f;
    return {-s.pivotX.value_or(w / 2), -s.pivotY.value_or(h / 2), w, h};
}

void Armature::render(Painter& painter, const RenderState& state) {
    for (std::size_t i = 0; i < m_def->slots.size(); ++i) {
        const TexturePtr& t = m_textures[i];
        const SlotState& s = m_pose.slots[i];
        if (!t || !s.visible || s.alpha <= 0) continue;
        Rect r = slotRect(i);
        if (t->trimmed()) {
            // The stored region sits inside the untrimmed picture at the frame's negated offset.
            const Rect& f = t->frame();
            // With r.x at -16 and a frame x of -4, the stored region starts at -12.
            r = {r.x - f.x, r.y - f.y, t->regionWidth(), t->regionHeight()};
        }
        std::array<Vertex, 4> v{};
        quadVertices(r, state.matrix * slotMatrix(i), v);
        const Rect uv = t->uv();
        // Texture corners run top left, top right, bottom right, bottom left, and must match the
        // corner order of quadVertices.
        v[0].u = uv.x, v[0].v = uv.y;
        v[1].u = uv.x + uv.width, v[1].v = uv.y;
        v[2].u = uv.x + uv.width, v[2].v = uv.y + uv.height;
        v[3].u = uv.x, v[3].v = uv.y + uv.height;
        const std::uint32_t rgba = vertexColor(s.color, s.alpha * state.alpha);
        for (auto& p : v) p.rgba = rgba;
        painter.drawQuad(v, t.get(), state.blend);
    }
}

// Merges the transformed corners of visible slots that have an image. It uses the untrimmed
// rectangles and ignores alpha, so a fully transparent slot still counts.
Rect Armature::getBounds(const DisplayObject* targetSpace) const {
    const Matrix toTarget = getTransformationMatrix(targetSpace);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (std::size_t i = 0; i < m_def->slots.size(); ++i) {
        if (!m_textures[i] || !m_pose.slots[i].visible) continue;
        const Rect r = slotRect(i);
        const Matrix m = toTarget * slotMatrix(i);
        const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x},
                    ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
        for (int c = 0; c < 4; ++c) {
            float x, y;
            m.apply(xs[c], ys[c], x, y);
            // The first corner seeds the box; starting from zeros would wrongly pull in the
            // target's origin.
            if (!any) {
                minX = maxX = x, minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // With nothing to measure, the result is the armature's own origin carried into the target
    // space.
    if (!any) return transformRect({0, 0, 0, 0}, targetSpace);
    return {minX, minY, maxX - minX, maxY - minY};
}

void Armature::onDispose() {
    m_playing = false;
    // Empties the entries but keeps the vector's length, so loops over the slots still index it
    // validly and skip them.
    for (auto& t : m_textures) t.reset();
    m_atlas.reset();
}

}  // namespace rt
