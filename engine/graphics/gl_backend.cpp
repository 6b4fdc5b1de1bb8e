/*
 * Renders frames with OpenGL 3.3 using instanced draws and a 2D overlay. A frame runs BeginFrame,
 * then Draw calls, then DrawOverlay, then EndFrame. Draw sorts instances into a full-detail and a
 * far group, and DrawPart uploads the mesh if it changed, picks a shader variant, sets the GL
 * state and appends the instance data to one stream buffer. Mesh and texture copies are cached by
 * id and refreshed by version. The constructor sets ok once everything is built; without it Draw
 * and DrawOverlay do nothing.
 */
#include "engine/graphics/gl_backend.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/graphics/screenshot.h"
#include "engine/graphics/texture_registry.h"

namespace engine {
namespace {

// Upload's attribute offsets and the order in which it writes the floats must both follow this
// layout.
constexpr int MESH_FLOATS = 12;  // position 3, normal 3, uv 2, colour 4
constexpr size_t INSTANCE_MATRIX_BYTES = sizeof(float) * 16;
constexpr size_t INSTANCE_VALUE_BYTES = sizeof(float) * 4;

// One source for the scene variants, chosen by the defines that Link puts in front. Attribute
// locations are fixed: 0 to 3 come from the mesh, 4 to 7 hold the instance matrix (4 and 5 when
// COMPACT) and 8 the instance value, and Upload and DrawPart use the same numbers. vLocalY is the
// height within the mesh: with a bottom of -1 and a size of 4, a vertex at y = 1 gets 0.5.
const char* SCENE_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef COMPACT
// A model matrix that only turns about y and scales: its xz block
// (m00, m02, m20, m22) and its translation with the y scale.
layout(location = 4) in vec4 iXZ;
layout(location = 5) in vec4 iTY;
#else
layout(location = 4) in mat4 iModel;
#endif
layout(location = 8) in vec4 iValue;
uniform mat4 uViewProj;
uniform vec4 uTiling;
uniform float uOutline;
uniform vec2 uFillRange;
out vec3 vWorld;
#ifndef OUTLINE
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vValue;
#endif
#ifdef FILL
out float vLocalY;
#endif
void main() {
    vec3 p = aPos + aNormal * uOutline;
#ifdef COMPACT
    vec4 world = vec4(iXZ.x * p.x + iXZ.z * p.z + iTY.x, iTY.w * p.y + iTY.y, iXZ.y * p.x + iXZ.w * p.z + iTY.z, 1.0);
#else
    vec4 world = iModel * vec4(p, 1.0);
#endif
    vWorld = world.xyz;
#ifndef OUTLINE
#ifdef COMPACT
    vNormal = vec3(iXZ.x * aNormal.x + iXZ.z * aNormal.z, iTY.w * aNormal.y, iXZ.y * aNormal.x + iXZ.w * aNormal.z);
#else
    vNormal = mat3(iModel) * aNormal;
#endif
    vUv = aUv * uTiling.xy + uTiling.zw;
    vColor = aColor;
    vValue = iValue.rgb;
#endif
#ifdef FILL
    vLocalY = (aPos.y - uFillRange.x) / max(uFillRange.y, 1e-5);
#endif
    gl_Position = uViewProj * world;
}
)";

// GRADIENT returns early, so it gets neither light nor fog. Otherwise the order is base colour,
// fill, light, whitening by the instance value, then fog, so fog also covers whitened objects. A
// value of 1 mixes halfway to white and 2 or more is fully white. Fog keeps the object's colour up
// to the start distance and replaces it at the end: with a range of 0 to 300, a point 75 away
// keeps 75 percent. Alpha is left alone by light and fog.
const char* SCENE_FS = R"(
in vec3 vWorld;
#ifndef OUTLINE
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vValue;
#endif
#ifdef FILL
in float vLocalY;
#endif
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
uniform vec4 uFillColor;
uniform float uFillOffset;
uniform vec4 uColorBottom;
uniform vec4 uColorMid;
uniform vec4 uColorTop;
out vec4 fragColor;
void main() {
#ifdef GRADIENT
    float v = clamp(vUv.y, 0.0, 1.0);
    vec4 g = v < 0.5 ? mix(uColorBottom, uColorMid, v * 2.0) : mix(uColorMid, uColorTop, v * 2.0 - 1.0);
    fragColor = g * vColor;
    return;
#endif
#ifdef OUTLINE
    vec4 base = uColor;
#else
    vec4 base = uColor * texture(uTex, vUv) * vColor;
#endif
#ifdef FILL
    if (vLocalY < uFillOffset) base = uFillColor * vColor;
#endif
    vec3 c = base.rgb;
#ifdef LIT
    float nl = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c = base.rgb * (uAmbient + uLightColor * nl);
#endif
#ifndef OUTLINE
    c = mix(c, vec3(1.0), clamp(vValue * 0.5, 0.0, 1.0));
#endif
    if (uFog == 1) {
        float d = length(vWorld - uCamPos);
        float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, base.a);
}
)";

