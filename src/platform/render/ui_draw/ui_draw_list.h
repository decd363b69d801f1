#pragma once
// The UI as triangles: every visible graphic in draw order (ui::CollectDrawItems)
// turned into coloured, textured vertices, with draw commands that change texture
// only where the texture changes. Panels and text share the font atlas (its white
// patch), so a screen of panels and labels is one command. Selectables' tints are
// applied to their target graphics; a graphic's rotation turns it about its pivot.

#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/render/texture_handle.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/ui/raycast.h"

namespace rb::ui {

struct UiVertex {
    Vec2 position;  // screen pixels, y up
    Vec2 uv;
    Color32 color;
};

struct UiDrawCommand {
    TextureHandle texture;  // null: the font atlas
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    // Adds a convex polygon (a fan from its first point).
    void AddPolygon(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color32 color,
                    const TextureHandle& texture);
    void AddQuad(const Rect& rect, Vec2 uvMin, Vec2 uvMax, Color32 color,
                 const TextureHandle& texture);
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// The outline of an image filled by `fillAmount` (0..1) with its method and origin, as
// points of `rect` in drawing order (a fan's first point may be the centre). Empty
// when nothing shows.
std::vector<Vec2> FillOutline(const Rect& rect, int method, int origin, bool clockwise,
                              float fillAmount);

UiDrawList BuildUiDrawList(const std::vector<const Scene*>& scenes, Vec2 screenSize,
                           FontAtlas& atlas);

}  // namespace rb::ui
