/*
 * Turns boxes in the world into flat-shaded triangles and name signs on the canvas, and canvas
 * points back into rays. A draw stores its rectangle in the main camera; buildScene then takes one
 * Projection and carries the enabled boxes through culling, clipping, projection and ordering. The
 * order of the output decides what covers what, since later triangles are painted over earlier
 * ones. The camera's viewport is shared state: rays and projected points fit the rectangle of the
 * last draw.
 */
#include "engine/scene3d/camera.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/math3d.hpp"
#include "engine/scene3d/paint_order.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace eng {

using namespace math3d;

Camera* Camera::main() {
    for (Camera* camera : World::findComponents<Camera>())
        if (camera->enabled() && camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::lookAt(Vec3 target) {
    const Vec3 d = target - position();
    // A target at the camera's own position gives no direction, so the old rotation stays instead
    // of snapping to zero.
    if (d.length() < 1e-6f) return;
    Object& o = object();
    Vec3 euler = lookRotation(d);
    // Keep the world rotation right under a rotated parent: only roots are expected here.
    o.transform().localEulerAngles = euler;
}

void Camera::follow(Vec3 target, Vec3 offset) {
    // Move first: lookAt measures the direction from the position set here.
    object().setPosition(target + offset);
    lookAt(target);
}

Vec3 Camera::position() const {
    return object().position();
}
Vec3 Camera::right() const {
    // The axes come from the local angles alone, matching what lookAt writes; a parent's rotation
    // is not included.
    return rotate({1, 0, 0}, object().transform().localEulerAngles);
}
Vec3 Camera::up() const {
    return rotate({0, 1, 0}, object().transform().localEulerAngles);
}
Vec3 Camera::forward() const {
    return rotate({0, 0, 1}, object().transform().localEulerAngles);
}

// The focal length makes the vertical field of view fill the viewport's height: with height 1000
// and 90 degrees it is 500 / tan(45°) = 500. Width plays no part, so a wider viewport shows more
// at the sides.
Camera::Projection Camera::projection() const {
    const float half = viewport.height * 0.5f;
    return {position(),
            right(),
            up(),
            forward(),
            {viewport.x + viewport.width * 0.5f, viewport.y + half},
            half / std::tan(fieldOfView * kDegToRad * 0.5f)};
}

Vec3 Camera::Projection::toView(Vec3 world) const {
    const Vec3 v = world - eye;
    // The three axes are perpendicular unit vectors, so these dot products undo the camera's
    // rotation without an inverse matrix.
    return {dot(v, right), dot(v, up), dot(v, forward)};
}

Vec2 Camera::Projection::toCanvas(Vec3 view) const {
    // Canvas y grows downwards, hence the minus. With focal 500, the view point (1, 1, 10) lands
    // 50 right of the centre and 50 above it.
    return {centre.x + view.x / view.z * focal, centre.y - view.y / view.z * focal};
}

Vec3 Camera::worldToView(Vec3 world) const {
    // Computes the whole projection anew for one point; loops should take projection() once, as
    // buildScene does.
    return projection().toView(world);
}

Vec2 Camera::viewToCanvas(Vec3 view) const {
    return projection().toCanvas(view);
}

std::optional<Vec2> Camera::worldToCanvas(Vec3 world) const {
    const Vec3 v = worldToView(world);
    // Tested before projecting, because toCanvas divides by z. A point in front but outside the
    // viewport still gets a canvas position.
    if (v.z < nearClip) return std::nullopt;
    return viewToCanvas(v);
}

// Reverses toCanvas: f * half is the focal length, so a and b are x / z and y / z of the point,
// and the direction is built at depth 1 before it is normalised.
Ray Camera::screenPointToRay(Vec2 p) const {
    const float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    const float half = viewport.height * 0.5f;
    const float a = (p.x - viewport.x - viewport.width * 0.5f) / (f * half);
    const float b = (viewport.y + half - p.y) / (f * half);
    return {position(), normalized(right() * a + up() * b + forward())};
}

namespace {

// Hands `keep` the corners of the part of a convex polygon in front of z = nearZ, in order.
template <typename Keep>
void clipInto(std::span<const Vec3> polygon, float nearZ, Keep keep) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = polygon[i], b = polygon[(i + 1) % n];
        const bool aIn = a.z >= nearZ, bIn = b.z >= nearZ;
        if (aIn) keep(a);
        // The edge crosses the plane, so its ends differ in z and the division is sound. With
        // nearZ 0.3, a.z 0.1 and b.z 0.5, t is 0.5: the new corner is the edge's middle.
        if (aIn != bIn) {
            const float t = (nearZ - a.z) / (b.z - a.z);
            keep(a + (b - a) * t);
        }
    }
}

} // namespace