// Takes pixels with the origin at the bottom-left: on a 540 wide screen x = 270 lands at 0, the
// middle of clip space.
const char* OVERLAY_VS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* OVERLAY_FS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Returns 0 after logging the driver's message on failure; otherwise the caller owns the shader.
GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint okFlag = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char info[2048];
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::Error(std::string("GL shader did not compile: ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& defines, const char* vs, const char* fs) {
    // GLSL wants #version before anything but comments and blank space, so the defines go after it
    // and before the shared source.
    std::string head = "#version 330 core\n" + defines;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okFlag = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okFlag);
    if (!okFlag) {
        char info[2048];
        glGetProgramInfoLog(p, sizeof(info), nullptr, info);
        Log::Error(std::string("GL program did not link: ") + info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetColor(GLint loc, const Color& c) {
    // A uniform that a variant does not use has location -1, so shared code can set colours
    // without knowing the variant.
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint loc, const Color& c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

}  // namespace

// Each early return leaves ok false. The caller's window must have its GL context current, since
// programs and buffers are created here.
GlBackend::GlBackend(Window& w) : window(w) {
    if (!window.IsOpen()) return;
    // The version comes as major times ten plus minor, so 33 stands for 3.3.
    if (epoxy_gl_version() < 33) {
        Log::Error("GL backend: OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version()));
        return;
    }
    if (!BuildPrograms()) return;
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Eight floats per vertex: position 2, uv 2, colour 4. The vertex array remembers overlayVbo
    // along with this layout, so DrawOverlay need not repeat it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    Log::Info("GL backend: " + RendererName());
    // Registered only after everything succeeded; the destructor uses ok to undo it exactly once.
    Mesh::AddDestroyTracker();
    ok = true;
}

GlBackend::~GlBackend() {
    // Comes before the window check, because the tracker has to be released even when the window
    // is closed.
    if (ok) Mesh::RemoveDestroyTracker();
    // GL objects can be deleted only through a live context, so a closed window skips the rest.
    if (!window.IsOpen()) return;
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures)
        glDeleteTextures(1, &t.id);
    for (Program* p : AllPrograms()) {
        if (p->id) glDeleteProgram(p->id);
    }
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (overlayVbo) glDeleteBuffers(1, &overlayVbo);
    if (overlayVao) glDeleteVertexArrays(1, &overlayVao);
}

std::string GlBackend::RendererName() const {
    // glGetString gives null on error, and a std::string must not be built from null.
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

bool GlBackend::BuildPrograms() {
    // Looks up the full set of names in every program. Names a variant lacks give -1, which the
    // glUniform calls ignore.
    auto locate = [](Program& p) {
        GLuint id = p.id;
        p.viewProj = glGetUniformLocation(id, "uViewProj");
        p.tiling = glGetUniformLocation(id, "uTiling");
        p.outline = glGetUniformLocation(id, "uOutline");
        p.fillRange = glGetUniformLocation(id, "uFillRange");
        p.color = glGetUniformLocation(id, "uColor");
        p.tex = glGetUniformLocation(id, "uTex");
        p.lightDir = glGetUniformLocation(id, "uLightDir");
        p.lightColor = glGetUniformLocation(id, "uLightColor");
        p.ambient = glGetUniformLocation(id, "uAmbient");
        p.fog = glGetUniformLocation(id, "uFog");
        p.fogColor = glGetUniformLocation(id, "uFogColor");
        p.fogRange = glGetUniformLocation(id, "uFogRange");
        p.camPos = glGetUniformLocation(id, "uCamPos");
        p.fillColor = glGetUniformLocation(id, "uFillColor");
        p.fillOffset = glGetUniformLocation(id, "uFillOffset");
        p.screen = glGetUniformLocation(id, "uScreen");
        p.colorBottom = glGetUniformLocation(id, "uColorBottom");
        p.colorMid = glGetUniformLocation(id, "uColorMid");
        p.colorTop = glGetUniformLocation(id, "uColorTop");
        return id != 0;
    };
    // The order is fixed by the indices in ProgramFor: 0 lit, 1 lit with fill, 2 plain, 3 outline,
    // 4 gradient.
    const char* kinds[PROGRAM_KINDS] = {"#define LIT\n", "#define LIT\n#define FILL\n", "",
                                        "#define OUTLINE\n", "#define GRADIENT\n"};
    for (int k = 0; k < PROGRAM_KINDS; ++k) {
        // Row 0 takes full instance matrices and row 1 the packed form; DrawPart must choose the
        // row that matches the data it uploads.
        scene[0][k].id = Link(kinds[k], SCENE_VS, SCENE_FS);
        scene[1][k].id = Link(std::string("#define COMPACT\n") + kinds[k], SCENE_VS, SCENE_FS);
    }
    overlayProgram.id = Link("", OVERLAY_VS, OVERLAY_FS);
    bool all = true;
    // locate stands first in the condition below, so one failed program does not stop the lookup
    // for the others.
    for (Program* p : AllPrograms())
        all = locate(*p) && all;
    return all;
}

const GlBackend::Program& GlBackend::ProgramFor(ShaderKind kind, bool compact) const {
    const auto& set = scene[compact ? 1 : 0];
    switch (kind) {
        case ShaderKind::Lit:
            return set[0];
        case ShaderKind::LitFill:
            return set[1];
        case ShaderKind::Outline:
            return set[3];
        // Both kinds blend three colours over uv height; DrawPart supplies different colours and
        // blend state.
        case ShaderKind::Gradient:
        case ShaderKind::FogGradient:
            return set[4];
        // The remaining kinds, such as Transparent and Additive, share the unlit program and
        // differ in the blend state set by DrawPart.
        default:
            return set[2];
    }
}

// The pointers lead to members of this backend, so they must not outlive it.
std::vector<GlBackend::Program*> GlBackend::AllPrograms() {
    std::vector<Program*> all;
    for (auto& set : scene)
        for (Program& p : set)
            all.push_back(&p);
    all.push_back(&overlayProgram);
    return all;
}

// Meshes can die at any time, but their buffers are deleted here, at the start of a frame, on the
// thread that uses GL.
void GlBackend::FreeDestroyedMeshes() {
    destroyed.clear();
    Mesh::TakeDestroyedIds(destroyed);
    for (uint64_t id : destroyed) {
        auto it = meshes.find(id);
        // A mesh that was never drawn has no GPU copy. Using find rather than [] avoids creating
        // an empty one.
        if (it == meshes.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes.erase(it);
    }
}

// Returns with the mesh's vertex array bound, even for an invalid mesh; DrawPart relies on that
// when it sets the instance attributes.
GlBackend::GpuMesh& GlBackend::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.Id()];
    // A new map entry has no vertex array yet. The mesh layout is recorded once and holds for
    // later uploads, because they refill the same buffer objects.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = MESH_FLOATS * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        // The index buffer binding is part of the vertex array, so binding the array is enough for
        // drawing.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // Locations 4 to 8 advance once per instance instead of once per vertex. Their pointers
        // are set in DrawPart, since the data moves within the stream buffer.
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
    } else {
        glBindVertexArray(g.vao);
    }
    // Edits to a mesh reach the GPU only when its version changes.
    if (g.version == mesh.Version()) return g;
    g.version = mesh.Version();
    // The result is stored with the version, so a broken mesh is checked again only after it
    // changes.
    g.valid = mesh.Validate();
    if (!g.valid) return g;
    const size_t n = mesh.positions.size();
    scratch.resize(n * MESH_FLOATS);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch[i * MESH_FLOATS];
        const Vector3& p = mesh.positions[i];
        // Short or missing streams are filled with defaults: normal up, uv 0 and white, which
        // leaves the material colour unchanged.
        Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    // For example, 100 vertices take 100 * 12 * 4 = 4800 bytes.
    const size_t vbytes = scratch.size() * sizeof(float);
    const size_t ibytes = mesh.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // A mesh rewritten every frame keeps its buffer: same size or smaller goes in with SubData.
    if (vbytes > g.vboBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), scratch.data(), GL_DYNAMIC_DRAW);
        g.vboBytes = vbytes;
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (ibytes > g.iboBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.indices.data(),
                     GL_DYNAMIC_DRAW);
        g.iboBytes = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices.data());
    }
    // After a mesh shrinks, old data remains at the end of the buffers; this count keeps the draw
    // from reaching the old indices.
    g.indexCount = static_cast<int>(mesh.indices.size());
    return g;
}

