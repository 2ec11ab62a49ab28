#pragma once

#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "platform/Render.h"

namespace sl {

// Which of a soldier's materials a piece wears.
enum class FigureSurface { Uniform, Skin, Gear, Vest, Weapon, Wound };
inline constexpr int kFigureSurfaces = 6;
// Which hit box a piece belongs to; arms, kit, the rifle and wounds belong to none.
enum class FigureZone { None, Head, Torso, Legs };

struct FigurePiece {
    Primitive primitive;
    glm::mat4 transform;  // the unit primitive into the body object's space
    FigureSurface surface;
    FigureZone zone;
    bool detail = false;  // small enough to leave out far away
};

// The hit boxes a figure is built around, in the body object's space.
struct FigureFrame {
    Bounds head;
    Bounds torso;
    Bounds legs;
};

// The figure posed for a motion `time` seconds after it began; `speed` sets the stride.
// Standing (aim), the head, torso and legs stay within their hit boxes. Each wound is
// marked where it struck and moves with its part; a hit flinches away from the newest.
std::vector<FigurePiece> PoseFigure(const FigureFrame& frame, FigureMotion motion, float time, float speed,
                                    std::span<const FigureWound> wounds = {});

}  // namespace sl
