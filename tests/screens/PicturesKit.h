#pragma once
// Pictures of the screens for a person to look at and for the contrast report: each picture is
// written with the same frame drawn without its text and with the box of every label, floating
// message and digit display on it. The floating messages' rise is measured here as well.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContrastMeter.h"
#include "ScreenKit.h"
#include "ScreenTestKit.h"
#include "cocos2d.h"

namespace pictures {

// The 480 x 320 phone layout on a frame of its own size: the smallest text of the game.
inline const screentests::Device kSmallPhone{"480x320", 480, 320, 480, 320};

// One text on the screen: a label, a floating message or a row of digit sprites.
struct TextNode {
    std::string kind; // "label", "message" or "digits"
    std::string text;
    contrast::Box box; // frame pixels
    double sizePx = 0; // font size, or for digits the digit cell's height, in frame pixels
    contrast::Rgb ink;
    std::string strip; // the digit strip's file; empty for labels
    std::vector<cocos2d::CCNode*> nodes;
};

inline const char* const kDigitStrips[] = {"number-hd.png", "number1-hd.png", "number2-hd.png"};

// The node's drawn rectangle in frame pixels (top-left origin).
inline contrast::Box frameBox(cocos2d::CCNode* node, float& worldHeight)
{
    using namespace cocos2d;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCSize frame = view->getFrameSize(), design = view->getDesignResolutionSize();
    const float sx = frame.width / design.width, sy = frame.height / design.height;
    const CCSize size = node->getContentSize();
    const CCPoint c[4] = {node->convertToWorldSpace(ccp(0, 0)), node->convertToWorldSpace(ccp(size.width, 0)),
                          node->convertToWorldSpace(ccp(0, size.height)),
                          node->convertToWorldSpace(ccp(size.width, size.height))};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const CCPoint& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    worldHeight = (maxY - minY) * sy;
    return contrast::Box{
        static_cast<int>(std::floor(minX * sx)), static_cast<int>(std::floor(frame.height - maxY * sy)),
        static_cast<int>(std::ceil((maxX - minX) * sx)), static_cast<int>(std::ceil((maxY - minY) * sy))};
}

// The smallest box holding both.
inline contrast::Box unite(const contrast::Box& a, const contrast::Box& b)
{
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    contrast::Box u{std::min(a.x, b.x), std::min(a.y, b.y), 0, 0};
    u.w = right - u.x;
    u.h = bottom - u.y;
    return u;
}

inline void collect(cocos2d::CCNode* node, cocos2d::CCScene* scene, std::vector<TextNode>& out,
                    std::vector<std::pair<std::string, cocos2d::CCSprite*>>& digitSprites)
{
    using namespace cocos2d;
    if (!node->isVisible())
        return;
    if (auto* label = dynamic_cast<CCLabelTTF*>(node)) {
        std::string text = label->getString();
        if (!text.empty() && label->getDisplayedOpacity() > 0) {
            for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos;)
                text.replace(i, 1, " / ");
            TextNode t;
            const bool floating = node->getParent() && node->getParent()->getParent() == scene &&
                                  (node->getZOrder() == 20 || node->getZOrder() == 10000);
            t.kind = floating ? "message" : "label";
            t.text = text;
            float height = 0;
            t.box = frameBox(node, height);
            const float contentHeight = node->getContentSize().height;
            t.sizePx = contentHeight > 0 ? label->getFontSize() * height / contentHeight : 0;
            const ccColor3B c = label->getDisplayedColor();
            t.ink = {c.r, c.g, c.b};
            t.nodes.push_back(node);
            out.push_back(t);
        }
    } else if (auto* atlas = dynamic_cast<CCLabelAtlas*>(node)) {
        for (const char* strip : kDigitStrips)
            if (atlas->getTexture() && atlas->getTexture() == CCTextureCache::sharedTextureCache()->addImage(strip)) {
                TextNode t;
                t.kind = "digits";
                t.text = atlas->getString();
                float height = 0;
                t.box = frameBox(node, height);
                t.sizePx = height;
                t.strip = strip;
                t.nodes.push_back(node);
                out.push_back(t);
            }
    } else if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
        for (const char* strip : kDigitStrips)
            if (sprite->getTexture() && sprite->getTexture() == CCTextureCache::sharedTextureCache()->addImage(strip))
                digitSprites.push_back({strip, sprite});
    }
    if (CCArray* children = node->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            collect(static_cast<CCNode*>(children->objectAtIndex(i)), scene, out, digitSprites);
}

