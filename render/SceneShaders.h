/*
 * Keeps the GLSL source that draws a frame, in vertex and fragment pairs: lit surfaces, shadow
 * depth, sky, particles, and the finished picture laid over the window. The lit pair is cut to
 * shape by defines, and both halves must get the same VERTEX_LIT and SHADOWS values, or vLight and
 * vSun are declared on one side only and the program does not link. The depth pair fills the map
 * that the lit fragment shader compares against, so both need the same light matrix. The sky and
 * window pairs make their corners from gl_VertexID and read no vertex buffer.
 */
#pragma once

// GLSL bodies within the OpenGL ES 3.0 subset; GlShader puts the version line in front.
namespace sl::scene_shaders {

// The last entry of kLightSteps has to equal this, or a frame holding more lights than the last
// step finds no program for them. Three lights take the step of 4 and five take the step of 6. The
// loop in the shader runs over the spare slots too, and such a slot adds nothing as long as its
// colour is black and its radius is above zero.
inline constexpr int kMaxLights = 8;
// The light counts the lit program is built for; a frame uses the smallest that holds its lights.
inline constexpr int kLightSteps[] = {0, 1, 2, 4, 6, 8};

// The four aModel columns carry one instance's matrix. Its upper three by three also turns the
// normal, which is right for rotation and even scaling, and for uneven scaling where normals lie
// along the scaled axes, as on a box. With uTiling 0.5 a floor takes world.xz * 0.5, so the
// texture repeats every 2 units; with -2 the mesh's own aUv is doubled instead. A lamp of radius
// 10 seen from 5 away has fall 0.5, squared to 0.25, and reaches exactly zero at its radius. The
// max(d, 0.001) keeps a vertex lying on the lamp from dividing by zero.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in float aOcclusion;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightSpace;
out vec2 vUv;
out float vOcclusion;
#if VERTEX_LIT
// The cheap build: light worked out at the corners and blended across. Boxes have flat
// faces, so the sun and the ambient come out exact; only the lamps' pools are coarser.
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];
uniform vec3 uLightColor[LIGHTS];
#endif
out vec3 vLight;
#if SHADOWS
out vec3 vSun;  // the sun's share, shadowed per pixel
#endif
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(model) * aNormal);
    vLightSpace = uLightViewProjection * world;
    // Textures are laid on by world position along the surface's main axis, worked out
    // per vertex: a face of a box keeps one axis, and the position is linear across it.
    vec3 a = abs(vNormal);
    // A negative tiling asks for the mesh's own coordinates, scaled by its size.
    vUv = uTiling < 0.0 ? aUv * -uTiling : (a.y > a.x && a.y > a.z ? world.xz : (a.x > a.z ? world.zy : world.xy)) * uTiling;
    vOcclusion = aOcclusion;
#if VERTEX_LIT
    // Baked occlusion takes the sky's light fully and the sun's by half: corners and the
    // ground under things stay darker in sunlight too.
    vec3 light = mix(uGroundAmbient, uSkyAmbient, vNormal.y * 0.5 + 0.5) * aOcclusion;
    vec3 sun = uSunColor * max(dot(vNormal, -uSunDirection), 0.0) * (0.5 + 0.5 * aOcclusion);
#if SHADOWS
    vSun = sun;
#else
    light += sun;
#endif
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 to = uLightPosition[i].xyz - world.xyz;
        float d = length(to);
        float fall = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i] * fall * fall * max(dot(vNormal, to / max(d, 0.001)), 0.0);
    }
#endif
    vLight = light;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Sun with shadows, a sky-and-ground ambient, the nearest point lights, fog. World-placed
// texture coordinates keep a wall's bricks the same size at any wall size, so repeated
// meshes share one batch.
// Built once for each light count, with and without a texture and shadows (LIGHTS,
// TEXTURED, SHADOWS, VERTEX_LIT are defined in front), so no pixel pays for what its
// surface lacks. Sun, shadow, lamps and fog are one pass: each pixel is shaded once.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightSpace;
in vec2 vUv;
in float vOcclusion;
#if VERTEX_LIT
in vec3 vLight;
#if SHADOWS
in vec3 vSun;
#endif
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform float uFogDensity;
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];
uniform vec3 uLightColor[LIGHTS];
#endif
#if SHADOWS
uniform highp sampler2DShadow uShadowMap;
#endif
out vec4 outColor;

float SunShadow(vec3 n) {
#if SHADOWS
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0015 + 0.002 * (1.0 - max(dot(n, -uSunDirection), 0.0));
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float z = p.z - bias;
#if SHADOW_TAPS >= 9
    // Three by three taps a texel apart, each blended over its four nearest texels by the
    // map's linear compare: a tent some four texels wide, whose edge ramps evenly instead of
    // in the steps of the map's texels.
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, z));
    return lit / 9.0;
#else
    // Four taps under a texel apart, each blended by the linear compare: a softened edge for
    // less than half the cost.
    texel *= 0.75;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(texel.x, -texel.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-texel.x, texel.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), z)));
#endif
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = uColor;
#if TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
#if VERTEX_LIT
    vec3 light = vLight;
#if SHADOWS
    light += vSun * SunShadow(normalize(vNormal));
