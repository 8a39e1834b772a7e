/*
 * Defines the colour, blend and text-alignment types that nodes and sprites share, in the GL names
 * that game code uses. The blend factor macros are defined only when no GL header has already
 * defined GL_ZERO, so both can be included together.
 */
#pragma once
#include <cstdint>

namespace cocos2d {

using GLenum = unsigned int;
using GLubyte = unsigned char;

struct ccColor3B {
    GLubyte r = 0, g = 0, b = 0;
};
// Defaults to all zero, which is transparent black; ccRenderVertex instead starts opaque white.
struct ccColor4B {
    GLubyte r = 0, g = 0, b = 0, a = 0;
};
struct ccColor4F {
    float r = 0, g = 0, b = 0, a = 0;
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return ccColor3B{r, g, b}; }
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return ccColor4B{r, g, b, a}; }
inline bool operator==(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(const ccColor3B& a, const ccColor3B& b) { return !(a == b); }

// Declared static at namespace scope, so each file that includes this header gets its own copy of
// these constants.
static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

// Blend factors keep their GL values so game code can write GL_ONE etc.
#ifndef GL_ZERO
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif

// The default, GL_ONE with GL_ONE_MINUS_SRC_ALPHA, adds the source at full weight and scales the
// destination by one minus the source alpha, which is the blend for premultiplied alpha.
struct ccBlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
};

enum CCTextAlignment { kCCTextAlignmentLeft, kCCTextAlignmentCenter, kCCTextAlignmentRight };
enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom
};

} // namespace cocos2d
