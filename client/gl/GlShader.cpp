/*
 * Turns a vertex and a fragment source into a linked program; a failure at either stage deletes
 * what was made and returns 0 with the driver's log.
 */
#include "client/gl/GlShader.h"

#include <GLES2/gl2.h>

namespace islet::client {
namespace {

unsigned Compile(unsigned type, const char* source, std::string& error) {
  unsigned s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkProgram(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
                     std::string& error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
  // Skipped when the vertex stage failed, so error keeps that stage's log.
  unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  unsigned location = 0;
  // Bindings take effect at the link, so they must come before it. With {"aPos"}, aPos gets
  // location 0.
  for (const char* a : attributes) glBindAttribLocation(p, location++, a);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace islet::client
