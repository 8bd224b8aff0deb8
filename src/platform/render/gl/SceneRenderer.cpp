#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/SceneLook.h"
#include "platform/ui/RectTransform.h"

namespace engine::gl {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per object: every object of one shape goes in one instanced draw.
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColour;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec4 vLight;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLight = uLightViewProj * world;
    // Sizes are positive scales here; the inverse transpose would only
    // matter for shears, which no transform makes.
    vNormal = mat3(iModel) * aNormal;
    vColour = iColour;
    gl_Position = uViewProj * world;
}
)";

const char* const kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec4 vLight;
uniform vec3 uLight;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform int uFog;
uniform vec4 uFogColour;
uniform float uFogDensity;
uniform int uPicture;
out vec4 outColour;
void main() {
    if (uPicture != 0) {
        outColour = vColour;
        return;
    }
    vec3 n = normalize(vNormal);
    // Mesh colliders are open sheets: light their back as their front.
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLight), 0.0);
    if (uShadows != 0) {
        vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
        // Outside the map is outside the shadowed square: lit.
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
            diffuse *= texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    }
    vec3 c = vColour.rgb * (0.38 + 0.62 * diffuse);
    if (uFog != 0) {
        float d = uFogDensity * length(vWorld - uEye);
        c = mix(uFogColour.rgb, c, clamp(exp(-d * d), 0.0, 1.0));
    }
    outColour = vec4(c, vColour.a);
}
)";

// The shadow map: depth as the sun sees it.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sun's shadows cover a square this wide around the view, in a map of
// this many texels a side: enough for a soldier's shadow to read at the
// distances a rifle is used.
constexpr float kShadowSpan = 160;
constexpr int kShadowMapSide = 1024;

// A round shape is cut finer once its radius covers this many pixels.
constexpr float kFineAbovePixels = 12;

// A text in the world whose line is shorter than this is not even a smudge
// on the screen; one taller than this many view heights is the eye inside it.
constexpr float kMinLabelPixels = 2;
constexpr float kMaxLabelViews = 8;

// Sun from above, a little from the front left.
const Vector3 kLight = glm::normalize(Vector3{0.35f, -1.0f, 0.45f});

float maxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// What an object's renderers say: whether it is drawn at all (not when it
// has renderers and every one is off), the tint of the first one on, and
// the things drawn without a collider.
struct Renderers {
    bool hidden = false;
    Color tint{1, 1, 1, 1};
    const MeshRenderer* shape = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const TextMesh* text = nullptr;
};

Renderers renderersOf(const GameObject& o) {
    Renderers found;
    bool any = false, on = false;
    for (const auto& c : o.components()) {
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r) continue;
        any = true;
        if (!r->enabled()) continue;
        if (!on) found.tint = r->color;
        on = true;
        if (!found.shape) found.shape = dynamic_cast<const MeshRenderer*>(r);
        if (!found.sprite) found.sprite = dynamic_cast<const SpriteRenderer*>(r);
        if (!found.text) found.text = dynamic_cast<const TextMesh*>(r);
    }
    found.hidden = any && !on;
    return found;
}

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

}  // namespace

SceneRenderer::SceneRenderer() {
    program_.build(kVertex, kFragment);
    uViewProj_ = program_.uniform("uViewProj");
    glGenBuffers(1, &instanceBuffer_);
    uLightViewProj_ = program_.uniform("uLightViewProj");
    uShadows_ = program_.uniform("uShadows");
    uPicture_ = program_.uniform("uPicture");
    program_.use();
    glUniform1i(program_.uniform("uShadowMap"), 1);
    depthProgram_.build(kDepthVertex, kDepthFragment);
    uDepthViewProj_ = depthProgram_.uniform("uViewProj");
    uLight_ = program_.uniform("uLight");
    uEye_ = program_.uniform("uEye");
    uFog_ = program_.uniform("uFog");
    uFogColour_ = program_.uniform("uFogColour");
    uFogDensity_ = program_.uniform("uFogDensity");
}

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