// Leaves the texture bound to the active unit, which is what the callers use, so unit 0 must be
// active before the call.
uint32_t GlBackend::Texture(uint32_t registryId) {
    const TextureImage* img = TextureRegistry::Get(registryId);
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a size mismatch
    // would read past its end. Such images, like unknown ids, fall back to entry 0, which must
    // exist.
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->rgba.size() != static_cast<size_t>(img->width) * img->height * 4) {
        img = TextureRegistry::Get(0);
        // Switching the id as well makes every fallback share the GPU copy of entry 0.
        registryId = 0;
    }
    GpuTexture& t = textures[registryId];
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != img->version) {
        t.version = img->version;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img->rgba.data());
        GLint filter = img->linearFilter ? GL_LINEAR : GL_NEAREST;
        // No mipmaps are uploaded, and GL's default minifying filter needs them; without this the
        // texture would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return t.id;
}

// Must run before the frame's draws: it sets the shared uniforms, the instance view used for
// splitting and the start of the stream buffer.
void GlBackend::BeginFrame(const FrameSetup& setup) {
    frame = setup;
    FreeDestroyedMeshes();
    glViewport(0, 0, window.Width(), window.Height());
    // glClear respects the depth mask, and a transparent draw may have left it off, which would
    // keep the old depth values.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(setup.clearColor.r, setup.clearColor.g, setup.clearColor.b, 1);
    // Depth is cleared in either case; without the colour bit the new frame is drawn over what the
    // buffer holds.
    glClear(setup.clearColorBuffer ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Strictly nearer only: people sharing one landing spot then cost one shading, not one each.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Orphan last frame's instance data rather than wait for the GPU to finish reading it.
    if (instanceBytes == 0) instanceBytes = 2048 * (INSTANCE_MATRIX_BYTES + INSTANCE_VALUE_BYTES);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
    instanceOffset = 0;
    const Matrix4x4 vp = setup.projection * setup.view;
    instanceView = InstanceView::From(setup.view, setup.projection, setup.cameraPosition, window.Height());
    // Uniform values stay with their program, so setting them once per frame in each variant
    // spares DrawPart from repeating them.
    for (auto& set : scene) {
        for (Program& program : set) {
            Program* p = &program;
            glUseProgram(p->id);
            glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(vp));
            if (p->lightDir >= 0)
                glUniform3f(p->lightDir, setup.lightDirection.x, setup.lightDirection.y,
                            setup.lightDirection.z);
            SetRgb(p->lightColor, setup.lightColor);
            SetRgb(p->ambient, setup.ambientColor);
            glUniform1i(p->fog, setup.fog ? 1 : 0);
            SetRgb(p->fogColor, setup.fogColor);
            glUniform2f(p->fogRange, setup.fogStart, setup.fogEnd);
            glUniform3f(p->camPos, setup.cameraPosition.x, setup.cameraPosition.y, setup.cameraPosition.z);
            // The sampler reads unit 0, the unit DrawPart activates before binding.
            glUniform1i(p->tex, 0);
        }
    }
}

