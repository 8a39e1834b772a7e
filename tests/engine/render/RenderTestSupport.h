#pragma once
#include <functional>
#include <string>
#include <vector>
#include "EngineFixture.h"

// A fresh headless engine with an empty running scene, plus what the drawing tests need: small
// images written on the fly, the rendered frame read back as pixels, and the engine's log lines.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a w x h PNG into the test's data directory and returns its full path.
    std::string writePng(const std::string& name, int w, int h,
                         const std::function<cocos2d::ccColor4B(int x, int y)>& pixel);
    std::string writeSolidPng(const std::string& name, int w, int h, cocos2d::ccColor4B color);
    // Renders the running scene through the view and reads the frame back from the PNG it wrote.
    void renderFrame();
    // The rendered pixel under a design point (y up), or at a frame pixel (y down).
    cocos2d::ccColor4B atDesign(float x, float y) const;
    cocos2d::ccColor4B atPixel(int x, int y) const;
    // Log lines containing the text, since the start of the test.
    int logLinesContaining(const std::string& text) const;
    const std::vector<std::string>& logLines() const { return m_log; }

    cocos2d::CCScene* scene = nullptr;
    int renderedWidth = 0, renderedHeight = 0;

private:
    std::vector<std::string> m_log;
    std::vector<uint8_t> m_frame;
};

// Colour comparison with a tolerance per channel (rendering may round or filter).
::testing::AssertionResult colorNear(const cocos2d::ccColor4B& actual, const cocos2d::ccColor4B& expected,
                                     int tolerance = 12);
cocos2d::ccColor4B rgba(int r, int g, int b, int a = 255);
