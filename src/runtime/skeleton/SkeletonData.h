#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class XmlElement;
class SkeletonData;
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// A bone's (or a slot's) transform in its parent's space. Rotation in radians.
struct BoneTransform {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    bool operator==(const BoneTransform&) const = default;
};

// How a key goes over to the next one.
enum class KeyCurve { Linear, Stepped };

// A parsed skeleton file: named armatures, each with its bones, slots and animations. The
// file format is in SkeletonData.cpp and docs/formats.md. Immutable once parsed; the
// factory shares it between every armature built from it.
class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1 for a root
        BoneTransform rest;
    };
    // An atlas image fixed to a bone. Slots draw in their order (the first at the back).
    struct Slot {
        std::string name;
        int bone = 0;
        std::string image;                    // region name in the atlas
        BoneTransform offset;                 // the image in the bone's space
        std::optional<float> pivotX, pivotY;  // in image units; the centre when unset
        std::uint32_t color = 0xFFFFFF;       // tint
        float alpha = 1;
        bool visible = true;
    };
    // A bone key: an offset from the rest transform (x, y and rotation added, scale multiplied).
    struct BoneKey {
        double time = 0;
        BoneTransform offset;
        KeyCurve curve = KeyCurve::Linear;
    };
    struct SlotKey {
        double time = 0;
        bool visible = true;
        std::uint32_t color = 0xFFFFFF;
        float alpha = 1;
        KeyCurve curve = KeyCurve::Linear;
    };
    struct BoneTrack {
        int bone = 0;
        std::vector<BoneKey> keys;  // by time
    };
    struct SlotTrack {
        int slot = 0;
        std::vector<SlotKey> keys;  // by time
    };
    struct Animation {
        std::string name;
        double duration = 0;  // seconds
        std::vector<BoneTrack> bones;
        std::vector<SlotTrack> slots;
    };
    struct Armature {
        std::string name;
        std::vector<Bone> bones;  // parents before their children
        std::vector<Slot> slots;  // in draw order
        std::vector<Animation> animations;

        const Animation* animation(std::string_view name) const;
        int boneIndex(std::string_view name) const;
        int slotIndex(std::string_view name) const;
    };

    // nullopt (and, with `error`, why) for a document that is not a valid skeleton.
    static std::optional<SkeletonData> parse(const XmlElement& root, std::string* error = nullptr);
    static std::optional<SkeletonData> parse(std::string_view xml, std::string* error = nullptr);

    const std::string& name() const { return m_name; }
    const std::vector<Armature>& armatures() const { return m_armatures; }
    // Null when the skeleton has no armature of that name.
    const Armature* armature(std::string_view name) const;

private:
    std::string m_name;
    std::vector<Armature> m_armatures;
};

}  // namespace rt
