#pragma once
// A view into the scene: perspective settings, which layers it draws and how
// far each layer is drawn. The window front end renders every enabled camera
// in depth order; game code turns these knobs (zoom, the kill camera's blank
// main view, a layer drawn only close by) and projects points through it.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct ViewRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    static constexpr int kLayerCount = 32;

    // ---- settings (the class table's fields) ----------------------------------------
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;    // bit per layer; -1 draws every layer
    float depth = 0;         // higher draws later, on top
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Per layer; 0 (or less) means "as far as the far plane".
    std::array<float, kLayerCount> layerCullDistances{};

    // Width over height: the screen's unless set (the "aspect" field reads 0 then).
    float aspect() const;
    void setAspect(float aspect);
    void resetAspect() { aspect_ = 0; }

    bool drawsLayer(int layer) const;
    // How far objects on `layer` are drawn.
    float cullDistance(int layer) const;
    // Whether something on `layer` this far from the camera gets drawn.
    bool isVisible(int layer, float distance) const;

    // Viewport: (0, 0) bottom left to (1, 1) top right; screen: pixels of
    // Screen; z is the distance along the camera's forward axis.
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    // From the near plane through the point, into the scene.
    ViewRay viewportPointToRay(const Vector3& viewport) const;
    ViewRay screenPointToRay(const Vector3& screen) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object of the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), which keeps its storage: a
    // renderer asks every frame.
    static void allCameras(std::vector<Camera*>& out);

    void onEnable() override;
    void onDisable() override;

private:
    float tanHalfFov() const;

    float aspect_ = 0;
};

}  // namespace engine
