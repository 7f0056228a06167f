#pragma once

namespace rt {

// The logical stage stretched to the whole window, each axis on its own (no letterbox).
struct Viewport {
    static constexpr float kStageWidth = 1024.0f;
    static constexpr float kStageHeight = 600.0f;

    int windowWidth = 1024;
    int windowHeight = 600;

    float scaleX() const { return windowWidth > 0 ? windowWidth / kStageWidth : 1.0f; }
    float scaleY() const { return windowHeight > 0 ? windowHeight / kStageHeight : 1.0f; }
    float toStageX(float windowX) const { return windowX / scaleX(); }
    float toStageY(float windowY) const { return windowY / scaleY(); }
    float toWindowX(float stageX) const { return stageX * scaleX(); }
    float toWindowY(float stageY) const { return stageY * scaleY(); }
};

}  // namespace rt