#endif
#else
    vec3 n = normalize(vNormal);
    float up = n.y * 0.5 + 0.5;
    vec3 light = mix(uGroundAmbient, uSkyAmbient, up) * vOcclusion;
    light += uSunColor * max(dot(n, -uSunDirection), 0.0) * SunShadow(n) * (0.5 + 0.5 * vOcclusion);
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 to = uLightPosition[i].xyz - vWorld;
        float d = length(to);
        float fall = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i] * fall * fall * max(dot(n, to / max(d, 0.001)), 0.0);
    }
#endif
#endif
    vec3 color = albedo.rgb * light + uEmission;
    // Per pixel: the ground is a few huge triangles, and fog is not linear across them.
    float fog = clamp(1.0 - exp(-uFogDensity * length(vWorld - uEye)), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Uses the lit shader's locations for position and matrix, so the same vertex and instance layout
// feeds both. For the shadow map uViewProjection has to hold the sun's matrix, the one the lit
// shader gets as uLightViewProjection. That shader takes 0.0015 off its depth where a surface
// faces the sun, rising to 0.0035 at a grazing angle, so that a surface does not shadow itself.
// The matrices are multiplied in another grouping than in the lit shader, so depths from the two
// can differ in the last bits and should not be tested for equality.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The rasteriser writes the depth by itself. The colour goes nowhere while the shadow map is
// bound, because ShadowMap sets its draw buffer to GL_NONE.
inline constexpr const char* kDepthFragment = R"(
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// The sky on a triangle that covers the screen, behind everything.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Rays below the horizon return the plain fog colour, the same colour distant ground fades to, so
// the ground's far edge does not show. The max(d.y, 0.08) keeps the cloud lookup finite for level
// rays, and the smoothstep on d.y has faded the clouds out before that limit matters much. The
// noise weights 0.65 and 0.35 add up to 1, so cover stays within 0 to 1: under 0.52 the sky is
// clear, over 0.78 the cloud is at its thickest. The sun's disc is full within about 1.1 degrees
// of its centre and gone by 1.8; cloud hides the disc but not the wide s8 glow.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSunDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
out vec4 outColor;

// Value noise on a lattice, smooth between its points.
// A hash of products and fractions only: no sine, which costs a software rasteriser dearly.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec3 d = normalize(vDirection);
    float h = clamp(d.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, pow(h, 0.6));
    float sun = max(dot(d, -uSunDirection), 0.0);
    float s2 = sun * sun;
    float s8 = s2 * s2 * s2 * s2;
    // A deck of fair-weather clouds: the view ray meets a flat layer overhead, thinning
    // towards the horizon where the layer would be seen edge on.
    vec2 layer = d.xz / max(d.y, 0.08) * 1.6;
    float cover = Noise(layer) * 0.65 + Noise(layer * 2.3 + 7.0) * 0.35;
    float cloud = smoothstep(0.52, 0.78, cover) * smoothstep(0.02, 0.25, d.y);
    vec3 cloudColor = mix(vec3(0.78, 0.8, 0.84), vec3(1.0, 0.98, 0.95), smoothstep(0.6, 0.9, cover)) + s8 * 0.2;
    sky = mix(sky, cloudColor, cloud * 0.85);
    sky += vec3(1.0, 0.9, 0.7) * (smoothstep(0.9995, 0.9998, sun) * 2.0 * (1.0 - cloud) + s8 * 0.25);
    outColor = vec4(d.y < 0.0 ? uFogColor : sky, 1.0);
}
)";

// Particles as quads turned to the camera.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = aCentre.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentre.w;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Only alpha is shaped, so without blending the whole square would show. The fade reaches zero at
// 0.5 from the centre, which suits quads whose corners lie at plus and minus 0.5. For a star, c
// runs from 0 to 1 out to the quad's side: the factor 6 makes a ray thin and 1.1 lets it reach
// about 0.91 of the way. Halfway along a long ray alpha is 1 - 0.5 * 1.1 = 0.45. The diagonal rays
// use the same corner turned by 45 degrees at the same scale, and end at about 0.56.
inline constexpr const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
uniform float uStar;
out vec4 outColor;
void main() {
    float edge = clamp(1.0 - length(vCorner) * 2.0, 0.0, 1.0);
    if (uStar > 0.5) {
        // A hot core with four long rays and four short ones between them.
        vec2 c = abs(vCorner) * 2.0;
        vec2 d = abs(vec2(vCorner.x + vCorner.y, vCorner.x - vCorner.y)) * 1.4142;
        float rays = max(1.0 - c.x * 6.0 - c.y * 1.1, 1.0 - c.y * 6.0 - c.x * 1.1);
        float between = max(1.0 - d.x * 6.0 - d.y * 1.8, 1.0 - d.y * 6.0 - d.x * 1.8);
        edge = clamp(max(edge * edge * edge * 2.0, max(rays, between * 0.7)), 0.0, 1.0);
    }
    outColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The 3D view's picture laid over the window: two triangles and a plain fetch, the shape
// a software rasteriser copies or stretches by its fast path.
inline constexpr const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex half numbers its corners (0,0), (1,0), (0,1), (1,1), an order that covers the window
// when drawn as a strip of four. Whether the picture is copied sharply or smoothed is up to the
// texture's own filter.
inline constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColor;
void main() {
    outColor = texture(uPicture, vUv);
}
)";

}  // namespace sl::scene_shaders
