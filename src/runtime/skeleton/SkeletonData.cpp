#include "runtime/skeleton/SkeletonData.h"

#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

// Skeleton file (XML). Angles are degrees, times seconds, distances units of the armature's
// space (y down, so growing angles turn clockwise), colours RRGGBB in hex.
//
//   <skeleton name="puppet">
//     <armature name="puppet">
//       <bone name="body" x="0" y="0" rotation="0" scaleX="1" scaleY="1"/>   rest transform
//       <bone name="head" parent="body" y="-40"/>      a parent comes before its children
//       <slot name="head" bone="head" image="head" x="0" y="0" rotation="0" scaleX="1" scaleY="1"
//             pivotX="16" pivotY="16" color="FFFFFF" alpha="1" visible="true"/>
//       ...                                           slots draw in file order, first at the back
//       <animation name="wave" duration="1">          duration: the last key's time when absent
//         <bone name="head">
//           <key time="0" rotation="0"/>
//           <key time="0.5" rotation="-30" x="2" curve="stepped"/>
//         </bone>
//         <slot name="mouth">
//           <key time="0" visible="true" color="FF8080" alpha="1" curve="stepped"/>
//         </slot>
//       </animation>
//     </armature>
//   </skeleton>
//
// A slot shows the atlas region `image` with its pivot (image units, the centre when absent)
// at the slot's offset in its bone's space. A bone key is an offset from the bone's rest
// transform: x, y and rotation are added (missing: 0), scaleX and scaleY multiply (missing:
// 1). A slot key sets visibility, tint and alpha (missing: the slot's own). curve says how a
// key goes over to the next: "linear" (default) or "stepped" (holds until the next key).
// Before the first key a track holds the first key, after the last key the last. Rotations
// are interpolated as written (a key of 360 after 0 is a full turn). A file with a missing
// name, a duplicate or unknown bone, or a bone whose parent comes later is refused; an
// animation track of an unknown bone or slot is skipped with a log line.

namespace rt {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float number(const XmlElement& e, std::string_view name, float def) {
    const double v = e.attributeNumber(name, def);
    return std::isfinite(v) ? static_cast<float>(v) : def;
}

BoneTransform transformOf(const XmlElement& e, const BoneTransform& def) {
    BoneTransform t;
    t.x = number(e, "x", def.x);
    t.y = number(e, "y", def.y);
    t.rotation = number(e, "rotation", def.rotation / kDegrees) * kDegrees;
    t.scaleX = number(e, "scaleX", def.scaleX);
    t.scaleY = number(e, "scaleY", def.scaleY);
    return t;
}

std::uint32_t colorOf(const XmlElement& e, std::uint32_t def) {
    auto text = e.attribute("color");
    if (!text) return def;
    std::string_view s = *text;
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size() || s.size() != 6) {
        Log::warning("skeleton: colour \"" + std::string(*text) + "\" is not RRGGBB");
        return def;
    }
    return v;
}

bool boolOf(const XmlElement& e, std::string_view name, bool def) {
    auto text = e.attribute(name);
    if (!text) return def;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return def;
}

KeyCurve curveOf(const XmlElement& e) {
    return e.attribute("curve", "linear") == "stepped" ? KeyCurve::Stepped : KeyCurve::Linear;
}

double timeOf(const XmlElement& e) {
    const double t = e.attributeNumber("time", 0);
    return std::isfinite(t) ? std::max(0.0, t) : 0.0;
}

template <typename Key>
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

bool fail(std::string* error, std::string why) {
    if (error) *error = "skeleton: " + std::move(why);
    return false;
}