// Every visible text of the running scene, in drawing-tree order; digit sprites that stand in one
// row (same parent, strip and height, at most a digit's gap apart) make one display.
inline std::vector<TextNode> textNodes()
{
    using namespace cocos2d;
    std::vector<TextNode> out;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return out;
    std::vector<std::pair<std::string, CCSprite*>> digits;
    collect(scene, scene, out, digits);
    std::stable_sort(digits.begin(), digits.end(), [](const auto& a, const auto& b) {
        if (a.second->getParent() != b.second->getParent())
            return a.second->getParent() < b.second->getParent();
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second->getPositionY() != b.second->getPositionY())
            return a.second->getPositionY() < b.second->getPositionY();
        return a.second->getPositionX() < b.second->getPositionX();
    });
    for (size_t i = 0; i < digits.size();) {
        TextNode t;
        t.kind = "digits";
        t.strip = digits[i].first;
        size_t j = i;
        float lastRight = 0;
        contrast::Box box{};
        for (; j < digits.size(); ++j) {
            CCSprite* s = digits[j].second;
            float height = 0;
            const contrast::Box b = frameBox(s, height);
            if (j > i) {
                CCSprite* first = digits[i].second;
                if (s->getParent() != first->getParent() || digits[j].first != t.strip ||
                    s->getPositionY() != first->getPositionY() || b.x - lastRight > b.w)
                    break;
                box = unite(box, b);
            } else {
                box = b;
                t.sizePx = height;
            }
            lastRight = static_cast<float>(b.x + b.w);
            const CCRect rect = s->getTextureRect();
            t.text +=
                std::to_string(rect.size.width > 0 ? static_cast<int>(rect.origin.x / rect.size.width + 0.5f) : 0);
            t.nodes.push_back(s);
        }
        t.box = box;
        out.push_back(t);
        i = j;
    }
    return out;
}

// Frame pixels per design point.
inline double pixelsPerPoint()
{
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    return view->getFrameSize().width / view->getDesignResolutionSize().width;
}

// Draws the running scene into image.
inline bool renderTo(contrast::Image& image)
{
    return cocos2d::CCEGLView::sharedOpenGLView()->readFrame(image.rgba, image.width, image.height);
}

// Draws the frame with the given texts hidden into image, or into a PNG at path when image is null.
inline bool renderWithout(const std::vector<TextNode>& texts, const std::string& path, contrast::Image* image = nullptr)
{
    std::vector<cocos2d::CCNode*> hidden;
    for (const TextNode& t : texts)
        for (cocos2d::CCNode* n : t.nodes)
            if (n->isVisible()) {
                n->setVisible(false);
                hidden.push_back(n);
            }
    const bool ok = image ? renderTo(*image) : cocos2d::CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str());
    for (cocos2d::CCNode* n : hidden)
        n->setVisible(true);
    return ok;
}