// The result is empty when the whole polygon lies behind the plane.
std::vector<Vec3> clipToNear(const std::vector<Vec3>& polygon, float nearZ) {
    std::vector<Vec3> out;
    clipInto(polygon, nearZ, [&out](Vec3 v) { out.push_back(v); });
    return out;
}

namespace {

// A quad cut by one plane keeps at most five corners.
constexpr std::size_t kMaxFaceCorners = 5;

struct Face {
    Color color;
    std::array<Vec2, kMaxFaceCorners> points;
    // Corners in use; the rest of the array is meaningless. One corner of a quad cut off leaves
    // three and adds two crossings, which fills all five.
    std::size_t count = 0;
};

// A box in sight and the faces of it that are seen.
struct Solid {
    int layer;
    PaintBox box;
    // A range in the shared face list. Sorting moves solids but never faces, so the range stays
    // valid.
    std::size_t firstFace, faceCount;
};

// Whether a ball lies wholly outside the view (behind the near plane or beyond a side).
bool outOfSight(const Camera::Projection& p, const Rect& viewport, float nearClip, Vec3 centre,
                float radius) {
    const Vec3 v = p.toView(centre);
    if (v.z + radius < nearClip) return true;
    // A side of the view is the plane through the eye where |x| = tan × z; the ball is beyond
    // it when its centre lies further than its radius on the outer side.
    const auto beyond = [&](float across, float tangent) {
        // Signed distance from the side plane; the root scales it to true length. With tangent 1,
        // z 10 and across 12 it is 2 / 1.41 = 1.41, so a ball of radius 1 is out and one of radius
        // 2 stays.
        return (std::fabs(across) - tangent * v.z) / std::sqrt(1 + tangent * tangent) > radius;
    };
    return beyond(v.x, viewport.width * 0.5f / p.focal) || beyond(v.y, viewport.height * 0.5f / p.focal);
}

Color shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

} // namespace