void SceneRenderer::makeShadowMap() {
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSide, kShadowMapSide, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void SceneRenderer::drawInstances(bool colourPass) {
    for (size_t begin = 0; begin < items_.size();) {
        const GpuMesh* mesh = items_[begin].mesh;
        size_t end = begin;
        while (end < items_.size() && items_[end].mesh == mesh) ++end;
        if (mesh->picture && !colourPass) {
            begin = end;
            continue;
        }
        glBindVertexArray(mesh->vao);
        if (mesh->twoSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        if (mesh->picture) {
            // Pictures overlap where their marks stand close: each laid over
            // the one behind it, none hiding another by its depth.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -4);
            glDepthMask(GL_FALSE);
            glUniform1i(uPicture_, 1);
        }
        const size_t offset = begin * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offset + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + sizeof(glm::mat4)));
        glVertexAttribDivisor(6, 1);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - begin));
        if (mesh->picture) {
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
            glUniform1i(uPicture_, 0);
        }
        ++drawCalls_;
        begin = end;
    }
    glBindVertexArray(0);
}

glm::mat4 SceneRenderer::drawShadows(const Camera& camera) {
    if (!shadowMap_) makeShadowMap();
    GLint target = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A square on the ground ahead of the eye, seen straight down the sun's rays.
    Vector3 ahead = camera.transform().forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vector3{0, 0, 1};
    const Vector3 centre = eye_ + ahead * (kShadowSpan * 0.35f);
    const float half = kShadowSpan * 0.5f;
    const glm::mat4 lightView = glm::lookAt(centre - kLight * kShadowSpan, centre, Vector3{0, 0, 1});
    const glm::mat4 lightViewProj = glm::ortho(-half, half, -half, half, 0.0f, kShadowSpan * 2) * lightView;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSide, kShadowMapSide);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthProgram_.use();
    glUniformMatrix4fv(uDepthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    drawInstances(false);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return lightViewProj;
}

void SceneRenderer::add(const GpuMesh* mesh, const glm::mat4& model, float radius, const Color& colour, int layer) {
    if (!mesh || colour.w <= 0) return;
    const Vector3 centre{model[3]};
    // Behind the camera or beside the view: the rasteriser would throw it
    // away, but only after the vertex work.
    for (const glm::vec4& p : planes_)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return;
    const float distance = glm::distance(centre, eye_);
    if (!camera_->isVisible(layer, std::max(0.0f, distance - radius))) return;
    items_.push_back({mesh, {model, colour}, distance});
}

bool SceneRenderer::coarse(const glm::vec4& centre, float radius) const {
    const float distance = glm::distance(Vector3(centre), eye_);
    return distance > 0 && radius * pixelsPerUnitAtOne_ / distance < kFineAbovePixels;
}

void SceneRenderer::collect(GameObject& object, const Camera& camera, const SceneLook& look) {
    if (!object.activeSelf() || object.isDestroying()) return;
    const int layer = object.layer();
    if (camera.drawsLayer(layer) && !object.components().empty()) {
        const ObjectLook* row = look.lookOf(object);
        const Renderers drawn = renderersOf(object);
        if (!(row && row->hidden) && !drawn.hidden) {
            const Color colour = (row ? row->colour : look.fallbackColour) * drawn.tint;
            const Transform& t = object.transform();
            const glm::mat4 world = t.localToWorld();
            const Vector3 scale = t.lossyScale();
            bool drewCollider = false;
            for (const auto& c : object.components()) {
                auto* collider = dynamic_cast<const Collider*>(c.get());
                if (!collider || !collider->isActiveAndEnabled() || collider->isTrigger || collider->isCharacterController())
                    continue;
                drewCollider = true;
                const glm::mat4 at = glm::translate(world, collider->center);
                if (auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                    add(&meshes_.box(), glm::scale(at, box->size), 0.5f * glm::length(box->size * scale), colour, layer);
                } else if (auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
                    // A sphere stays round under any scale, as its collider does.
                    const float r = sphere->radius * maxAbs(scale);
                    glm::mat4 m = glm::translate(glm::mat4(1), t.transformPoint(collider->center)) * glm::mat4_cast(t.rotation());
                    add(&meshes_.sphere(coarse(m[3], r)), glm::scale(m, Vector3(r)), r, colour, layer);
                } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
                    const float r = std::max(capsule->radius, 1e-4f);
                    glm::mat4 m = at;
                    if (capsule->direction == 0) m = glm::rotate(m, glm::half_pi<float>(), {0, 0, 1});
                    if (capsule->direction == 2) m = glm::rotate(m, glm::half_pi<float>(), {1, 0, 0});
                    const float half = std::max(0.0f, capsule->height * 0.5f - r) / r;
                    const float extent = (half + 1) * r * maxAbs(scale);
                    add(&meshes_.capsule(half, coarse(m[3], extent)), glm::scale(m, Vector3(r)), extent, colour, layer);
                } else if (auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
                    if (const GpuMesh* gpu = meshes_.mesh(*mesh, frame_))
                        add(gpu, at, gpu->extent * maxAbs(scale), colour, layer);
                }
            }
            // A shape that is only drawn (a board, a balloon) stands for its mesh.
            if (const MeshRenderer* shape = drawn.shape; shape && !drewCollider) {
                if (contains(shape->mesh, "Balloon") || contains(shape->mesh, "Sphere"))
                    add(&meshes_.sphere(coarse(world[3], 0.5f * maxAbs(scale))), glm::scale(world, Vector3(0.5f)),
                        0.5f * maxAbs(scale), colour, layer);
                else
                    add(&meshes_.box(), world, 0.87f * maxAbs(scale), colour, layer);
            } else if (drawn.sprite && !drewCollider && drawSprites_) {
                // A picture is its renderer's colour, whatever kind of object it marks.
                add(&meshes_.quad(), world, 0.71f * maxAbs(scale), drawn.sprite->color, layer);
            }
            if (drawn.text) addLabel(*drawn.text, t, layer);
        }
    }
    for (Transform* child : object.transform().children()) collect(child->gameObject(), camera, look);
}