inline bool boxesOverlap(const contrast::Box& a, const contrast::Box& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether text i shares part of its box with another text (then it is measured against a frame
// drawn without it alone, so that the other's strokes are not taken for its own).
inline bool overlapsAnother(const std::vector<TextNode>& texts, size_t i)
{
    for (size_t j = 0; j < texts.size(); ++j)
        if (j != i && boxesOverlap(texts[i].box, texts[j].box))
            return true;
    return false;
}

inline contrast::Rgb inkOf(const TextNode& t)
{
    if (t.strip.empty())
        return t.ink;
    contrast::Image strip;
    contrast::loadPng(std::string(FT_TEST_RESOURCES_DIR) + "/" + t.strip, strip);
    return contrast::digitInk(strip);
}

// Every text on the running scene reads against what surrounds it, as the contrast report measures
// it: 4.5:1, or 3:1 from 24 frame pixels up. Texts that something opaque covers, or that show only
// through a translucent layer (under a dialog's veil), are not read and not checked.
inline void expectEveryTextReads(const std::string& picture)
{
    const std::vector<TextNode> texts = textNodes();
    contrast::Image shot, backdrop;
    ASSERT_TRUE(renderTo(shot)) << picture;
    ASSERT_TRUE(renderWithout(texts, "", &backdrop)) << picture;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextNode& t = texts[i];
        contrast::Image own;
        if (overlapsAnother(texts, i)) {
            ASSERT_TRUE(renderWithout({t}, "", &own)) << picture;
        }
        const contrast::Reading r =
            contrast::measure(shot, own.empty() ? backdrop : own, t.box, inkOf(t), t.sizePx, pixelsPerPoint());
        if (r.state != contrast::Reading::State::Measured)
            continue;
        EXPECT_GE(r.low, contrast::requiredRatio(t.sizePx)) << picture << ": " << t.kind << " \"" << t.text << "\" at "
                                                            << t.box.x << "," << t.box.y << " (" << t.sizePx << " px)";
    }
}

// Writes NAME.png, NAME.backdrop.png (the same frame without its text) and NAME.text.tsv (the
// design size, then per text: kind, box x y w h, size, ink or digit strip, text, and the file of
// its own backdrop where its box overlaps another text's) into FT_SCREENSHOTS_DIR when it names a
// directory.
inline void writePicture(const std::string& name)
{
    const char* dir = std::getenv("FT_SCREENSHOTS_DIR");
    if (!dir || !*dir)
        return;
    std::filesystem::create_directories(dir);
    const std::string base = std::string(dir) + "/" + name;
    ASSERT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->saveFrameToPNG((base + ".png").c_str())) << base;
    const std::vector<TextNode> texts = textNodes();
    ASSERT_TRUE(renderWithout(texts, base + ".backdrop.png")) << base;
    std::ofstream tsv(base + ".text.tsv");
    const cocos2d::CCSize design = cocos2d::CCEGLView::sharedOpenGLView()->getDesignResolutionSize();
    tsv << "# design " << design.width << ' ' << design.height
        << "\n# kind\tx\ty\tw\th\tsize px\tink\ttext\town backdrop\n";
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextNode& t = texts[i];
        std::string own;
        if (overlapsAnother(texts, i)) {
            own = name + ".backdrop-" + std::to_string(i) + ".png";
            EXPECT_TRUE(renderWithout({t}, std::string(dir) + "/" + own)) << own;
        }
        char ink[32];
        std::snprintf(ink, sizeof ink, "%d,%d,%d", t.ink.r, t.ink.g, t.ink.b);
        tsv << t.kind << '\t' << t.box.x << '\t' << t.box.y << '\t' << t.box.w << '\t' << t.box.h << '\t' << t.sizePx
            << '\t' << (t.strip.empty() ? std::string(ink) : t.strip) << '\t' << t.text << '\t' << own << '\n';
    }
    EXPECT_TRUE(tsv.good()) << base;
}

// The worst reading of a floating message over its rise: it is drawn at its start, (W/2, H/2),
// and every 10 points up to 40 points above, each time measured against the frame without it.
inline contrast::Reading worstAlongRise(cocos2d::CCLabelTTF* message)
{
    using namespace cocos2d;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint was = message->getPosition();
    contrast::Image backdrop, shot;
    TextNode self;
    self.nodes.push_back(message);
    renderWithout({self}, "", &backdrop);
    const ccColor3B c = message->getDisplayedColor();
    contrast::Reading worst;
    worst.low = 100;
    for (int rise = 0; rise <= 40; rise += 10) {
        message->setPosition(ccp(static_cast<int>(win.width) / 2, static_cast<int>(win.height) / 2 + rise));
        if (!renderTo(shot)) {
            worst = contrast::Reading{};
            break;
        }
        float height = 0;
        const contrast::Box box = frameBox(message, height);
        const double size = message->getFontSize() * height / std::max(1.0f, message->getContentSize().height);
        const contrast::Reading r = contrast::measure(shot, backdrop, box, {c.r, c.g, c.b}, size, pixelsPerPoint());
        if (r.state != contrast::Reading::State::Measured || r.low < worst.low)
            worst = r;
        if (worst.state != contrast::Reading::State::Measured)
            break;
    }
    message->setPosition(was);
    return worst;
}

// The floating messages on a layer, newest last.
inline std::vector<cocos2d::CCLabelTTF*> floatingMessagesOn(cocos2d::CCNode* layer)
{
    std::vector<cocos2d::CCLabelTTF*> found;
    for (cocos2d::CCObject* object : *layer->getChildren())
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(object))
            if (label->getZOrder() == 20 || label->getZOrder() == 10000)
                found.push_back(label);
    return found;
}

// The newest floating message on the layer reads at 4.5:1 or better against the art under every
// point of its rise.
inline void expectMessageReadsAlongItsRise(cocos2d::CCNode* layer, const std::string& picture)
{
    const std::vector<cocos2d::CCLabelTTF*> messages = floatingMessagesOn(layer);
    ASSERT_FALSE(messages.empty()) << picture;
    const contrast::Reading r = worstAlongRise(messages.back());
    EXPECT_EQ(r.state, contrast::Reading::State::Measured) << picture;
    EXPECT_GE(r.low, 4.5) << picture << ": \"" << messages.back()->getString() << "\"";
}

// A box of the screen with what it holds, for naming it when a notice of ours falls on it.
struct NamedBox {
    std::string what;
    contrast::Box box;
};

inline bool insideTree(cocos2d::CCNode* node, cocos2d::CCNode* root)
{
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}