void GlBackend::Draw(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                     const Vector4* values, int count) {
    if (!ok || count <= 0 || mesh.indices.empty()) return;
    // These buffers only grow, so they may be longer than count; the code below must work from
    // count, not from their size.
    if (splitMatrices.size() < static_cast<size_t>(count)) {
        splitMatrices.resize(static_cast<size_t>(count));
        splitValues.resize(static_cast<size_t>(count));
    }
    const InstanceSplit split = SplitInstances(instanceView, mesh, matrices, values, count,
                                               splitMatrices.data(), values ? splitValues.data() : nullptr);
    if (split.full > 0)
        DrawPart(mesh, material, splitMatrices.data(), values ? splitValues.data() : nullptr, split.full);
    if (split.far > 0) {
        // Full-detail instances are read from the front and far ones from the back of the first
        // count slots. With count 10, full 6 and far 3, slots 0 to 5 are drawn in full and slots 7
        // to 9 with the lod mesh.
        const size_t first = static_cast<size_t>(count - split.far);
        DrawPart(*mesh.lod, material, splitMatrices.data() + first,
                 values ? splitValues.data() + first : nullptr, split.far);
    }
}

// Draws one mesh with one material for count instances. Matrices and values are parallel arrays;
// values may be null.
void GlBackend::DrawPart(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                         const Vector4* values, int count) {
    GpuMesh& g = Upload(mesh);
    if (!g.valid) {
        glBindVertexArray(0);
        return;
    }
    // Crowds turn only about y: two vectors per instance instead of a matrix
    // halve what the vertex stage fetches and computes.
    const bool compact = PackYawScale(matrices, count, packed);
    const Program& p = ProgramFor(material.shader, compact);
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    Texture(material.GetTexture("_MainTex"));
    SetColor(p.color, material.color());
    Vector4 st = material.GetTextureScaleOffset("_MainTex");
    if (p.tiling >= 0) glUniform4f(p.tiling, st.x, st.y, st.z, st.w);
    // The vertex shader pushes points along the normal by this uniform, so the other kinds must
    // get 0 to keep their shape.
    if (p.outline >= 0) {
        glUniform1f(p.outline,
                    material.shader == ShaderKind::Outline ? material.GetFloat("_OutlineWidth") : 0.0f);
    }
    // Gradient and FogGradient share one program, so each branch sets all three colours; otherwise
    // those of the previous draw would show.
    if (material.shader == ShaderKind::Gradient) {
        SetColor(p.colorBottom, material.GetColor("_ColorBottom"));
        SetColor(p.colorMid, material.GetColor("_ColorMid"));
        SetColor(p.colorTop, material.GetColor("_ColorTop"));
    } else if (material.shader == ShaderKind::FogGradient) {
        // One colour fading upward: an alpha of 0.5 gives 0.5 at the bottom, 0.3 in the middle and
        // 0 at the top.
        const Color fog = material.GetColor("_FogColor");
        SetColor(p.colorBottom, fog);
        SetColor(p.colorMid, Color{fog.r, fog.g, fog.b, fog.a * 0.6f});
        SetColor(p.colorTop, Color{fog.r, fog.g, fog.b, 0});
    }
    if (material.shader == ShaderKind::LitFill) {
        // The bounds are those of the mesh being drawn, so the far mesh measures its fill by its
        // own height. An offset of 0.25 fills the lowest quarter.
        const Bounds& b = mesh.GetBounds();
        glUniform2f(p.fillRange, b.Min().y, b.Size().y);
        SetColor(p.fillColor, material.GetColor("_FillColor"));
        glUniform1f(p.fillOffset, material.GetFloat("_Offset"));
    }

    // GL state carries over from the previous draw, so each case sets blending, depth writes and
    // culling in full. A new case must do the same.
    switch (material.shader) {
        case ShaderKind::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Depth is still tested, so solid objects hide these surfaces, but they do not hide
            // what is drawn after them.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            break;
        case ShaderKind::FogGradient:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            break;
        case ShaderKind::Additive:
            glEnable(GL_BLEND);
            // Adds the source, weighted by its alpha, to what is already there, so overlaps get
            // brighter.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            break;
        case ShaderKind::Outline:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            // Keeps just the far side of the enlarged hull. The object itself covers its middle,
            // and a rim remains visible around it.
            glCullFace(GL_FRONT);
            break;
        case ShaderKind::Gradient:
            // A backdrop is seen from inside as often as from outside.
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glDisable(GL_CULL_FACE);
            break;
        default:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
    }

    // Per-instance data: the matrices (or their packed form), then the values, in the stream buffer.
    const size_t matrixBytes = (compact ? 2 * sizeof(Vector4) : INSTANCE_MATRIX_BYTES) * count;
    const size_t valueBytes = values ? INSTANCE_VALUE_BYTES * count : 0;
    const size_t need = matrixBytes + valueBytes;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Writing over data that earlier draws still use could stall, so a full buffer gets new
    // storage and starts again at 0. GL keeps the old storage until those draws finish. The size
    // changes only when this one draw would not fit: a need of 200000 bytes makes it 400000.
    if (instanceOffset + need > instanceBytes) {
        if (need > instanceBytes) instanceBytes = need * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
        instanceOffset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instanceOffset),
                    static_cast<GLsizeiptr>(matrixBytes),
                    compact ? static_cast<const void*>(packed.data()) : static_cast<const void*>(matrices));
    if (values) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instanceOffset + matrixBytes),
                        static_cast<GLsizeiptr>(valueBytes), values);
    }
    // The pointers are set for every draw because the offset moves. Each call also records the
    // buffer bound at that moment, so instanceVbo must still be bound here.
    if (compact) {
        const GLsizei stride = 2 * sizeof(Vector4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(instanceOffset));
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(instanceOffset + sizeof(Vector4)));
        // The packed shader does not read locations 6 and 7. The same vertex array may later draw
        // full matrices, which is why the other branch enables them again.
        glDisableVertexAttribArray(6);
        glDisableVertexAttribArray(7);
    } else {
        // A mat4 attribute takes four locations, one per column, 16 bytes apart.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, INSTANCE_MATRIX_BYTES,
                                  reinterpret_cast<void*>(instanceOffset + c * 4 * sizeof(float)));
        }
    }
    if (values) {
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, INSTANCE_VALUE_BYTES,
                              reinterpret_cast<void*>(instanceOffset + matrixBytes));
    } else {
        glDisableVertexAttribArray(8);
        // With the array disabled the shader reads this constant instead, and zero means no
        // whitening.
        glVertexAttrib4f(8, 0, 0, 0, 0);
    }
    // Keep offsets aligned for the next draw's attributes.
    instanceOffset += (need + 63) & ~size_t(63);

    // The null pointer is a byte offset of 0 into the index buffer held by the bound vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
}

