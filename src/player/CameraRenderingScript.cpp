/*
 * Sets a draw distance for one layer, once, on the main camera or else on this object's own.
 */
#include "player/CameraRenderingScript.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

ENGINE_CLASS_TABLE(CameraRenderingScript, (void)b)

void CameraRenderingScript::onFirstRun() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) cam = getComponent<engine::Camera>();
    if (!cam) {
        engine::Log::warning("CameraRenderingScript on \"{}\": no main camera; layer {} is drawn to the far plane",
                             gameObject().name(), kNearLayer);
        return;
    }
    // Clears any limits set before, since zero means the far plane.
    cam->layerCullDistances.fill(0);
    cam->layerCullDistances[kNearLayer] = kNearLayerDistance;
}
