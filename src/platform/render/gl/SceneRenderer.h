#pragma once
// Draws the 3-D view: through every enabled camera in depth order, every
// active, solid collider and every render shape without one, as a lit
// primitive in the colour its look gives it; a sprite as a flat square in
// its renderer's colour. The first camera clears the
// picture to its background; later ones (the kill camera over the blanked
// main view) clear only the depth, so they draw over what lies below.
//
// The CPU side is a walk of the scene and one instanced draw call per
// shape: meshes are cached per shape, and the draw list is kept between
// frames so a frame allocates nothing once the scene has been seen.
//
// Texts standing in the world are not drawn here: each camera's view of
// them is kept as a label, for the UI painter to write over the 3-D view.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/MeshCache.h"
#include "platform/render/gl/WorldLabel.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class Transform;
class World;
struct SceneLook;
}  // namespace engine

namespace engine::gl {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the bound framebuffer of `width` × `height` pixels; `scale`
    // turns screen pixels into framebuffer pixels. With `shadows` the sun
    // casts them (the full-screen views only).
    void draw(World& world, const SceneLook& look, int width, int height, float scale = 1, bool shadows = false);

    // What the last draw did, for the benchmark and the tests.
    int drawnObjects() const { return drawnObjects_; }
    int camerasDrawn() const { return camerasDrawn_; }
    int drawCalls() const { return drawCalls_; }
    // The texts in the world that the last draw's cameras saw, in camera
    // order; valid until the world's next frame.
    const std::vector<WorldLabel>& labels() const { return labels_; }

private:
    // What the shader reads per object, laid out as its attributes.
    struct Instance {
        glm::mat4 model;
        Color colour;
    };
    struct Item {
        const GpuMesh* mesh;
        Instance instance;
        float distance;  // from the eye, for the pictures' order
    };
    bool coarse(const glm::vec4& centre, float radius) const;
    void collect(GameObject& object, const Camera& camera, const SceneLook& look);
    void addLabel(const TextMesh& text, const Transform& at, int layer);
    void add(const GpuMesh* mesh, const glm::mat4& model, float radius, const Color& colour, int layer);
    void submit(const Camera& camera, World& world, const SceneLook& look, float aspect, bool shadows);
    // The shadow pass draws no pictures.
    void drawInstances(bool colourPass);
    void makeShadowMap();
    // Renders the shadow map of the collected objects; its projection.
    glm::mat4 drawShadows(const Camera& camera);

    // The UI object a camera draws into, looked up by name only when the
    // one found before is gone or renamed.
    GameObject* frameOf(World& world, const std::string& name);

    GlProgram program_;
    GlProgram depthProgram_;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    GLint uLightViewProj_ = -1, uShadows_ = -1, uDepthViewProj_ = -1, uPicture_ = -1;
    std::vector<std::pair<std::string, Ref<GameObject>>> frames_;
    MeshCache meshes_;
    std::vector<Item> items_;
    std::vector<Instance> instances_;
    std::vector<WorldLabel> labels_;
    GLuint instanceBuffer_ = 0;
    int drawCalls_ = 0;
    std::vector<Camera*> cameras_;
    // The camera's frustum planes (inward normals) and its place, for culling.
    std::array<glm::vec4, 6> planes_{};
    Vector3 eye_{0};
    int viewportHeight_ = 1;
    // The current view in the framebuffer (x, y, width, height), its
    // projection, and whether it shows the world's sprites.
    std::array<int, 4> viewport_{};
    glm::mat4 viewProj_{1};
    bool drawSprites_ = true;
    float pixelsPerUnitAtOne_ = 1;
    const Camera* camera_ = nullptr;
    long long frame_ = 0;
    int camerasDrawn_ = 0;
    int drawnObjects_ = 0;
    GLint uViewProj_ = -1, uLight_ = -1, uEye_ = -1, uFog_ = -1, uFogColour_ = -1,
          uFogDensity_ = -1;
};

}  // namespace engine::gl