// What the game shows on the running scene that a notice of ours must keep clear of: every text,
// every button of a shown menu and every floating message over its whole rise, from the middle of
// the screen to 40 points above it. Nothing under except counts.
inline std::vector<NamedBox> gameTextsButtonsAndMessages(cocos2d::CCNode* except)
{
    using namespace cocos2d;
    std::vector<NamedBox> boxes;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return boxes;
    const CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    for (const TextNode& t : textNodes())
        if (!insideTree(t.nodes.front(), except))
            boxes.push_back({t.kind + " \"" + t.text + "\"", t.box});
    std::vector<CCNode*> pending{scene};
    while (!pending.empty()) {
        CCNode* node = pending.back();
        pending.pop_back();
        if (node == except || !node->isVisible())
            continue;
        float unused = 0;
        // A button as large as the screen is a tap-anywhere area (the hero choice's), not a drawn
        // button.
        if (dynamic_cast<CCMenuItem*>(node)) {
            const contrast::Box b = frameBox(node, unused);
            if (b.w < frame.width - 1 || b.h < frame.height - 1)
                boxes.push_back({"button", b});
        }
        if (CCArray* children = node->getChildren())
            for (unsigned i = 0; i < children->count(); ++i)
                pending.push_back(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    for (CCObject* layer : *scene->getChildren())
        for (CCLabelTTF* message : floatingMessagesOn(static_cast<CCNode*>(layer))) {
            const CCPoint was = message->getPosition();
            float unused = 0;
            auto boxAt = [&](int rise) {
                message->setPosition(ccp(static_cast<int>(win.width) / 2, static_cast<int>(win.height) / 2 + rise));
                return frameBox(message, unused);
            };
            const contrast::Box path = unite(boxAt(0), boxAt(40));
            message->setPosition(was);
            boxes.push_back({std::string("the rise of \"") + message->getString() + "\"", path});
        }
    return boxes;
}

// The save-failure notice on the running scene, the one a failed save put up or, when none is up,
// one put up for the check and taken down after it: it lies on the screen, its plate overlaps none
// of the game's texts, buttons and messages' rises nor the boxes given (what else the screen keeps
// clear: its controls, its HUD), and its text reads on its plate.
inline void expectSaveNoticeClear(const std::string& picture, const std::vector<NamedBox>& more = {})
{
    using namespace cocos2d;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(scene, nullptr) << picture;
    auto* notice = dynamic_cast<CCLabelTTF*>(scene->getChildByTag(kTagSaveFailed));
    const bool ours = !notice;
    if (ours)
        notice = showSaveFailedNotice(scene);
    ASSERT_NE(notice, nullptr) << picture;
    ASSERT_EQ(notice->getChildrenCount(), 1u) << picture << ": the notice has no plate";
    float unused = 0;
    const contrast::Box plate = frameBox(static_cast<CCNode*>(notice->getChildren()->objectAtIndex(0)), unused);
    const CCSize frame = CCEGLView::sharedOpenGLView()->getFrameSize();
    EXPECT_TRUE(plate.x >= 0 && plate.y >= 0 && plate.x + plate.w <= frame.width && plate.y + plate.h <= frame.height)
        << picture << ": the notice leaves the screen";
    std::vector<NamedBox> taken = gameTextsButtonsAndMessages(notice);
    taken.insert(taken.end(), more.begin(), more.end());
    for (const NamedBox& b : taken)
        EXPECT_FALSE(boxesOverlap(plate, b.box))
            << picture << ": the save notice at " << plate.x << "," << plate.y << " (" << plate.w << "x" << plate.h
            << ") falls on " << b.what << " at " << b.box.x << "," << b.box.y << " (" << b.box.w << "x" << b.box.h
            << ")";

    TextNode text;
    text.nodes.push_back(notice);
    contrast::Image shot, backdrop;
    ASSERT_TRUE(renderTo(shot)) << picture;
    ASSERT_TRUE(renderWithout({text}, "", &backdrop)) << picture;
    float height = 0;
    const contrast::Box box = frameBox(notice, height);
    const double size = notice->getFontSize() * height / std::max(1.0f, notice->getContentSize().height);
    const ccColor3B ink = notice->getDisplayedColor();
    const contrast::Reading r = contrast::measure(shot, backdrop, box, {ink.r, ink.g, ink.b}, size, pixelsPerPoint());
    EXPECT_EQ(r.state, contrast::Reading::State::Measured) << picture;
    EXPECT_GE(r.low, contrast::requiredRatio(size)) << picture << ": the save notice";
    if (ours)
        notice->removeFromParentAndCleanup(true);
}

} // namespace pictures