bool parseArmature(const XmlElement& e, SkeletonData::Armature& a, std::string* error) {
    a.name = std::string(e.attribute("name", ""));
    if (a.name.empty()) return fail(error, "an armature has no name");
    for (const XmlElement& b : e.children("bone")) {
        SkeletonData::Bone bone;
        bone.name = std::string(b.attribute("name", ""));
        if (bone.name.empty()) return fail(error, "a bone of \"" + a.name + "\" has no name");
        if (a.boneIndex(bone.name) >= 0) return fail(error, "bone \"" + bone.name + "\" appears twice");
        if (auto parent = b.attribute("parent")) {
            bone.parent = a.boneIndex(*parent);
            if (bone.parent < 0)
                return fail(error, "bone \"" + bone.name + "\": parent \"" + std::string(*parent) +
                                       "\" is not a bone before it");
        }
        bone.rest = transformOf(b, {});
        a.bones.push_back(std::move(bone));
    }
    for (const XmlElement& s : e.children("slot")) {
        SkeletonData::Slot slot;
        slot.name = std::string(s.attribute("name", ""));
        if (slot.name.empty()) return fail(error, "a slot of \"" + a.name + "\" has no name");
        if (a.slotIndex(slot.name) >= 0) return fail(error, "slot \"" + slot.name + "\" appears twice");
        slot.bone = a.boneIndex(s.attribute("bone", ""));
        if (slot.bone < 0) return fail(error, "slot \"" + slot.name + "\" has no bone of this armature");
        slot.image = std::string(s.attribute("image", ""));
        slot.offset = transformOf(s, {});
        if (s.attribute("pivotX")) slot.pivotX = number(s, "pivotX", 0);
        if (s.attribute("pivotY")) slot.pivotY = number(s, "pivotY", 0);
        slot.color = colorOf(s, slot.color);
        slot.alpha = std::clamp(number(s, "alpha", 1), 0.0f, 1.0f);
        slot.visible = boolOf(s, "visible", true);
        a.slots.push_back(std::move(slot));
    }
    for (const XmlElement& an : e.children("animation")) {
        SkeletonData::Animation anim;
        anim.name = std::string(an.attribute("name", ""));
        if (anim.name.empty()) return fail(error, "an animation of \"" + a.name + "\" has no name");
        double lastKey = 0;
        for (const XmlElement& tr : an.children("bone")) {
            const int bone = a.boneIndex(tr.attribute("name", ""));
            if (bone < 0) {
                Log::warning("skeleton: animation \"" + anim.name + "\" keys an unknown bone \"" +
                             std::string(tr.attribute("name", "")) + "\"");
                continue;
            }
            SkeletonData::BoneTrack track{bone, {}};
            for (const XmlElement& k : tr.children("key")) {
                SkeletonData::BoneKey key{timeOf(k), transformOf(k, {}), curveOf(k)};
                lastKey = std::max(lastKey, key.time);
                track.keys.push_back(key);
            }
            sortKeys(track.keys);
            if (!track.keys.empty()) anim.bones.push_back(std::move(track));
        }
        for (const XmlElement& tr : an.children("slot")) {
            const int slot = a.slotIndex(tr.attribute("name", ""));
            if (slot < 0) {
                Log::warning("skeleton: animation \"" + anim.name + "\" keys an unknown slot \"" +
                             std::string(tr.attribute("name", "")) + "\"");
                continue;
            }
            const SkeletonData::Slot& s = a.slots[static_cast<std::size_t>(slot)];
            SkeletonData::SlotTrack track{slot, {}};
            for (const XmlElement& k : tr.children("key")) {
                SkeletonData::SlotKey key;
                key.time = timeOf(k);
                key.visible = boolOf(k, "visible", s.visible);
                key.color = colorOf(k, s.color);
                key.alpha = std::clamp(number(k, "alpha", s.alpha), 0.0f, 1.0f);
                key.curve = curveOf(k);
                lastKey = std::max(lastKey, key.time);
                track.keys.push_back(key);
            }
            sortKeys(track.keys);
            if (!track.keys.empty()) anim.slots.push_back(std::move(track));
        }
        const double duration = an.attributeNumber("duration", lastKey);
        anim.duration = std::isfinite(duration) && duration > 0 ? duration : lastKey;
        a.animations.push_back(std::move(anim));
    }
    return true;
}

}  // namespace

const SkeletonData::Animation* SkeletonData::Armature::animation(std::string_view n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

int SkeletonData::Armature::boneIndex(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::Armature::slotIndex(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

const SkeletonData::Armature* SkeletonData::armature(std::string_view n) const {
    for (const auto& a : m_armatures)
        if (a.name == n) return &a;
    return nullptr;
}

std::optional<SkeletonData> SkeletonData::parse(const XmlElement& root, std::string* error) {
    if (!root || root.name() != "skeleton") {
        fail(error, "the root element must be <skeleton>");
        return std::nullopt;
    }
    SkeletonData data;
    data.m_name = std::string(root.attribute("name", ""));
    for (const XmlElement& e : root.children("armature")) {
        Armature a;
        if (!parseArmature(e, a, error)) return std::nullopt;
        if (data.armature(a.name)) {
            fail(error, "armature \"" + a.name + "\" appears twice");
            return std::nullopt;
        }
        data.m_armatures.push_back(std::move(a));
    }
    return data;
}

std::optional<SkeletonData> SkeletonData::parse(std::string_view xml, std::string* error) {
    std::string why;
    auto doc = XmlDocument::parse(xml, 0, &why);
    if (!doc) {
        fail(error, why);
        return std::nullopt;
    }
    return parse(doc->root(), error);
}

}  // namespace rt