SceneDrawing buildScene(const Camera& camera) {
    std::vector<Face> faces;
    std::vector<Solid> solids;
    struct Label {
        float depth;
        SceneLabel label;
    };
    std::vector<Label> labels;
    const Camera::Projection projection = camera.projection();
    const Vec3 eye = projection.eye;
    // The box's name hangs above the middle of its top, facing the camera.
    const auto addLabel = [&](const MeshBox& box, Vec3 centre, float top) {
        // The anchor floats 0.8 world units above the top, so the gap shrinks with distance while
        // the text keeps its size.
        const Vec3 anchor{centre.x, top + 0.8f, centre.z};
        const Vec3 at = projection.toView(anchor);
        if (at.z < camera.nearClip) return;
        const Vec2 point = projection.toCanvas(at);
        TextRun run{box.label, Color::white(), box.labelSize, {}};
        // Centre the run on the point; wide characters are about one em each.
        const float width = box.labelSize * 0.5f * static_cast<float>(box.label.size()) / 1.5f;
        const float pad = box.labelSize * 0.3f;
        float x = point.x - width * 0.5f;
        // A name cut by the edge of the view is shown whole, at the edge.
        const Rect& view = camera.viewport;
        // A name wholly beside the view is left there; only one that overlaps it is pulled in. The
        // inner max keeps the upper bound from falling below the lower, which std::clamp requires;
        // a name too wide for the view starts at its left edge.
        if (x + width > view.x && x < view.x + view.width)
            x = std::clamp(x, view.x + pad, std::max(view.x + pad, view.x + view.width - width - pad));
        run.position = {x, std::max(point.y - box.labelSize, view.y + camera.labelTop + pad)};
        const Rect plate{x - pad, run.position.y - pad * 0.5f, width + pad * 2, box.labelSize * 1.2f + pad};
        labels.push_back({(Vec3{centre.x, top, centre.z} - eye).length(), {std::move(run), plate}});
    };
    for (MeshBox* box : World::findComponents<MeshBox>()) {
        if (!box->enabled()) continue;
        const Vec3 c = box->object().position() + box->center;
        const Vec3 h = box->size * 0.5f;
        // Comes before the culling test, so a name can still show when its box is out of sight.
        if (!box->label.empty()) addLabel(*box, c, c.y + h.y);
        // Half the box's diagonal is the radius of the ball around it, so no box that reaches into
        // the view is dropped.
        if (outOfSight(projection, camera.viewport, camera.nearClip, c, h.length())) continue;
        // Six faces: outward normal, four corners counter-clockwise seen from outside.
        struct Side {
            Vec3 normal;
            // A fixed brightness per direction, so neighbouring faces of one colour can be told
            // apart.
            float light;
            std::array<Vec3, 4> corners;
        };
        // Boxes stay aligned to the world axes; the object's rotation is not applied. The ordering
        // by lo and hi relies on this.
        const Vec3 lo = c - h, hi = c + h;
        Solid solid{box->drawLayer, {lo, hi, (c - eye).length()}, faces.size(), 0};
        const std::array<Side, 6> sides{{
            {{0, 1, 0},
             1.0f,
             {{{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}}},
            {{0, -1, 0},
             0.45f,
             {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}}},
            {{1, 0, 0},
             0.75f,
             {{{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}}},
            {{-1, 0, 0},
             0.65f,
             {{{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}}}},
            {{0, 0, 1},
             0.85f,
             {{{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}}},
            {{0, 0, -1},
             0.7f,
             {{{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}}},
        }};
        // Only faces turned towards the eye are seen; the seen faces of a box never overlap.
        for (const Side& side : sides) {
            // Any corner serves, as all four lie in the face's plane. With the top at y 2 and the
            // eye at y 5 the product is 3, so it is seen. From inside a box no face passes.
            if (dot(side.normal, eye - side.corners[0]) <= 0) continue;
            std::array<Vec3, 4> view;
            for (std::size_t i = 0; i < view.size(); ++i)
                view[i] = projection.toView(side.corners[i]);
            Face face{shade(box->color, side.light), {}};
            // Clipping precedes projection, since corners at or behind the eye have no valid
            // canvas point.
            clipInto(view, camera.nearClip,
                     [&](Vec3 v) { face.points[face.count++] = projection.toCanvas(v); });
            if (face.count >= 3) faces.push_back(face);
        }
        solid.faceCount = faces.size() - solid.firstFace;
        // A box with no face left is kept out of the pairwise ordering.
        if (solid.faceCount > 0) solids.push_back(solid);
    }
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Label& a, const Label& b) { return a.depth > b.depth; });
    SceneDrawing out;
    // Upper bound: a five-corner face makes three triangles of three vertices.
    out.triangles.reserve(faces.size() * (kMaxFaceCorners - 2) * 3);
    const auto paint = [&](const Solid& solid) {
        for (std::size_t f = solid.firstFace; f < solid.firstFace + solid.faceCount; ++f) {
            const Face& face = faces[f];
            // A fan from corner 0, valid because the face is convex: four corners give (0, 1, 2)
            // and (0, 2, 3).
            for (std::size_t i = 1; i + 1 < face.count; ++i) {
                out.triangles.push_back({face.points[0], face.color});
                out.triangles.push_back({face.points[i], face.color});
                out.triangles.push_back({face.points[i + 1], face.color});
            }
        }
    };
    // Layer by layer, and within a layer back to front.
    std::stable_sort(solids.begin(), solids.end(),
                     [](const Solid& a, const Solid& b) { return a.layer < b.layer; });
    std::vector<PaintBox> layer;
    // Takes one run of equal layers at a time: for layers -1, -1, 0 the runs are [0, 2) and [2,
    // 3).
    for (std::size_t first = 0; first < solids.size();) {
        std::size_t end = first;
        layer.clear();
        for (; end < solids.size() && solids[end].layer == solids[first].layer; ++end)
            layer.push_back(solids[end].box);
        // paintOrder numbers the boxes within this layer, so `first` is added to reach the solid.
        for (std::size_t i : paintOrder(layer, eye))
            paint(solids[first + i]);
        first = end;
    }
    for (Label& label : labels)
        out.labels.push_back(std::move(label.label));
    return out;
}

void SceneView::draw(Renderer& renderer, const Rect& rect) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Must be set before buildScene, which projects into it; screenPointToRay later reads the same
    // rectangle.
    camera->viewport = rect;
    renderer.fillRect(rect, camera->background);
    const SceneDrawing scene = buildScene(*camera);
    if (!scene.triangles.empty()) renderer.drawTriangles(scene.triangles);
    // Names follow all triangles, so no box covers one. Plate and text go in pairs, far to near,
    // letting a nearer sign cover a farther name.
    for (const SceneLabel& label : scene.labels) {
        renderer.fillRect(label.plate, {0.1f, 0.1f, 0.12f, 0.55f});
        renderer.drawText(label.run);
    }
}

} // namespace eng
