/*
 * Turns the graphics of the given scenes into one vertex and index list with its draw commands.
 * BuildUiDrawList gathers the selectables' tints, then walks the draw items in the order
 * CollectDrawItems gives; images, raw images and glyphs end in AddQuad or AddPolygon, which extend
 * the last command or open a new one. Partly filled images get their shape from FillOutline.
 * Vertices go in upright, and each graphic's own range is rotated afterwards.
 */
#include "platform/render/ui_draw/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/ui_draw/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace rb::ui {

// Needs at least one uv per point, since both lists are read by the same index.
void UiDrawList::AddPolygon(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                            Color32 color, const TextureHandle& texture) {
    if (points.size() < 3) return;
    // Only the last command is compared: its index range stays contiguous because indices are only
    // appended, and joining an earlier command would change the draw order.
    if (commands.empty() || commands.back().texture != texture)
        commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) vertices.push_back({points[i], uvs[i], color});
    // A polygon of n points gives n - 2 triangles: a quad becomes (0, 1, 2) and (0, 2, 3), each
    // shifted by base, so 4 vertices and 6 indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
    commands.back().indexCount += static_cast<std::uint32_t>((points.size() - 2) * 3);
}

void UiDrawList::AddQuad(const Rect& r, Vec2 uvMin, Vec2 uvMax, Color32 color,
                         const TextureHandle& texture) {
    AddPolygon({r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}},
               {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}}, color, texture);
}

std::vector<Vec2> FillOutline(const Rect& r, int method, int origin, bool clockwise, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    // This also keeps the radial code from dividing by a sweep of zero.
    if (fill <= 0) return {};
    using M = Image::FillMethod;
    if (method == static_cast<int>(M::Horizontal) || method == static_cast<int>(M::Vertical)) {
        Rect part = r;
        if (method == static_cast<int>(M::Horizontal)) {
            part.width = r.width * fill;
            // The part is anchored at the origin side: a width of 200 filled to 0.25 from the
            // right leaves 50 pixels, starting at xMax - 50.
            if (origin == Image::kOriginRight) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * fill;
            if (origin == Image::kOriginTop) part.y = r.yMax() - part.height;
        }
        return {part.min(), {part.xMin(), part.yMax()}, part.max(), {part.xMax(), part.yMin()}};
    }
    // Radial: a fan from the centre, sweeping from the origin side's middle.
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return {};
    const float starts[] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = starts[std::clamp(origin, 0, 3)] * kDeg2Rad;
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively.
    const float sweep = fill * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // The corners inside the sweep, so the outline keeps the rectangle's shape.
    std::vector<float> steps = {0, 1};
    const float cornerAngles[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                  std::atan2(-hh, hw)};
    // Whole turns are tried because atan2 stays within half a turn of zero while start + sweep may
    // not. From the left (180 degrees), half a turn counter-clockwise meets the corner at -135 as
    // 225, so t = 45 / 180 = 0.25.
    for (float a : cornerAngles)
        for (int turn = -2; turn <= 2; ++turn) {
            const float t = (a + turn * 2 * kPi - start) / sweep;
            if (t > 0 && t < 1) steps.push_back(t);
        }
    // The fan needs its rim points in sweep order. On a square filled clockwise to 0.25 from the
    // bottom, steps are 0, 0.5, 1: bottom middle, bottom-left corner, left middle.
    std::sort(steps.begin(), steps.end());
    std::vector<Vec2> out = {c};
    for (float t : steps) {
        const float a = start + sweep * t;
        const Vec2 d(std::cos(a), std::sin(a));
        // The nearer edge along the ray wins: with hw 100 and hh 50 at 45 degrees, k is about 70.7
        // and the point (50, 50) from the centre. The 1e30 stands in for an edge parallel to the
        // ray.
        const float k = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f,
                                 std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
        out.push_back(c + d * k);
    }
    return out;
}

namespace {

std::unordered_map<const Graphic*, Color> Tints(const std::vector<const Scene*>& scenes) {
    std::unordered_map<const Graphic*, Color> tints;
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        // If several active selectables share a target graphic, the last one visited sets its
        // tint.
        for (Selectable* s : scene->FindComponents<Selectable>(false))
            if (Graphic* g = s->targetGraphic.get(); g && s->isActiveAndEnabled())
                tints[g] = s->CurrentTint();
    }
    return tints;
}

