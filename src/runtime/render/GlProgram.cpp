/*
 * Turns shader bodies into linked GL programs: build puts the prefix of the context's dialect
 * before each body, compiles both stages, links them and keeps the id that uniform and use work
 * on. Building, using and destroying a built program need the GL context to be current. Uniform
 * locations belong to one link, so they have to be asked for again after another successful build.
 */
#include "runtime/render/GlProgram.h"

#include "runtime/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace rt {
namespace {

// The prefix comes first in the source because GLSL wants #version before everything else, so a
// body must not carry its own.
const char* kVertexPrefixCore =
    "#version 330 core\n"
    "#define ATTR in\n"
    "#define VARY out\n";
const char* kFragmentPrefixCore =
    "#version 330 core\n"
    "#define VARY in\n"
    "#define TEX texture\n"
    "out vec4 fragColor;\n"
    "#define FRAG fragColor\n";
const char* kVertexPrefixEs =
    "#version 100\n"
    "#define ATTR attribute\n"
    "#define VARY varying\n";
// GLSL ES 1.00 fragment shaders have no default float precision, and highp is optional there.
const char* kFragmentPrefixEs =
    "#version 100\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "#define VARY varying\n"
    "#define TEX texture2D\n"
    "#define FRAG gl_FragColor\n";

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zero byte keeps the text terminated even when the reported log length is 0.
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::error("shader " + name + " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::esDialect() { return !epoxy_is_desktop_gl(); }

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody) {
    bool es = esDialect();
    // Both stages are compiled before either is checked, so one failed build logs the errors of
    // both.
    GLuint vs = compile(GL_VERTEX_SHADER, (es ? kVertexPrefixEs : kVertexPrefixCore) + vertexBody, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, (es ? kFragmentPrefixEs : kFragmentPrefixCore) + fragmentBody, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bound locations take effect only at link time, so these calls must stay before
    // glLinkProgram.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aUv");
    glBindAttribLocation(p, 2, "aColor");
    glLinkProgram(p);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::error("shader " + name + " does not link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    // The former program is dropped only now, so a failed build leaves it usable.
    if (m_id) glDeleteProgram(m_id);
    m_id = p;
    return true;
}

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(m_id, name); }

void GlProgram::use() const { glUseProgram(m_id); }

}  // namespace rt