void SceneRenderer::addLabel(const TextMesh& text, const Transform& at, int layer) {
    if (text.text.empty() || !(text.color.w > 0)) return;
    const Vector3 p = at.position();
    const glm::vec4 clip = viewProj_ * glm::vec4(p, 1);
    // Behind the eye, or nearer than the near plane: the scene would not
    // show it either.
    if (!(clip.w > 0) || clip.z < -clip.w) return;
    if (!camera_->isVisible(layer, glm::distance(p, eye_))) return;
    // Projected: w is the distance along the view, so a line shrinks as
    // a thing of its height would.
    const float line = text.characterSize * std::fabs(at.lossyScale().y) * pixelsPerUnitAtOne_ / clip.w;
    if (!(line >= kMinLabelPixels)) return;
    const float w = float(viewport_[2]), h = float(viewport_[3]);
    const Vector2 point{float(viewport_[0]) + (clip.x / clip.w * 0.5f + 0.5f) * w,
                        float(viewport_[1]) + (clip.y / clip.w * 0.5f + 0.5f) * h};
    // Far beside the view, not even a long text's end reaches into it.
    const float reach = line * float(text.text.size());
    if (point.x < float(viewport_[0]) - reach || point.x > float(viewport_[0]) + w + reach ||
        point.y < float(viewport_[1]) - line || point.y > float(viewport_[1]) + h + line)
        return;
    WorldLabel& label = labels_.emplace_back();
    label.text = &text.text;
    label.at = point;
    label.linePixels = std::min(line, kMaxLabelViews * h);
    label.colour = text.color;
    for (size_t i = 0; i < 4; ++i) label.clip[i] = viewport_[i];
}

void SceneRenderer::submit(const Camera& camera, World& world, const SceneLook& look, float aspect, bool shadows) {
    const Transform& t = camera.transform();
    // The game looks down +z with y up; OpenGL's eye looks down -z, so the
    // view flips z on top of the camera's inverse pose.
    const glm::mat4 pose = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(pose);
    const float fov = std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 0.01f, 179.0f) : 60.0f;
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    const glm::mat4 viewProj = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane) * view;
    viewProj_ = viewProj;

    // Frustum planes from the combined matrix (Gribb and Hartmann).
    const glm::mat4 m = glm::transpose(viewProj);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes_) p /= glm::length(Vector3(p));
    eye_ = t.position();
    camera_ = &camera;
    pixelsPerUnitAtOne_ = 0.5f * float(viewportHeight_) / std::tan(glm::radians(fov) * 0.5f);

    items_.clear();
    for (GameObject* root : world.roots())
        if (!root->isPrototype()) collect(*root, camera, look);
    // Fewer vertex-array switches; the pictures last, farthest first.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.mesh->picture != b.mesh->picture) return b.mesh->picture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.mesh->picture && a.distance > b.distance;
    });

    // One upload of every object's matrix and colour, then one draw per shape.
    instances_.clear();
    for (const Item& item : items_) instances_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
    const glm::mat4 lightViewProj = shadows ? drawShadows(camera) : glm::mat4(1);

    const RenderSettings* settings = world.findService<RenderSettings>();
    const RenderSettings defaults;
    const RenderSettings& fog = settings ? *settings : defaults;
    program_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1i(uShadows_, shadows ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3fv(uLight_, 1, glm::value_ptr(kLight));
    glUniform3fv(uEye_, 1, glm::value_ptr(eye_));
    glUniform1i(uFog_, fog.fog ? 1 : 0);
    glUniform4fv(uFogColour_, 1, glm::value_ptr(fog.fogColor));
    glUniform1f(uFogDensity_, std::isfinite(fog.fogDensity) ? std::max(0.0f, fog.fogDensity) : 0.0f);
    glUniform1i(uPicture_, 0);
    drawInstances(true);
}

