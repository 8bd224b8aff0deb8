/*
 * Holds the class tables of Renderer and the four kinds derived from it. Each table names only the
 * fields its own class declares, so material and color stand in Renderer's alone, and a new field
 * belongs in the table of its class.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ClassInfo.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

// The renderer family is small enough to share one table file.
namespace engine {

ENGINE_CLASS_TABLE(Renderer, b.field("material", &Renderer::material).field("color", &Renderer::color))
ENGINE_CLASS_TABLE(MeshRenderer, b.field("mesh", &MeshRenderer::mesh))
ENGINE_CLASS_TABLE(SkinnedMeshRenderer, b.field("mesh", &SkinnedMeshRenderer::mesh))
ENGINE_CLASS_TABLE(SpriteRenderer, b.field("sprite", &SpriteRenderer::sprite))
ENGINE_CLASS_TABLE(TextMesh, b.field("text", &TextMesh::text).field("characterSize", &TextMesh::characterSize))

}  // namespace engine
