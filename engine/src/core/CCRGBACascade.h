#pragma once
#include "CCTypes.h"

namespace cocos2d {

class CCNode;

// Colour and opacity cascading shared by CCNodeRGBA and CCLayerRGBA, which have no common
// colour base: the parent's displayed values when the parent cascades, white/opaque otherwise.
ccColor3B ccCascadeParentColor(CCNode* parent);
GLubyte ccCascadeParentOpacity(CCNode* parent);
// Hands the displayed values down to every coloured child.
void ccCascadeColorToChildren(CCNode* node, const ccColor3B& displayed);
void ccCascadeOpacityToChildren(CCNode* node, GLubyte displayed);

} // namespace cocos2d