// Rotates the vertices added since `from` about `pivot` by the graphic's turn.
void Rotate(UiDrawList& list, std::size_t from, Vec2 pivot, float radians) {
    if (std::abs(radians) < 1e-6f) return;
    const float c = std::cos(radians), s = std::sin(radians);
    for (std::size_t i = from; i < list.vertices.size(); ++i) {
        const Vec2 d = list.vertices[i].position - pivot;
        list.vertices[i].position = pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

// Maps a point by its place in the whole rectangle, so a partial fill uncovers the picture instead
// of squeezing it. The lower bound on the size avoids a division by zero.
Vec2 UvAt(const Rect& r, Vec2 p, Vec2 uvMin, Vec2 uvMax) {
    const Vec2 t((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
    return uvMin + (uvMax - uvMin) * t;
}

void DrawImage(UiDrawList& list, const Image& image, Rect r, Color32 color, FontAtlas& atlas) {
    Vec2 uvMin = image.uvRect.min(), uvMax = image.uvRect.max();
    // Without a texture every corner samples the atlas's white patch, which leaves the plain
    // colour.
    if (!image.texture) uvMin = uvMax = atlas.whiteUv();
    if (image.preserveAspect && image.texture && image.texture->height() > 0 && r.height > 0 &&
        image.uvRect.height > 0) {
        const float want = static_cast<float>(image.texture->width()) * image.uvRect.width /
                           (static_cast<float>(image.texture->height()) * image.uvRect.height);
        const float have = r.width / r.height;
        const Vec2 c = r.center();
        // Shrinks the longer side around the centre: a square texture in a 200 by 100 box has want
        // 1 and have 2, so it is drawn 100 wide.
        if (have > want)
            r = Rect::MinMax({c.x - r.height * want * 0.5f, r.y},
                             {c.x + r.height * want * 0.5f, r.yMax()});
        else
            r = Rect::MinMax({r.x, c.y - r.width / want * 0.5f},
                             {r.xMax(), c.y + r.width / want * 0.5f});
    }
    if (image.type == Image::Type::Simple || image.fillAmount() >= 1) {
        list.AddQuad(r, uvMin, uvMax, color, image.texture);
        return;
    }
    const std::vector<Vec2> outline =
        FillOutline(r, static_cast<int>(image.fillMethod), image.fillOrigin, image.fillClockwise,
                    image.fillAmount());
    std::vector<Vec2> uvs;
    for (const Vec2& p : outline) uvs.push_back(UvAt(r, p, uvMin, uvMax));
    list.AddPolygon(outline, uvs, color, image.texture);
}

}  // namespace

UiDrawList BuildUiDrawList(const std::vector<const Scene*>& scenes, Vec2 screenSize,
                           FontAtlas& atlas) {
    UiDrawList list;
    const auto tints = Tints(scenes);
    for (const DrawItem& item : CollectDrawItems(scenes, screenSize)) {
        const Graphic& g = *item.graphic;
        Color c = g.color;
        if (auto it = tints.find(&g); it != tints.end()) c = c * it->second;
        // A fully transparent graphic adds no vertices or commands.
        if (c.a <= 0) continue;
        const Color32 color = ToColor32(c);
        // Must be taken before anything is added, as Rotate turns the vertices from here to the
        // end of the list.
        const std::size_t first = list.vertices.size();
        if (const auto* image = dynamic_cast<const Image*>(&g)) {
            DrawImage(list, *image, item.screenRect, color, atlas);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
            const Vec2 uvMin = raw->texture ? raw->uvRect.min() : atlas.whiteUv();
            const Vec2 uvMax = raw->texture ? raw->uvRect.max() : atlas.whiteUv();
            list.AddQuad(item.screenRect, uvMin, uvMax, color, raw->texture);
        } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
            if (text->text.empty()) continue;
            // The absolute value keeps the glyph size from going negative under a mirrored scale.
            const float pixels = static_cast<float>(text->fontSize) * std::abs(item.space.scale.y);
            const TextLayout layout =
                LayoutText(atlas, text->text, text->bold ? FontStyle::Bold : FontStyle::Regular,
                           pixels, item.screenRect, text->alignment, text->wordWrap);
            for (const GlyphQuad& q : layout.quads)
                list.AddQuad(q.rect, q.uvMin, q.uvMax, color, nullptr);
        }
        const Vec3 e = EulerAngles(g.gameObject().transform().rotation());
        Rotate(list, first, item.space.origin, e.z * kDeg2Rad);
    }
    return list;
}

}  // namespace rb::ui