GameObject* SceneRenderer::frameOf(World& world, const std::string& name) {
    for (auto& [n, ref] : frames_)
        if (n == name) {
            if (GameObject* o = ref.get(); o && o->name() == name) return o;
            GameObject* found = world.find(name);
            ref = found ? Ref<GameObject>(*found) : Ref<GameObject>();
            return found;
        }
    GameObject* found = world.find(name);
    frames_.emplace_back(name, found ? Ref<GameObject>(*found) : Ref<GameObject>());
    return found;
}

void SceneRenderer::draw(World& world, const SceneLook& look, int width, int height, float scale, bool shadows) {
    ++frame_;
    drawCalls_ = 0;
    labels_.clear();
    Camera::allCameras(cameras_);
    // By depth, keeping the enabling order among equals: an insertion sort
    // on the few cameras, without the buffer a stable sort borrows.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The game's view is mirrored into OpenGL's (z flipped), which keeps
    // the on-screen winding: outward faces stay anticlockwise.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    camerasDrawn_ = 0;
    bool cleared = false;
    const float screenAspect = height > 0 ? float(width) / float(height) : 1.0f;
    int drawn = 0;
    for (const Camera* camera : cameras_) {
        const CameraLook* row = look.cameraLookOf(camera->gameObject().name());
        if (row && row->skip) continue;
        glViewport(0, 0, width, height);
        viewportHeight_ = height;
        viewport_ = {0, 0, width, height};
        drawSprites_ = !look.spritesInFramesOnly;
        if (row && !row->intoObject.empty()) {
            // A picture in a frame: only once the full-screen view is down,
            // and only while its frame is shown.
            GameObject* frame = frameOf(world, row->intoObject);
            const RectTransform* rt = frame && frame->activeInHierarchy() ? frame->getComponent<RectTransform>() : nullptr;
            if (!cleared || !rt) continue;
            const Rect r = rt->screenRect();
            const int x = int(std::lround(r.min.x * scale)), y = int(std::lround(r.min.y * scale));
            const int w = int(std::lround(r.size.x * scale)), h = int(std::lround(r.size.y * scale));
            if (w <= 0 || h <= 0) continue;
            glViewport(x, y, w, h);
            viewportHeight_ = h;
            viewport_ = {x, y, w, h};
            drawSprites_ = true;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            const Color& bg = camera->backgroundColor;
            glClearColor(bg.x, bg.y, bg.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (camera->cullingMask != 0) {
                submit(*camera, world, look, float(w) / float(h), false);
                drawn += int(items_.size());
                ++camerasDrawn_;
            }
            glDisable(GL_SCISSOR_TEST);
            continue;
        }
        if (!cleared) {
            const Color& bg = camera->backgroundColor;
            glClearColor(bg.x, bg.y, bg.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            cleared = true;
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (camera->cullingMask == 0) continue;
        submit(*camera, world, look, camera->aspect() > 0 ? camera->aspect() : screenAspect, shadows);
        drawn += int(items_.size());
        ++camerasDrawn_;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    if (!cleared) {
        // No camera: the picture a player sees before the first scene has one.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawnObjects_ = drawn;
    // Meshes of colliders gone for a while are let go.
    if (frame_ % 600 == 0) meshes_.forgetUnusedSince(frame_ - 600);
}

}  // namespace engine::gl
