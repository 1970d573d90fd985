/*
 * Projects the world's boxes and their labels onto the canvas and draws them without a depth
 * buffer. SceneView::draw picks the main camera, stores the target rectangle as its viewport, and
 * has buildScene turn boxes into sorted triangles and labels. Points go from world to view space
 * (x right, y up, z forward), are clipped at the near plane, then projected. The viewport must be
 * set before any projection or picking, since both directions of the mapping read it.
 */
#include "engine/camera.hpp"

#include "engine/math3d.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

using namespace math3d;

// With several enabled cameras carrying the tag, the first one found wins.
Camera* Camera::main() {
    for (Camera* camera : World::findComponents<Camera>())
        if (camera->enabled() && camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::lookAt(Vec3 target) {
    const Vec3 d = target - position();
    // A target at the camera's own position gives no direction, so the present rotation stays.
    if (d.length() < 1e-6f) return;
    Object& o = object();
    Vec3 euler = lookRotation(d);
    // Keep the world rotation right under a rotated parent: only roots are expected here.
    o.transform().localEulerAngles = euler;
}

void Camera::follow(Vec3 target, Vec3 offset) {
    // The position must be set first, because lookAt() measures the direction from it.
    object().setPosition(target + offset);
    lookAt(target);
}

Vec3 Camera::position() const {
    return object().position();
}
// This axis and the two below come from the local angles, the ones lookAt() writes. They match
// world directions as long as the camera has no rotated parent.
Vec3 Camera::right() const {
    return rotate({1, 0, 0}, object().transform().localEulerAngles);
}
Vec3 Camera::up() const {
    return rotate({0, 1, 0}, object().transform().localEulerAngles);
}
Vec3 Camera::forward() const {
    return rotate({0, 0, 1}, object().transform().localEulerAngles);
}

// The axes are perpendicular unit vectors, so the dot products are the coordinates along them; z
// is the depth in front of the camera.
Vec3 Camera::worldToView(Vec3 world) const {
    const Vec3 v = world - position();
    return {dot(v, right()), dot(v, up()), dot(v, forward())};
}

// The field of view is vertical, and half the height scales both axes so that shapes are not
// stretched. y is subtracted because the canvas grows downwards. With 60 degrees, a 1080 x 1920
// viewport at 0, 0 and view point (1, 1, 10), f is about 1.732 and the offset 166, giving about
// (706, 794). view.z must not be 0, so callers clip or test against the near plane first.
Vec2 Camera::viewToCanvas(Vec3 view) const {
    const float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    const float half = viewport.height * 0.5f;
    return {viewport.x + viewport.width * 0.5f + view.x / view.z * f * half,
            viewport.y + half - view.y / view.z * f * half};
}

std::optional<Vec2> Camera::worldToCanvas(Vec3 world) const {
    const Vec3 v = worldToView(world);
    // Also drops points behind the camera, which the division by z would otherwise mirror onto the
    // canvas.
    if (v.z < nearClip) return std::nullopt;
    return viewToCanvas(v);
}

// Inverts viewToCanvas() at depth 1: a and b are view.x / view.z and view.y / view.z. In the
// example there, (706, 794) gives about 0.1 for both.
Ray Camera::screenPointToRay(Vec2 p) const {
    const float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    const float half = viewport.height * 0.5f;
    const float a = (p.x - viewport.x - viewport.width * 0.5f) / (f * half);
    const float b = (viewport.y + half - p.y) / (f * half);
    return {position(), normalized(right() * a + up() * b + forward())};
}

// Expects view-space points and walks the edges in order, keeping points in front and adding one
// where an edge crosses the plane. A triangle with one corner in front stays a triangle; with two
// in front it becomes a quad. A polygon wholly behind gives an empty result.
std::vector<Vec3> clipToNear(const std::vector<Vec3>& polygon, float nearZ) {
    std::vector<Vec3> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = polygon[i], b = polygon[(i + 1) % n];
        const bool aIn = a.z >= nearZ, bIn = b.z >= nearZ;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides, so the divisor is not 0. With nearZ 0.5, a.z 0.25
            // and b.z 1.25, t is 0.25.
            const float t = (nearZ - a.z) / (b.z - a.z);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

namespace {

// One visible box side after projection, kept until all sides are known and can be sorted.
struct Face {
    int layer;
    float depth;
    Color color;
    std::vector<Vec2> points;
};

Color shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

} // namespace

SceneDrawing buildScene(const Camera& camera) {
    std::vector<Face> faces;
    struct Label {
        float depth;
        SceneLabel label;
    };
    std::vector<Label> labels;
    const Vec3 eye = camera.position();
    for (MeshBox* box : World::findComponents<MeshBox>()) {
        if (!box->enabled()) continue;
        // Only the object's position is used, so boxes stay aligned to the world axes whatever the
        // object's rotation.
        const Vec3 c = box->object().position() + box->center;
        const Vec3 h = box->size * 0.5f;
        // Six faces: outward normal, four corners counter-clockwise seen from outside.
        struct Side {
            Vec3 normal;
            float light;
            std::array<Vec3, 4> corners;
        };
        const Vec3 lo = c - h, hi = c + h;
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
        for (const Side& side : sides) {
            // Opposite corners average to the centre of the side, taken before clipping so that
            // the sorting depth does not depend on the cut.
            const Vec3 mid = (side.corners[0] + side.corners[2]) * 0.5f;
            // Only faces turned towards the eye are seen.
            if (dot(side.normal, eye - side.corners[0]) <= 0) continue;
            std::vector<Vec3> view;
            for (const Vec3& p : side.corners)
                view.push_back(camera.worldToView(p));
            // Clipping has to precede projection, which divides by z. A side wholly behind the
            // plane leaves no points and is skipped.
            view = clipToNear(view, camera.nearClip);
            if (view.size() < 3) continue;
            Face face{box->drawLayer, 0.0f, shade(box->color, side.light), {}};
            for (const Vec3& v : view)
                face.points.push_back(camera.viewToCanvas(v));
            face.depth = (mid - eye).length();
            faces.push_back(std::move(face));
        }
        if (!box->label.empty()) {
            // The name floats 0.8 units above the top of the box; if that point is nearer than the
            // near plane, the box gets no label.
            const auto at = camera.worldToCanvas({c.x, hi.y + 0.8f, c.z});
            if (at) {
                TextRun run{box->label, Color::white(), box->labelSize, {}};
                // Centre the run on the point; wide characters are about one em each.
                const float width = box->labelSize * 0.5f * static_cast<float>(box->label.size()) / 1.5f;
                const float pad = box->labelSize * 0.3f;
                float x = at->x - width * 0.5f;
                // A name cut by the edge of the view is shown whole, at the edge.
                const Rect& view = camera.viewport;
                // Names wholly outside the view are not pulled in. In a view from 0 to 1080, a
                // width of 60 with pad 9 moves x = 1050 back to 1011. The inner max keeps the
                // upper limit from falling below the lower one, which clamp requires, when a name
                // is wider than the view.
                if (x + width > view.x && x < view.x + view.width)
                    x = std::clamp(x, view.x + pad,
                                   std::max(view.x + pad, view.x + view.width - width - pad));
                run.position = {x, at->y - box->labelSize};
                const Rect plate{x - pad, run.position.y - pad * 0.5f, width + pad * 2,
                                 box->labelSize * 1.2f + pad};
                labels.push_back({(Vec3{c.x, hi.y, c.z} - eye).length(), {std::move(run), plate}});
            }
        }
    }
    // Painter's order: lower layers first, then far before near, so later triangles cover earlier
    // ones. The stable sort keeps ties in the order found.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.depth > b.depth;
    });
    // Labels ignore the layer; nearer names are drawn over farther ones.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Label& a, const Label& b) { return a.depth > b.depth; });
    SceneDrawing out;
    // Splits each side into a fan around its first point, which works because a clipped rectangle
    // stays convex. Five points give three triangles.
    for (const Face& face : faces)
        for (std::size_t i = 1; i + 1 < face.points.size(); ++i) {
            out.triangles.push_back({face.points[0], face.color});
            out.triangles.push_back({face.points[i], face.color});
            out.triangles.push_back({face.points[i + 1], face.color});
        }
    for (Label& label : labels)
        out.labels.push_back(std::move(label.label));
    return out;
}

void SceneView::draw(Renderer& renderer, const Rect& rect) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Must precede buildScene(), and stays set afterwards so that screenPointToRay() matches what
    // was last drawn.
    camera->viewport = rect;
    renderer.fillRect(rect, camera->background);
    const SceneDrawing scene = buildScene(*camera);
    if (!scene.triangles.empty()) renderer.drawTriangles(scene.triangles);
    // Labels come after all triangles, so a box cannot hide a name; each plate goes down before
    // its own text.
    for (const SceneLabel& label : scene.labels) {
        renderer.fillRect(label.plate, {0.1f, 0.1f, 0.12f, 0.55f});
        renderer.drawText(label.run);
    }
}

} // namespace eng
