#pragma once
// What every screen test suite needs: the devices the layouts are worked out for, a fresh game on
// one of them, handing a scene to the director and tapping through the real touch path.
#include <string>
#include <vector>

#include "GameHelpers.h"
#include "GameStartFixture.h"
#include "SceneManager.h"
#include "cocos2d.h"

namespace screentests {

// A device the layout is worked out for: frame pixels and design points.
struct Device {
    const char* name;
    int frameW, frameH, designW, designH;
};

inline const Device kPhone{"480x320", 960, 640, 480, 320};
inline const Device kWidePhone{"568x320", 1136, 640, 568, 320};
inline const Device kTablet{"1024x768", 1024, 768, 1024, 768};

class ScreenFixture : public GameStartFixture {
protected:
    // Starts the game afresh on another device: new view, undecided metrics, new screens.
    void startOn(const Device& d)
    {
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        useFrame(d.frameW, d.frameH, d.designW, d.designH);
    }

    // Hands the scene to the director as the screen's caller would, lets the change happen, and
    // returns its layer.
    template <typename Layer>
    Layer* show(cocos2d::CCScene* scene)
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        if (!director->getRunningScene()) {
            director->runWithScene(scene);
        } else if (director->getRunningScene() != scene) {
            director->replaceScene(scene);
            stepFrames(1);
        }
        return static_cast<Layer*>(scene->getChildren()->objectAtIndex(0));
    }

    static cocos2d::CCScene* runningScene() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }

    // The world point at the centre of a node.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node)
    {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }

    // A finger down and up on the node's centre.
    static void tap(cocos2d::CCNode* node) { cocos2d::CCEGLView::sharedOpenGLView()->injectTap(centreOf(node)); }

    // The floating messages up on a layer, by text: its labels at the message's z-order.
    static std::vector<std::string> floatingMessages(cocos2d::CCNode* layer, int zOrder = 20)
    {
        std::vector<std::string> texts;
        cocos2d::CCArray* children = layer->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            if (node->getZOrder() == zOrder)
                if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
                    texts.push_back(label->getString());
        }
        return texts;
    }
};

} // namespace screentests
