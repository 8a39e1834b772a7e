#pragma once
#include <string>
#include "CCNode.h"

namespace cocos2d {

class CCTexture2D;

// Text from a strip of equal character cells; cell k shows character (startChar + k).
class CCLabelAtlas : public CCNodeRGBA {
public:
    ~CCLabelAtlas() override;
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    // Content size becomes (length * itemWidth, itemHeight).
    virtual void setString(const char* label);
    const char* getString() const { return m_sString.c_str(); }
    CCTexture2D* getTexture() const { return m_pTexture; }
    void draw() override;

protected:
    std::string m_sString;
    CCTexture2D* m_pTexture = nullptr;
    unsigned int m_uItemWidth = 0;
    unsigned int m_uItemHeight = 0;
    unsigned int m_uMapStartChar = 0;
    unsigned int m_uItemsPerRow = 0;
};

} // namespace cocos2d