// Draws textured screen quads in array order, later ones on top. Positions are in window pixels.
void GlBackend::DrawOverlay(const ScreenQuad* quads, int count) {
    if (!ok || count <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram.id);
    glUniform2f(overlayProgram.screen, static_cast<float>(window.Width()),
                static_cast<float>(window.Height()));
    glUniform1i(overlayProgram.tex, 0);
    glActiveTexture(GL_TEXTURE0);

    // Two triangles of three vertices with eight floats each, so 48 floats per quad. Upload uses
    // the same scratch buffer, so its contents do not last beyond this call.
    scratch.resize(static_cast<size_t>(count) * 6 * 8);
    for (int i = 0; i < count; ++i) {
        const ScreenQuad& q = quads[i];
        // Centre and half size, so that the rotation turns the quad about its middle.
        Vector2 c = (q.min + q.max) * 0.5f;
        Vector2 h = (q.max - q.min) * 0.5f;
        float cs = std::cos(q.rotation), sn = std::sin(q.rotation);
        // Corners run from bottom-left through bottom-right and top-right to top-left. The uvs
        // below use the same order, and the index table splits the quad along the diagonal from 0
        // to 2.
        Vector2 corner[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        static const int order[6] = {0, 1, 2, 0, 2, 3};
        float* v = &scratch[static_cast<size_t>(i) * 6 * 8];
        for (int k = 0; k < 6; ++k) {
            Vector2 p = corner[order[k]];
            // The angle is in radians and positive turns are counter-clockwise: a quarter turn
            // takes the offset (10, 0) to (0, 10).
            Vector2 r = c + Vector2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
            const Vector2& t = uv[order[k]];
            float* o = v + k * 8;
            o[0] = r.x, o[1] = r.y, o[2] = t.x, o[3] = t.y;
            o[4] = q.color.r, o[5] = q.color.g, o[6] = q.color.b, o[7] = q.color.a;
        }
    }
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    const size_t bytes = scratch.size() * sizeof(float);
    // Doubling leaves room for growth. The storage is requested anew on every call even at the
    // same size, so the driver need not wait for earlier overlay draws.
    if (bytes > overlayBytes) overlayBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), scratch.data());
    // One draw per run of quads with the same texture keeps the back-to-front order.
    int start = 0;
    // Textures A, A, B, A make three draws, the first covering vertices 0 to 11. Merging the last
    // A into the first run would put it beneath B.
    while (start < count) {
        int end = start + 1;
        while (end < count && quads[end].texture == quads[start].texture)
            ++end;
        Texture(quads[start].texture);
        glDrawArrays(GL_TRIANGLES, start * 6, (end - start) * 6);
        start = end;
    }
    glBindVertexArray(0);
    // DrawPart sets blending, culling and depth writes itself but not the depth test, so it has to
    // be turned back on here.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// An empty path takes no screenshot and returns true; otherwise the result tells whether the image
// was written.
bool GlBackend::EndFrame(const std::string& screenshotPath) {
    bool written = true;
    if (!screenshotPath.empty()) {
        const int w = window.Width(), h = window.Height();
        pixels.resize(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Must come before the swap, after which the back buffer's contents are undefined. Rows
        // arrive from the bottom up.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        written = WritePng(screenshotPath, w, h, pixels.data(), true);
    }
    window.SwapBuffers();
    return written;
}

}  // namespace engine
