#pragma once
#include "cocos2d.h"

// Puts a node in a skin's slot: the node held there before leaves its parent (cleaned up) and is
// let go; the new one is retained by the slot and added under the skin at the z-order.
template <typename Node>
void replaceSkinSlot(cocos2d::CCNode* skin, Node*& slot, Node* node, int zOrder)
{
    if (slot == node)
        return;
    if (slot) {
        slot->removeFromParentAndCleanup(true);
        slot->release();
    }
    slot = node;
    if (node) {
        node->retain();
        skin->addChild(node, zOrder);
    }
}
