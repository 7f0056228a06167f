#pragma once

#include <string>

namespace rt {

// A linked shader program. Sources are written once for both GLSL 3.30 core and GLSL ES 1.00:
// the prefix chosen at run time defines ATTR, VARY, TEX and FRAG for the context's dialect.
// Attribute locations: 0 position, 1 texture coordinate, 2 colour.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and a log line) when a stage does not compile or the program does not link.
    [[nodiscard]] bool build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
    unsigned id() const { return m_id; }
    int uniform(const char* name) const;
    void use() const;

    // True when the current context speaks GLSL ES (the prefix then is "#version 100").
    static bool esDialect();

private:
    unsigned m_id = 0;
};

}  // namespace rt
