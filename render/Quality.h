#pragma once

namespace sl {

// What a graphics quality level costs: the platform's list of presets, indices 0 to 5
// (the settings screen picks 1, 2, 3 and 5).
struct QualityPreset {
    float renderScale;            // of the window's size the 3D scene is drawn at, at most
    int shadowMapSize;            // 0: no sun shadows
    int pointLights;              // nearest lights shaded beside the sun
    int samples;                  // multisampling of the 3D scene; 0 none
    bool vertexLighting = false;  // light worked out at the corners, not at every pixel
    bool fineDetail = true;       // the building fronts' trim and fittings
};

// Levels outside 0 to 5 take the nearest end.
const QualityPreset& QualityFor(int level);

}  // namespace sl
