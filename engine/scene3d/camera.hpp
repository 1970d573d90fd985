#pragma once
// The 3D view of the field: a perspective camera, boxes to draw, and the widget that draws
// them as triangles through Renderer::drawTriangles.
//
// View space: x right, y up, z forward (away from the camera). Canvas points are reference
// units (origin top-left, y down) inside the rectangle the view covers.
#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/scene3d/physics.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <optional>
#include <string>
#include <vector>

namespace eng {

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The canvas rectangle the camera draws into and reads touches from.
    Rect viewport{0, 0, kCanvasWidth, kCanvasHeight};
    // Building names stay at least this far below the viewport's top (a strip drawn over the
    // view hides that band).
    float labelTop = 0;
    // What is seen where nothing is: the sky beyond the ground's edge.
    Color background{0.74f, 0.87f, 0.96f, 1};

    // The first active, enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();

    // Turns the camera's object so that its +z points at `target`.
    void lookAt(Vec3 target);
    // Places the camera at target + offset, looking at the target.
    void follow(Vec3 target, Vec3 offset);

    Vec3 position() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;

    // The pose and lens at this moment: many points projected with it cost no trigonometry.
    struct Projection {
        Vec3 eye, right, up, forward;
        Vec2 centre;     // the canvas point straight ahead
        float focal = 1; // canvas units per unit of x / z (and y / z)
        Vec3 toView(Vec3 world) const;
        Vec2 toCanvas(Vec3 view) const;
    };
    Projection projection() const;

    Vec3 worldToView(Vec3 world) const;
    // The canvas point of a view-space point in front of the camera (z > 0).
    Vec2 viewToCanvas(Vec3 view) const;
    // The canvas point of a world point, or nullopt when it lies behind the near plane.
    std::optional<Vec2> worldToCanvas(Vec3 world) const;
    // The ray from the camera through a canvas point.
    Ray screenPointToRay(Vec2 canvasPoint) const;
};

// A solid box drawn by the scene view: centred at its object's world position + `center`.
class MeshBox : public Component {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
    Color color = Color::white();
    // Shown above the box, facing the camera; empty for none.
    std::string label;
    float labelSize = 40.0f;
    // Lower layers are drawn first, under everything of a higher one (the ground and its paths
    // lie below 0).
    int drawLayer = 0;
};

// The part of a convex polygon (view space) in front of the near plane z = nearZ.
std::vector<Vec3> clipToNear(const std::vector<Vec3>& polygon, float nearZ);

struct SceneLabel {
    TextRun run;
    Rect plate; // the dark sign the name is written on, so it reads on any ground
};

struct SceneDrawing {
    std::vector<Vertex2> triangles; // in painting order: each box after those it can hide
    std::vector<SceneLabel> labels; // far to near
};

// The visible faces of every active MeshBox seen by `camera`, clipped, projected and ordered.
SceneDrawing buildScene(const Camera& camera);

// Draws the main camera's scene into its rectangle (put it low in a canvas behind the UI).
class SceneView : public Widget {
public:
    void draw(Renderer& renderer, const Rect& rect) override;
};

} // namespace eng
